/*
 * Runs the window of a legacy plug-in and carries values both ways between its controls and the
 * effect. A user's change arrives in valueChanged, which picks the action by the control's tag; a
 * change in the effect arrives in parameterChanged and ends in setParameter. Reports from another
 * thread wait in reportedValues and presetMenuPending until idle applies them. The frame made by
 * open has to exist before the add helpers can attach a control, and a null frame is what marks
 * the window as closed.
 */
#include "CTarnwellEditor.h"

#include <cstdio>
#include <cstring>

#include "AboutLinks.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "COptionMenu.h"
#include "CSimpleFileSelector.h"
#include "CTarnwell.h"
#include "Dialogs.h"
#include "KitConstants.h"
#include "TextBuffer.h"

const char* const CTarnwellEditor::kInitEntry = "Init Current Preset";
const char* const CTarnwellEditor::kSaveProgramEntry = "Save Program...";
const char* const CTarnwellEditor::kSaveBankEntry = "Save Bank...";
const char* const CTarnwellEditor::kLoadProgramEntry = "Load Program...";
const char* const CTarnwellEditor::kLoadBankEntry = "Load Bank...";
const char* const CTarnwellEditor::kInitQuestionTitle = "Init Preset:";
const char* const CTarnwellEditor::kInitQuestion = "Are you sure you want to initialize the current preset?.";

namespace {

// The text of the entry last chosen in a menu, empty when there is none.
void chosenEntry(CControl* control, char* text) {
  // A control that is not a COptionMenu leaves the text empty, which matches no entry in
  // chooseFromFileMenu.
  text[0] = 0;
  if (COptionMenu* menu = dynamic_cast<COptionMenu*>(control)) menu->getEntry(menu->getLastResult(), text);
}

}  // namespace

CTarnwellEditor::CTarnwellEditor(CTarnwell* effect, long backgroundId)
    : AEffGUIEditor(effect),
      tarnwellEffect(effect),
      reportedValues(effect ? effect->getNumParams() : 0),
      editorThread(std::this_thread::get_id()) {
  setIdleFromHostOnly(true);
  loadPath[0] = 0;
  savePath[0] = 0;
  backgroundBitmap = BitmapHandle(backgroundId);
  rect.left = 0;
  rect.top = 0;
  rect.right = static_cast<VstInt16>(backgroundBitmap->getWidth());
  rect.bottom = static_cast<VstInt16>(backgroundBitmap->getHeight());
  // One slot per parameter, so a tag is also the index. Slots 0, 1 and P - 1 stay null, because
  // addParameterControl stores tags 2 to P - 2 only.
  parameterControls.assign(static_cast<size_t>(numParams() > 0 ? numParams() : 0), nullptr);
  if (tarnwellEffect) tarnwellEffect->setEditorOpen(false);
}

CTarnwellEditor::~CTarnwellEditor() {
  // The derived editor's part is already destroyed here, so only this class's close can run.
  if (frame) CTarnwellEditor::close();
}

VstInt32 CTarnwellEditor::numParams() const { return tarnwellEffect ? tarnwellEffect->getNumParams() : 0; }

VstInt32 CTarnwellEditor::numPrograms() const { return tarnwellEffect ? tarnwellEffect->getProgramCount() : 0; }

// Null has two meanings: the tag is outside 0 to P - 1, or no control was registered for it.
CControl* CTarnwellEditor::getParameterControl(VstInt32 tag) const {
  return tag >= 0 && tag < numParams() ? parameterControls[static_cast<size_t>(tag)] : nullptr;
}

// --- the kit -----------------------------------------------------------------------

bool CTarnwellEditor::open(void* ptr) {
  // The window may be opened on another thread than the one that constructed the editor, so the
  // thread is taken anew for onEditorThread.
  editorThread = std::this_thread::get_id();
  // The controls are about to take their values from the effect.
  reportedValues.clear();
  // A refill left from before is dropped; addProgramMenu reads the names afresh when it builds the
  // menu.
  presetMenuPending = false;
  AEffGUIEditor::open(ptr);
  setKnobMode(kLinearMode);
  if (tarnwellEffect) tarnwellEffect->setEditorOpen(true);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);
  loadPath[0] = 0;
  savePath[0] = 0;
  return true;
}

// Sets the slots to null without shortening the vector, so indexing by tag stays valid while the
// window is closed.
void CTarnwellEditor::clearFrameworkPointers() {
  programMenu = nullptr;
  fileMenu = nullptr;
  aboutMenu = nullptr;
  nextButton = nullptr;
  previousButton = nullptr;
  std::fill(parameterControls.begin(), parameterControls.end(), nullptr);
}

