/*
 * Connects the effect's parameters and presets to the controls of an open window. Control moves go
 * to the effect through valueChanged. Changes in the effect come back through parameterChanged,
 * which only stores them in atomics until the timer's idle hands them to setParameter. A window is
 * built by open, then its controls are created, and finishOpen fills the preset menu and sets
 * editorOpen, without which idle does nothing. Preset commands work on the effect's program block:
 * loading writes file bytes into it, and saving refreshes it and writes it out.
 */
#include "CTemplateEditor.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "COptionMenu.h"
#include "CStaticText.h"
#include "CTemplateEffect.h"
#include "CVSTGUITimer.h"
#include "CViewContainer.h"
#include "Dialogs.h"
#include "FileSystem.h"
#include "PresetFile.h"
#include "SystemFolders.h"
#include "TemplateValueText.h"
#include "TextBuffer.h"
#include "UserSettingsFolder.h"

const char* const CTemplateEditor::kBackgroundName = "bmp10000.png";
const char* const CTemplateEditor::kSavingErrorCaption = "Saving Error";
const char* const CTemplateEditor::kNoNameText = "Cannot save preset without a name.\n\nPlease try again.";
const char* const CTemplateEditor::kBadNameText =
    "Cannot save a preset under this name.\n\nPlease choose a name without \\ or /.";
const char* const CTemplateEditor::kDiskErrorCaption = "Disk Error during save preset:";
const char* const CTemplateEditor::kDiskErrorText = "The preset cannot be saved";
const char* const CTemplateEditor::kLoadErrorCaption = "ERROR";
const char* const CTemplateEditor::kLoadErrorText =
    "Cannot load the preset.\n\nThe selected preset file does not match the plug-in parameters.\n\nNo change "
    "occurred.\n(LoadPreset)";
const char* const CTemplateEditor::kSaveNewEntry = "Save New Preset As...";
const char* const CTemplateEditor::kSaveCurrentEntry = "Save Current Preset";

// parameterChanged may run on a thread that must not wait, and an atomic that is not lock-free
// could hide a lock.
static_assert(std::atomic<float>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<VstInt32>::is_always_lock_free,
              "reported values need lock-free atomics");

namespace {

// These positions follow the order in which addSaveEntries and startPresetMenu add their entries,
// so a new entry placed before them must shift the numbers here.
enum { kSaveNewPosition = 0, kSaveCurrentPosition = 1 };
enum { kFactorySettingPosition = 0 };

long chosenPosition(CControl* control) {
  COptionMenu* menu = dynamic_cast<COptionMenu*>(control);
  // -1 matches no menu position, so a control that is not an option menu triggers no command.
  return menu ? menu->getLastResult() : -1;
}

}  // namespace

CTemplateEditor::CTemplateEditor(CTemplateEffect* effect)
    : AEffGUIEditor(effect),
      templateEffect(effect),
      presets(new TemplatePresetList),
      editorThread(std::this_thread::get_id()) {
  documentsFolder[0] = 0;
  programNameBuffer[0] = 0;
  // The per-parameter arrays are sized once, here, while later bounds checks ask numParams again.
  // The effect must therefore have its final parameter count before it builds its editor.
  const VstInt32 n = numParams();
  parameterControls.assign((size_t)n, nullptr);
  secondaryControls.assign((size_t)n, nullptr);
  valueLabels.assign((size_t)n, nullptr);
  controlShown.assign((size_t)n, false);
  presetSubMenus.assign((size_t)TemplatePresetList::kMaxGroups + 1, nullptr);
  reported.reset(new Reported[(size_t)(n > 0 ? n : 1)]);
  backgroundBitmap = BitmapHandle(kBackgroundName);
  rect.left = 0;
  rect.top = 0;
  rect.right = (VstInt16)backgroundBitmap->getWidth();
  rect.bottom = (VstInt16)backgroundBitmap->getHeight();
  // The timer runs from construction on, with or without a window. notify ignores its ticks until
  // finishOpen has set editorOpen.
  timer = new CVSTGUITimer(this, kTimerPeriodMs);
  timer->start();
}

CTemplateEditor::~CTemplateEditor() {
  // A host that destroys the effect with the editor still open.
  if (frame) CTemplateEditor::close();
  // The timer was given this editor as its target, so it is let go before the members it would
  // reach are destroyed.
  if (timer) timer->forget();
  timer = nullptr;
  editorOpen = false;
}

