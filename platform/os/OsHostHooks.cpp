/*
 * Lets the copies of this layer in one process share answers through a table of C functions. Each
 * hook adapts plain C arguments to the layer's own classes. The lookup finds a table exported by
 * another module, which classes such as InputState ask before they turn to the system.
 */
#include "OsHostHooks.h"

#include "Dialogs.h"
#include "HeadlessWindows.h"
#include "InputState.h"
#include "Shell.h"
#include "SystemCalls.h"
#include "SystemClock.h"
#include "SystemFolders.h"

namespace {

// The size test comes before the cast: -1 would turn into a huge size_t and lift the limit on the
// write.
int hookDocumentsFolder(char* path, int size) {
  return size > 0 && SystemFolders::getDocumentsFolder(path, (size_t)size) ? 1 : 0;
}

int hookProgramFilesFolder(char* path, int size) {
  return size > 0 && SystemFolders::getProgramFilesFolder(path, (size_t)size) ? 1 : 0;
}

// A button code other than 4 becomes kButtonsOk, so a 1 or 3 gives an OK box.
int hookMessageBox(const char* caption, const char* text, int buttons, int icon) {
  return Dialogs::messageBox(caption, text, buttons == kButtonsYesNo ? kButtonsYesNo : kButtonsOk,
                             (MessageBoxIcon)icon);
}

int hookAskText(const char* title, const char* prompt, char* text, int size) {
  return size > 0 && Dialogs::askText(title, prompt, text, (size_t)size) ? 1 : 0;
}

void hookOpenDocument(const char* address) { Shell::openDocument(address); }

unsigned hookInputState() { return InputState::get(); }

unsigned hookTickCount() { return SystemClock::getTickCount(); }

int hookIsHeadlessWindow(const void* window) { return HeadlessWindows::isDeclared(window) ? 1 : 0; }

int hookChooseFile(int save, const char* title, const char* filterName, const char* extension,
                   const char* initialPath, char* path, int size) {
  if (size <= 0) return 0;
  FileChoice choice;
  choice.save = save != 0;
  choice.title = title;
  choice.filterName = filterName;
  choice.extension = extension;
  choice.initialPath = initialPath;
  return Dialogs::chooseFile(choice, path, (size_t)size) ? 1 : 0;
}

const TarnwellOsHostHooks kLocalHooks = {
    (int)sizeof(TarnwellOsHostHooks), hookDocumentsFolder, hookProgramFilesFolder, hookMessageBox, hookAskText,
    hookOpenDocument, hookInputState, hookTickCount, hookIsHeadlessWindow, hookChooseFile,
};

// If this returned the module's own table, InputState::get() with nothing set would call
// hookInputState(), which calls get() again without end.
const TarnwellOsHostHooks* lookUpForeign() {
  auto proc = (TarnwellOsHostHooksProc)systemcalls::findExportedSymbol(kOsHostHooksSymbol);
  if (!proc) return nullptr;
  const TarnwellOsHostHooks* hooks = proc();
  // Our own table means this module is the host; an older, shorter table is
  // not trusted for fields it lacks.
  if (!hooks || hooks == &kLocalHooks || hooks->size < (int)sizeof(TarnwellOsHostHooks)) return nullptr;
  return hooks;
}

}  // namespace

const TarnwellOsHostHooks* localOsHostHooks() { return &kLocalHooks; }

// The search runs once, at the first call, and its result is kept even when null, so a table
// exported later goes unnoticed.
const TarnwellOsHostHooks* foreignOsHostHooks() {
  static const TarnwellOsHostHooks* foreign = lookUpForeign();
  return foreign;
}