void CTarnwellEditor::close() {
  if (tarnwellEffect) tarnwellEffect->setEditorOpen(false);
  // The pointers go before the frame, because the controls they name are deleted with it. Once
  // frame is null, idle, setParameter, redrawFrame and controlUnderMouse do nothing until the next
  // open.
  clearFrameworkPointers();
  delete frame;
  frame = nullptr;
  AEffGUIEditor::close();
}

void CTarnwellEditor::applyReportedChanges() {
  for (VstInt32 i = 0; i < numParams(); ++i) {
    float value;
    // setParameter is virtual, so a derived editor's value displays follow changes from other
    // threads as well.
    if (reportedValues.take(i, value)) setParameter(i, value);
  }
  // Reads and clears the flag in one step, before the refill. A request that comes in during the
  // refill sets it again and is served at the next idle; clearing it afterwards would lose that
  // request.
  if (presetMenuPending.exchange(false)) fillPresetMenu();
}

void CTarnwellEditor::idle() {
  if (!frame) return;
  // Runs before the kit's idle, so that the changes are drawn in the same pass.
  applyReportedChanges();
  AEffGUIEditor::idle();
}

void CTarnwellEditor::setParameter(VstInt32 index, float value) {
  if (!frame) return;
  // With P = 10, indexes 2 to 8 reach a parameter control and 9 the program menu. Any other index
  // only marks the frame for redrawing.
  if (index >= 2 && index < numParams() - 1) {
    if (CControl* control = parameterControls[static_cast<size_t>(index)]) control->setValue(value);
  } else if (index == programMenuTag() && programMenu) {
    // Turns the normalised value back into a menu position, the reverse of the division in
    // valueChanged: 0.25 with 16 programs gives entry 4.
    programMenu->setValue(value * static_cast<float>(numPrograms()));
  }
  frame->setDirty(true);
}

void CTarnwellEditor::redrawFrame() {
  if (frame) frame->setDirty(true);
}

// --- what the effect tells the editor ---------------------------------------------------

void CTarnwellEditor::parameterChanged(VstInt32 index, float value) {
  // Checked before the thread test, so that an index out of range is not recorded either.
  if (index < 0 || index >= numParams()) return;
  if (!onEditorThread()) {
    reportedValues.report(index, value);
    return;
  }
  setParameter(index, value);
}

void CTarnwellEditor::fillPresetMenu() {
  if (!onEditorThread()) {
    // One flag is enough: several requests before the next idle end in a single refill.
    presetMenuPending = true;
    return;
  }
  if (!frame || !programMenu || !tarnwellEffect) return;
  char name[CTarnwell::kNameSize];
  for (VstInt32 i = 0; i < numPrograms(); ++i) {
    // A record whose name cannot be read gets a blank entry; skipping it would leave the old name
    // standing.
    if (!tarnwellEffect->getProgramRecordNameIndexed(0, i, name)) name[0] = 0;
    programMenu->setEntry(i, name);
  }
}

long CTarnwellEditor::controlUnderMouse() {
  if (!frame || !tarnwellEffect || !tarnwellEffect->isEditorOpen()) return noControlUnderMouse;
  const CView* view = frame->getCurrentView();
  if (!view) return noControlUnderMouse;
  // Compares addresses, so only controls registered by addParameterControl are found; the menus
  // and step buttons give noControlUnderMouse.
  for (VstInt32 tag = 2; tag < numParams() - 1; ++tag)
    if (parameterControls[static_cast<size_t>(tag)] == view) return tag;
  return noControlUnderMouse;
}

bool CTarnwellEditor::askQuestion(const char* title, const char* text, bool yesNo) {
  const DialogAnswer answer = Dialogs::messageBox(title, text, yesNo ? kButtonsYesNo : kButtonsOk, kIconQuestion);
  return !yesNo || answer == kAnswerYes;
}

// --- the framework's controls -------------------------------------------------------------