VstInt32 CTemplateEditor::numParams() const { return templateEffect ? templateEffect->getNumParams() : 0; }

void CTemplateEditor::productName(char* text) const {
  text[0] = 0;
  if (templateEffect) templateEffect->getProductString(text);
}

CButtonMenu* CTemplateEditor::getPresetSubMenu(int group) const {
  return group >= 0 && group < (int)presetSubMenus.size() ? presetSubMenus[(size_t)group] : nullptr;
}

CControl* CTemplateEditor::getParameterControl(VstInt32 index) const {
  return index >= 0 && index < numParams() ? parameterControls[(size_t)index] : nullptr;
}

CStaticText* CTemplateEditor::getValueLabel(VstInt32 index) const {
  return index >= 0 && index < numParams() ? valueLabels[(size_t)index] : nullptr;
}

// --- the kit --------------------------------------------------------------------

void CTemplateEditor::clearControlPointers() {
  // Nothing is released here: the views belong to the frame. open calls this before new controls
  // are stored, and close calls it once the frame is gone, so no pointer outlives its view.
  aboutMenu = saveMenu = presetMenu = nullptr;
  std::fill(presetSubMenus.begin(), presetSubMenus.end(), nullptr);
  std::fill(parameterControls.begin(), parameterControls.end(), nullptr);
  std::fill(secondaryControls.begin(), secondaryControls.end(), nullptr);
  std::fill(valueLabels.begin(), valueLabels.end(), nullptr);
  std::fill(controlShown.begin(), controlShown.end(), false);
  for (CControl*& meter : levelMeters) meter = nullptr;
}

bool CTemplateEditor::open(void* parentWindow) {
  // The thread that opens the window may not be the one that built the editor, and
  // programNameChanged compares against this one.
  editorThread = std::this_thread::get_id();
  // The controls are about to take their values from the effect.
  for (VstInt32 i = 0; i < numParams(); ++i) reported[i].pending.store(false);
  AEffGUIEditor::open(parentWindow);
  // A name reported from another thread while the window was closed is still pending, as idle does
  // nothing then, so it is taken up before the controls appear.
  applyReportedName();
  setKnobMode(kLinearMode);
  const CRect size(0, 0, rect.right - rect.left, rect.bottom - rect.top);
  frame = new CFrame(size, parentWindow, this);
  viewContainer = new CViewContainer(size, frame, backgroundBitmap);
  frame->addView(viewContainer);
  clearControlPointers();
  return true;
}

void CTemplateEditor::close() {
  // Cleared first, so that a timer tick or a setParameter call during the teardown finds the
  // editor closed.
  editorOpen = false;
  if (frame) {
    // A value label taken out of the container is the editor's to release.
    for (CStaticText* label : valueLabels)
      if (label && !(viewContainer && viewContainer->isChild(label))) label->forget();
    // The labels are dealt with before this line because isChild asks the container, which the
    // frame takes with it.
    delete frame;
    frame = nullptr;
  }
  viewContainer = nullptr;
  clearControlPointers();
  AEffGUIEditor::close();
}

void CTemplateEditor::finishOpen() {
  // Without its folders the menu still offers the factory setting.
  if (ensurePresetFolders())
    showPresetMenu();
  else
    startPresetMenu();
  updateStatusTexts();
  // Set last, when the menus and texts exist. From here on idle passes on changes, including those
  // reported since open cleared the pending flags.
  editorOpen = true;
}

void CTemplateEditor::applyReportedName() {
  // The flag is cleared before the name is read, so a change that arrives during the copy raises
  // it again and the next tick reads the name once more.
  if (!namePending.exchange(false) || !templateEffect) return;
  char name[TemplateProgram::kNameSize];
  TextBuffer::copyCut(name, sizeof name, templateEffect->program().name);
  TextBuffer::copyCut(programNameBuffer, sizeof programNameBuffer, name);
}

void CTemplateEditor::applyReported() {
  applyReportedName();
  for (VstInt32 i = 0; i < numParams(); ++i)
    if (reported[i].pending.exchange(false, std::memory_order_acquire))
      setParameter(i, reported[i].value.load(std::memory_order_relaxed));
}

void CTemplateEditor::idle() {
  if (!editorOpen) return;
  // Reported values go into the controls before the kit's idle runs, so they can be drawn in the
  // same tick.
  applyReported();
  AEffGUIEditor::idle();
}