COptionMenu* CTarnwellEditor::addProgramMenu(const CRect& r, CBitmap* background) {
  programMenu = new COptionMenu(r, this, programMenuTag(), background, nullptr, kCheckStyle);
  char name[CTarnwell::kNameSize];
  // Entry i has to be program i, because valueChanged hands the menu position straight to
  // loadProgram.
  for (VstInt32 i = 0; i < numPrograms(); ++i) {
    if (!tarnwellEffect->getProgramRecordNameIndexed(0, i, name)) name[0] = 0;
    // A record named "-" is a program like any other, not a separator.
    programMenu->addEntry(std::strcmp(name, "-") == 0 ? "- " : name);
  }
  programMenu->setValue(tarnwellEffect->getParameter(programMenuTag()) * static_cast<float>(numPrograms()));
  if (frame) frame->addView(programMenu);
  return programMenu;
}

CButtonMenu* CTarnwellEditor::addFileMenu(const CRect& r) {
  fileMenu = new CButtonMenu(r, this, fileMenuTag(), nullptr, nullptr, kPopupStyle);
  // chooseFromFileMenu compares the chosen text with these same constants, so the entries may be
  // reordered here without a change there.
  for (const char* entry : {kInitEntry, "-", kSaveProgramEntry, kSaveBankEntry, "-", kLoadProgramEntry, kLoadBankEntry})
    fileMenu->addEntry(entry);
  if (frame) frame->addView(fileMenu);
  return fileMenu;
}

CButtonMenu* CTarnwellEditor::addAboutMenu(const CRect& r) {
  aboutMenu = new CButtonMenu(r, this, aboutMenuTag(), nullptr, nullptr, kPopupStyle);
  char about[96];
  std::snprintf(about, sizeof about, "About %s...", tarnwellEffect->getTraits().productName);
  for (const char* entry : {(const char*)about, "-", AboutLinks::kWebsiteEntry, "-", AboutLinks::kSupportEntry,
                            AboutLinks::kStoreEntry, "-", AboutLinks::kUpdatesEntry})
    aboutMenu->addEntry(entry);
  if (frame) frame->addView(aboutMenu);
  return aboutMenu;
}

CKickButton* CTarnwellEditor::addNextButton(const CRect& r, CBitmap* bitmap, const CPoint& offset) {
  nextButton = new CKickButton(r, this, nextButtonTag(), bitmap, offset);
  if (frame) frame->addView(nextButton);
  return nextButton;
}

CKickButton* CTarnwellEditor::addPreviousButton(const CRect& r, CBitmap* bitmap, const CPoint& offset) {
  previousButton = new CKickButton(r, this, previousButtonTag(), bitmap, offset);
  if (frame) frame->addView(previousButton);
  return previousButton;
}

CControl* CTarnwellEditor::addParameterControl(CControl* control) {
  if (!control) return nullptr;
  const long tag = control->getTag();
  const float value = tarnwellEffect->getParameter(static_cast<VstInt32>(tag));
  control->setValue(value);
  // The default is the value at the moment the control is added, not a fixed factory value.
  control->setDefaultValue(value);
  // A control with a tag outside 2 to P - 2 is still shown, but setParameter and controlUnderMouse
  // do not know it.
  if (tag >= 2 && tag < numParams() - 1) parameterControls[static_cast<size_t>(tag)] = control;
  if (frame) frame->addView(control);
  return control;
}

// --- control changes ------------------------------------------------------------------------

void CTarnwellEditor::valueChanged(CControl* control) {
  // With P = 10, tags 2 to 8 are parameters, 9 the program menu, 11 the file menu, 12 and 13 the
  // step buttons and 14 the about menu; 0, 1 and 10 do nothing.
  if (!control || !tarnwellEffect) return;
  const long tag = control->getTag();
  const float value = control->getValue();
  const float programs = static_cast<float>(numPrograms());
  if (tag >= 2 && tag < numParams() - 1) {
    tarnwellEffect->setParameterAutomated(static_cast<VstInt32>(tag), value);
  } else if (tag == programMenuTag()) {
    COptionMenu* menu = dynamic_cast<COptionMenu*>(control);
    if (!menu) return;
    const long index = menu->getCurrent();
    tarnwellEffect->loadProgram(static_cast<VstInt32>(index));
    // The program goes out as a fraction of the count: entry 4 of 16 is 0.25, and the last entry,
    // 15, is 0.9375.
    tarnwellEffect->setParameterAutomated(programMenuTag(), static_cast<float>(index) / programs);
    redrawFrame();
  } else if (tag == fileMenuTag()) {
    char entry[256];
    chosenEntry(control, entry);
    chooseFromFileMenu(entry);
    redrawFrame();
  } else if (tag == nextButtonTag() || tag == previousButtonTag()) {
    // A step button acts when it is let go.
    if (value < 0.5f) stepProgram(tag == nextButtonTag());
  } else if (tag == aboutMenuTag()) {
    char entry[256];
    chosenEntry(control, entry);
    chooseFromAboutMenu(entry);
  }
}