CMessageResult CTemplateEditor::notify(CBaseObject* sender, const char* message) {
  if (message && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0 && editorOpen) {
    idle();
    return kMessageNotified;
  }
  return kMessageUnknown;
}

void CTemplateEditor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen || index < 0 || index >= numParams()) return;
  const size_t i = (size_t)index;
  // A parameter may have a main control, a second one, a label, or none of them, so each is tested
  // on its own.
  if (parameterControls[i]) parameterControls[i]->setValue(value);
  if (secondaryControls[i]) secondaryControls[i]->setValue(value);
  if (valueLabels[i]) {
    // Two full texts of kTemplateTextSize - 1 characters, the space and the terminator need 2 *
    // kTemplateTextSize bytes, so the joined text fits.
    char display[kTemplateTextSize], label[kTemplateTextSize], text[2 * kTemplateTextSize + 2];
    templateEffect->getParameterDisplay(index, display);
    templateEffect->getParameterLabel(index, label);
    std::snprintf(text, sizeof text, "%s %s", display, label);
    valueLabels[i]->setText(text);
  }
  frame->setDirty(true);
}

void CTemplateEditor::valueChanged(CControl* control) {
  if (!control || !templateEffect) return;
  const long tag = control->getTag();
  // Tags below the parameter count are parameter indexes. Menus and buttons with other tags pass
  // through here without touching a parameter.
  if (tag >= 0 && tag < numParams()) templateEffect->setParameterAutomated((VstInt32)tag, control->getValue());
  if (frame) frame->idle();
}

// --- what the effect tells the editor -----------------------------------------------

void CTemplateEditor::parameterChanged(VstInt32 index, float value) {
  if (index < 0 || index >= numParams()) return;
  // The value is stored before the flag is raised with release order, and applyReported clears the
  // flag with acquire order, so a raised flag means the value is at least that new. Only the
  // latest value is kept: if 0.2 and then 0.3 arrive between two ticks, the control is set once,
  // to 0.3.
  reported[index].value.store(value, std::memory_order_relaxed);
  reported[index].pending.store(true, std::memory_order_release);
}

void CTemplateEditor::programNameChanged(const char* name) {
  if (onEditorThread()) {
    // A name given on the editor's thread is copied at once, and an earlier report still waiting
    // is dropped because this name replaces it. Other threads only raise the flag and leave the
    // buffer alone.
    namePending.store(false);
    TextBuffer::copyCut(programNameBuffer, sizeof programNameBuffer, name ? name : "");
  } else {
    namePending.store(true);
  }
}

// --- presets -----------------------------------------------------------------------------

bool CTemplateEditor::showMessage(const char* caption, const char* text, bool askYesNo) {
  const DialogAnswer answer = Dialogs::messageBox(caption, text, askYesNo ? kButtonsYesNo : kButtonsOk, kIconQuestion);
  // A plain message counts as answered yes however it was closed; only a question can return
  // false.
  return !askYesNo || answer == kAnswerYes;
}

bool CTemplateEditor::ensurePresetFolders() {
  if (!SystemFolders::getDocumentsFolder(documentsFolder, sizeof documentsFolder)) {
    documentsFolder[0] = 0;
    return false;
  }
  char product[kVstMaxProductStrLen];
  productName(product);
  char folder[TemplatePresetList::kPathSize];
  return getUserSettingsFolder(product, folder, sizeof folder);
}

void CTemplateEditor::addSaveEntries(CButtonMenu* menu) {
  if (!menu) return;
  menu->addEntry(kSaveNewEntry);
  menu->addEntry(kSaveCurrentEntry);
}

void CTemplateEditor::startPresetMenu() {
  if (presetMenu) {
    // The menu releases the old sub-menus.
    presetMenu->removeAllEntry();
    presetMenu->addEntry(CTemplateEffect::kFactorySetting);
    presetMenu->addEntry("-");
  }
  // The old sub-menus went with the entries above, so these pointers must not be kept.
  std::fill(presetSubMenus.begin(), presetSubMenus.end(), nullptr);
}