void CTarnwellEditor::stepProgram(bool next) {
  if (next)
    tarnwellEffect->nextProgram();
  else
    tarnwellEffect->previousProgram();
  // The number to load comes from the menu's current entry, not from the effect. Without a program
  // menu the step ends with nextProgram or previousProgram.
  if (!programMenu) return;
  const long index = programMenu->getCurrent();
  tarnwellEffect->loadProgram(static_cast<VstInt32>(index));
  tarnwellEffect->setParameterAutomated(programMenuTag(), static_cast<float>(index) / static_cast<float>(numPrograms()));
}

// Returns what the selector answers, and the callers touch a file only on true. chosen has to hold
// CSimpleFileSelector::kPathSize bytes.
bool CTarnwellEditor::askForFile(const char* action, const char* extension, bool save, const char* proposedName,
                                 char* chosen) {
  // The folder in front of the proposed name; the bare name when both do not fit.
  char initial[kPathSize];
  initial[0] = 0;
  const char* folder = save ? savePath : loadPath;
  if (!TextBuffer::copyWhole(initial, sizeof initial, folder) ||
      !TextBuffer::appendWhole(initial, sizeof initial, proposedName))
    TextBuffer::copyCut(initial, sizeof initial, proposedName);
  VstFileType fileType;
  VstFileSelect fileSelect;
  CSimpleFileSelector::describe(fileSelect, fileType, action, extension, save);
  CSimpleFileSelector selector(tarnwellEffect);
  // Emptied first, so that chosen is a valid string even when the dialog gives no path.
  chosen[0] = 0;
  return selector.selectFile(&fileSelect, initial, chosen);
}

void CTarnwellEditor::chooseFromFileMenu(const char* entry) {
  const LegacyTraits& traits = tarnwellEffect->getTraits();
  // The selector writes here, so the size is its own constant and not the editor's kPathSize.
  char chosen[CSimpleFileSelector::kPathSize];
  if (std::strcmp(entry, kInitEntry) == 0) {
    if (askQuestion(kInitQuestionTitle, kInitQuestion, true)) tarnwellEffect->initProgram();
  } else if (std::strcmp(entry, kSaveBankEntry) == 0) {
    if (askForFile("Save Bank", traits.bankExtension, true, traits.defaultBankName, chosen))
      tarnwellEffect->saveBankFile(chosen);
  } else if (std::strcmp(entry, kSaveProgramEntry) == 0) {
    char name[CTarnwell::kNameSize];
    tarnwellEffect->getProgramRecordName(name);
    if (askForFile("Save Program", traits.programExtension, true, name, chosen))
      tarnwellEffect->saveProgramFile(chosen);
  } else if (std::strcmp(entry, kLoadBankEntry) == 0) {
    if (askForFile("Load Bank", traits.bankExtension, false, "", chosen)) tarnwellEffect->loadBankFile(chosen);
  } else if (std::strcmp(entry, kLoadProgramEntry) == 0) {
    if (askForFile("Load Program", traits.programExtension, false, "", chosen))
      tarnwellEffect->loadProgramFile(chosen);
  }
}

void CTarnwellEditor::chooseFromAboutMenu(const char* entry) {
  char about[96];
  // Has to be built as in addAboutMenu, with the same format and buffer size. A long product name
  // is then cut at the same 95 characters and the two texts still compare equal.
  std::snprintf(about, sizeof about, "About %s...", tarnwellEffect->getTraits().productName);
  if (std::strcmp(entry, about) == 0) {
    char text[512];
    aboutText(text, sizeof text);
    Dialogs::messageBox("", text, kButtonsOk, kIconInformation);
  } else {
    // Whatever is not the about entry is passed on by its text, which AboutLinks uses to tell the
    // links apart.
    AboutLinks::open(entry);
  }
}

const char* CTarnwellEditor::aboutVersion() const { return AboutLinks::kVersion; }

// Text that does not fit in size bytes is cut and still terminated. A derived editor can change
// the version line alone by overriding aboutVersion.
void CTarnwellEditor::aboutText(char* text, size_t size) {
  std::snprintf(text, size, "About %s\n\n%s\n%s", tarnwellEffect->getTraits().productName, aboutVersion(),
                AboutLinks::kNotice);
}