void CTemplateEditor::showPresetMenu() {
  startPresetMenu();
  char product[kVstMaxProductStrLen];
  productName(product);
  const TemplatePresetList::Listing listing = presets->rebuild(product);
  if (listing == TemplatePresetList::Listing::kNoDocuments) return;
  if (presetMenu) {
    for (int b = 0; b < presets->groupCount; ++b) {
      CButtonMenu* sub = new CButtonMenu(presetMenu->getViewSize(), this, kSubMenuFirstTag + b, nullptr, nullptr,
                                         kMenuStyle);
      // folderFirstIndex[b] serves as the end of group b, not its start: with firstIndexOf(b) at 3
      // and folderFirstIndex[b] at 5, presets 3 and 4 are added.
      for (int i = presets->firstIndexOf(b); i < presets->folderFirstIndex[b]; ++i)
        sub->addEntry(presets->presetNames[i]);
      presetMenu->addEntry(sub, presets->folderNames[b]);
      sub->forget();  // the preset menu holds it now
      presetSubMenus[(size_t)b] = sub;
    }
  }
  if (listing != TemplatePresetList::Listing::kListed) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Could not find the %s Presets directory.\n\nThe  %s may not be installed properly.", product,
                  product);
    showMessage("Tarnwell ", text, false);
  }
}

bool CTemplateEditor::savePresetFile(const char* name) {
  char clean[TemplatePresetList::kTypedNameSize];
  if (!TemplatePresetList::presetFileName(name, clean, sizeof clean)) {
    showMessage(kSavingErrorCaption, name && name[0] ? kBadNameText : kNoNameText, false);
    return false;
  }
  char product[kVstMaxProductStrLen];
  productName(product);
  char path[TemplatePresetList::kPathSize];
  if (!TemplatePresetList::userPresetPath(product, clean, path, sizeof path)) {
    showMessage(kDiskErrorCaption, kDiskErrorText, false);
    return false;
  }
  // A length of zero or more means the file exists, so even an empty file asks before it is
  // replaced.
  if (FileSystem::fileLength(path) >= 0) {
    char question[256];
    std::snprintf(question, sizeof question,
                  "A preset named '%s' has been found in your User Presets directory.\n\nDo you want to replace it ?",
                  clean);
    if (!showMessage(product, question, true)) return false;
  }
  // The block may lag behind the controls, so the current values are brought in just before it is
  // written.
  templateEffect->refreshProgramValues();
  if (!PresetFile::writeReplacing(path, &templateEffect->program(), (size_t)templateEffect->programSize())) {
    showMessage(kDiskErrorCaption, kDiskErrorText, false);
    return false;
  }
  // The program takes the new name only after the write has succeeded; a refused name, a "no" or a
  // disk error leaves the old one.
  templateEffect->setProgramName(clean);
  showPresetMenu();
  return true;
}

bool CTemplateEditor::loadPresetFile(const char* path) {
  if (!path) return false;
  const char* dot = std::strrchr(path, '.');
  // The comparison is exact, including upper and lower case, and a path with another extension is
  // refused without a message.
  if (!dot || std::strcmp(dot, TemplatePresetList::kExtension) != 0) return false;
  std::vector<unsigned char> bytes;
  const long long length = PresetFile::read(path, (size_t)templateEffect->programSize(), bytes);
  // Only -2 brings up the message about a file that does not match; other negative lengths fail
  // silently. In both cases the block has not been touched yet.
  if (length == -2) {
    showMessage(kLoadErrorCaption, kLoadErrorText, false);
    return false;
  }
  if (length < 0) return false;
  // A shorter file changes only the values it holds: the rest of the block
  // is what the parameters are now.
  templateEffect->refreshProgramValues();
  templateEffect->takeProgramBytes(bytes.data(), (VstInt32)length);
  return true;
}

bool CTemplateEditor::askPresetName() {
  char typed[TemplatePresetList::kTypedNameSize];
  typed[0] = 0;
  const void* owner = frame ? frame->getSystemWindow() : nullptr;
  if (!Dialogs::askPresetName(typed, sizeof typed, owner)) return false;
  if (!typed[0]) {
    showMessage(kSavingErrorCaption, kNoNameText, false);
    return false;
  }
  char clean[TemplatePresetList::kTypedNameSize];
  if (!TemplatePresetList::presetFileName(typed, clean, sizeof clean)) {
    showMessage(kSavingErrorCaption, kBadNameText, false);
    return false;
  }
  TextBuffer::copyCut(programNameBuffer, sizeof programNameBuffer, clean);
  return true;
}

bool CTemplateEditor::stepPreset(bool forward) {
  const VstInt32 count = presets->presetCount;
  // With no presets there is nowhere to step, which is not reported as a failure.
  if (count <= 0) return true;
  char name[TemplateProgram::kNameSize];
  TextBuffer::copyCut(name, sizeof name, templateEffect->program().name);
  // The factory setting, and an index a chunk brought from elsewhere, step
  // from before the first preset.
  const VstInt32 current = currentPresetIndex.load();
  const bool fromStart = std::strcmp(name, CTemplateEffect::kFactorySetting) == 0 || current < 0 || current >= count;
  VstInt32 index;
  if (forward) {
    // The step wraps at both ends. With three presets, forward from 2 gives 3 and wraps to 0, and
    // back from 0 gives -1 and wraps to 2. From the start, forward gives 0 and back gives 2, the
    // last one.
    index = (fromStart ? -1 : current) + 1;
    if (index > count - 1) index = 0;
  } else {
    index = (fromStart ? 0 : current) - 1;
    if (index < 0) index = count - 1;
  }
  if (!loadPresetFile(presets->presetPaths[index])) return false;
  for (VstInt32 i = 0; i < numParams(); ++i) templateEffect->submitParameter(i, templateEffect->program().values[i]);
  // Stored only after a successful load, so a preset that cannot be read leaves the position alone
  // and the next step tries the same file again.
  currentPresetIndex.store(index);
  templateEffect->setProgramName(presets->presetNames[index]);
  return true;
}

bool CTemplateEditor::presetCommands(CControl* control, const PresetTags& tags) {
  // The result is false only when a preset file could not be loaded. A tag that matches nothing, a
  // cancelled save or a missing control still returns true.
  if (!control || !templateEffect) return true;
  const long tag = control->getTag();
  const float value = control->getValue();
  TemplateProgram& block = templateEffect->program();
  const VstInt32 n = numParams();

  if (tag >= kSubMenuFirstTag && tag <= kSubMenuLastTag) {
    // Each sub-menu's tag is kSubMenuFirstTag plus its group, so the difference is the group:
    // first tag plus 2 is the third folder.
    const int index = presets->indexAt((int)(tag - kSubMenuFirstTag), chosenPosition(control));
    if (index < 0) return true;
    if (!loadPresetFile(presets->presetPaths[index])) return false;
    currentPresetIndex.store(index);
    templateEffect->setProgramName(presets->presetNames[index]);
  } else if (tag == tags.reset) {
    if (value < 0.5f) {
      for (VstInt32 i = 0; i < n; ++i) {
        // The block's value is sent to the effect, then replaced by what the effect reports for
        // that parameter, so the two agree afterwards.
        templateEffect->submitParameter(i, block.values[i]);
        block.values[i] = templateEffect->currentValue(i);
      }
    }
  } else if (tag == tags.saveMenu) {
    applyReportedName();
    const long position = chosenPosition(control);
    const bool factory = std::strcmp(programNameBuffer, CTemplateEffect::kFactorySetting) == 0;
    // The factory setting has no file to overwrite, so saving it as the current preset asks for a
    // name, just like saving a new one.
    if (position == kSaveNewPosition || (position == kSaveCurrentPosition && factory)) {
      if (askPresetName()) savePresetFile(programNameBuffer);
    } else if (position == kSaveCurrentPosition) {
      savePresetFile(programNameBuffer);
    }
  } else if (tag == tags.presetMenu) {
    // Position 1 is the separator line, so only the first entry acts here. The presets themselves
    // arrive through the sub-menu tags above.
    if (chosenPosition(control) == kFactorySettingPosition) {
      for (VstInt32 i = 0; i < n; ++i) {
        templateEffect->setParameterAutomated(i, templateEffect->defaultValues[i]);
        block.values[i] = templateEffect->currentValue(i);
      }
      templateEffect->setProgramName(CTemplateEffect::kFactorySetting);
    }
  } else if (tag == tags.next) {
    if (value > 0.5f) return stepPreset(true);
  } else if (tag == tags.previous) {
    if (value > 0.5f) return stepPreset(false);
  }
  return true;
}

void CTemplateEditor::hideValueLabel(long tag) {
  // Tag 0 is left out, so the label of parameter 0 is never taken away here.
  if (tag < 1 || tag >= numParams() || !viewContainer) return;
  CStaticText* label = valueLabels[(size_t)tag];
  // The label is taken out without being released. valueLabels still points to it, and close
  // releases it if it is still outside the container.
  if (label && viewContainer->isChild(label)) viewContainer->removeView(label, false);
}
