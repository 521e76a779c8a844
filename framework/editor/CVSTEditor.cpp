/*
 * Connects the effect with the controls of its editor window, in both directions. User actions
 * arrive in valueChanged, which tells parameters, menus and buttons apart by tag and calls the
 * effect; changes from the effect arrive in parameterChanged and showProgramName, which act at
 * once on the editor's thread and otherwise leave a note that idle picks up. An open runs from
 * open through the add and make helpers to finishOpen, and close undoes it. The effect's
 * generation decides which menus exist, how presets are saved and when the editor counts as open.
 */
#include "CVSTEditor.h"

#include <cstdio>
#include <cstring>

#include "AboutLinks.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "CVSTGUITimer.h"
#include "Dialogs.h"
#include "InputState.h"
#include "PresetName.h"
#include "Shell.h"
#include "TextBuffer.h"
#include "UserSettingsFolder.h"

const char* const CVSTEditor::kFactorySettingEntry = "Factory Setting";
const char* const CVSTEditor::kSaveNewEntry = "Save New Preset As...";
const char* const CVSTEditor::kSaveCurrentEntry = "Save Current Preset";
// The about menu hands the chosen entry's text to AboutLinks::open, so these entries use that
// class's own strings instead of copies.
const char* const CVSTEditor::kWebsiteEntry = AboutLinks::kWebsiteEntry;
const char* const CVSTEditor::kSupportEntry = AboutLinks::kSupportEntry;
const char* const CVSTEditor::kStoreEntry = AboutLinks::kStoreEntry;
const char* const CVSTEditor::kUpdatesEntry = AboutLinks::kUpdatesEntry;
const char* const CVSTEditor::kSavingErrorCaption = "SAVING ERROR!";
const char* const CVSTEditor::kSavingErrorText =
    "The Presets Directory does not exist.\n\nPlease ensure the installation succeeded successfully, reinstall if "
    "necessary.";
const char* const CVSTEditor::kInvalidNameText =
    "The preset cannot be saved under this name.\n\nPlease choose another name.";
const char* const CVSTEditor::kWarningCaption = "Warning";
const char* const CVSTEditor::kOverwriteQuestion =
    "Are you sure you want to save/overwite the current preset to the User Presets Folder?";
const char* const CVSTEditor::kAboutVersion = AboutLinks::kVersion;
const char* const CVSTEditor::kAboutNotice = AboutLinks::kNotice;

namespace {

const char kUntitled[] = "Untitled";
const long kBackgroundFirstGeneration = 128;
const long kBackgroundLater = 10001;

// Menu positions of the save menu's entries.
enum { kSaveNewPosition = 0, kSaveCurrentPosition = 1 };

// Gives -1 when the control is not an option menu, which the callers treat as no valid choice.
long chosenPosition(CControl* control) {
  COptionMenu* menu = dynamic_cast<COptionMenu*>(control);
  return menu ? menu->getLastResult() : -1;
}

}  // namespace

CVSTEditor::CVSTEditor(CTarnwellVST* effect)
    : AEffGUIEditor(effect), tarnwellEffect(effect), editorThread(std::this_thread::get_id()) {
  typedPresetName[0] = 0;
  backgroundBitmap = BitmapHandle(generation() == 1 ? kBackgroundFirstGeneration : kBackgroundLater);
  // The window takes its size from the background picture, so the bitmap has to be loaded before
  // this.
  rect.left = 0;
  rect.top = 0;
  rect.right = static_cast<VstInt16>(backgroundBitmap->getWidth());
  rect.bottom = static_cast<VstInt16>(backgroundBitmap->getHeight());
  const VstInt32 n = numParams();
  // Both lists get their size once, here, and close only resets their contents. parameterControls
  // is indexed by tag, controlAdded by tag - 1.
  parameterControls.assign(static_cast<size_t>(n), nullptr);
  controlAdded.assign(static_cast<size_t>(n), false);
  reportedValues.reset(new ReportedValues(n));
  std::memset(sectionMenus, 0, sizeof(sectionMenus));
  std::memset(sectionCounts, 0, sizeof(sectionCounts));
  // The timer comes last because its messages lead to idle, which relies on the members set up
  // above. It runs for the editor's whole life; while the window is closed, notify and idle ignore
  // it.
  timer = new CVSTGUITimer(this, kTimerPeriodMs);
  timer->start();
}

CVSTEditor::~CVSTEditor() {
  // A host that destroys the effect with the editor still open.
  if (frame) CVSTEditor::close();
  if (timer) timer->forget();
  timer = nullptr;
}

// Without an effect the editor behaves as second generation.
int CVSTEditor::generation() const { return tarnwellEffect ? tarnwellEffect->getTraits().gen() : 2; }

VstInt32 CVSTEditor::numParams() const { return tarnwellEffect ? tarnwellEffect->getNumParams() : 0; }

void CVSTEditor::productName(char* text) const {
  text[0] = 0;
  if (tarnwellEffect) tarnwellEffect->getProductString(text);
}

// --- the kit -----------------------------------------------------------------

bool CVSTEditor::open(void* ptr) {
  // The host may open the window from another thread than the one that built the editor. The
  // release pairs with the acquire in onEditorThread.
  editorThread.store(std::this_thread::get_id(), std::memory_order_release);
  // The controls are about to take their values from the effect.
  reportedValues->clear();
  programNamePending.store(false);
  return AEffGUIEditor::open(ptr);
}

// Forgets the controls without deleting them, since deleting the frame does that. sectionCounts
// may keep its old numbers because getCumulativeSectionCount reads nothing at or beyond
// sectionsBuilt, which becomes 0.
void CVSTEditor::clearFrameworkPointers() {
  aboutMenu = nullptr;
  presetMenu = nullptr;
  manageMenu = nullptr;
  programNameText = nullptr;
  previousButton = nullptr;
  nextButton = nullptr;
  std::fill(parameterControls.begin(), parameterControls.end(), nullptr);
  std::fill(controlAdded.begin(), controlAdded.end(), false);
  std::memset(sectionMenus, 0, sizeof(sectionMenus));
  sectionsBuilt = 0;
}

void CVSTEditor::close() {
  // The order matters: first idle and parameterChanged are shut out, then the pointers go, and
  // only then are the controls behind them deleted. The null frame also tells the destructor that
  // nothing is left to close.
  editorOpen = false;
  clearFrameworkPointers();
  delete frame;
  frame = nullptr;
  AEffGUIEditor::close();
}

void CVSTEditor::applyReportedChanges() {
  for (VstInt32 i = 0; i < numParams(); ++i) {
    float value;
    // take tells whether a value was waiting for this parameter, so untouched controls are not set
    // again.
    if (reportedValues->take(i, value)) setParameter(i, value);
  }
  // The exchange reads and clears the flag in one step. A request that arrives while the name is
  // being shown sets it again and is served on the next idle.
  if (programNamePending.exchange(false)) showProgramName();
}

void CVSTEditor::idle() {
  if (!editorOpen) return;
  applyReportedChanges();
  AEffGUIEditor::idle();
}

CMessageResult CVSTEditor::notify(CBaseObject* sender, const char* message) {
  if (message && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0 && editorOpen) {
    // idle is virtual, so the timer also drives what a plug-in's own editor adds to it.
    idle();
    return kMessageNotified;
  }
  return kMessageUnknown;
}

// --- what the effect tells the editor ----------------------------------------

void CVSTEditor::parameterChanged(VstInt32 index, float value) {
  // The check comes before the thread test because the index is used for the stored reports as
  // well as for the controls.
  if (index < 0 || index >= numParams()) return;
  if (!onEditorThread()) {
    // This is recorded even while the window is closed; the next open throws such reports away.
    reportedValues->report(index, value);
    return;
  }
  if (editorOpen) setParameter(index, value);
}

void CVSTEditor::showProgramName() {
  if (!onEditorThread()) {
    programNamePending.store(true);
    return;
  }
  char text[kNameBufferSize];
  text[0] = 0;
  // The later generations show nothing until the editor is open, while the earlier ones also write
  // the name during finishOpen, before editorOpen is set.
  if (generation() >= 4) {
    if (!editorOpen) return;
    tarnwellEffect->getProgramRecordName(text);
  } else {
    tarnwellEffect->copyProgramName(text, sizeof(text));
  }
  if (programNameText) programNameText->setText(text);
}

void CVSTEditor::addPresetToSection(VstInt32 section, const char* name) {
  // Only while the preset menu is rebuilt, which then owns the section.
  if (!readingSections) return;
  // The section's menu is made on its first preset. A section number out of range gives null and
  // the preset is left out of the menu.
  if (COptionMenu* menu = sectionMenu(section)) menu->addEntry(name ? name : "");
}

// --- the editor's own operations -------------------------------------------------

bool CVSTEditor::isMouseOrModifierDown() {
  const unsigned held = kInputLeftButton | kInputMiddleButton | kInputRightButton | kInputShift | kInputControl |
                        kInputAlt;
  return (InputState::get() & held) != 0;
}

bool CVSTEditor::getUserSettingsFolder(const char* product, char* path) {
  // The leading :: picks the free function; without it the member would be found first. path must
  // have room for CTarnwellVST::kPathSize characters.
  return ::getUserSettingsFolder(product, path, CTarnwellVST::kPathSize);
}

bool CVSTEditor::askQuestion(const char* caption, const char* text, bool yesNo) {
  const MessageBoxIcon icon = generation() >= 4 ? kIconNone : kIconQuestion;
  const DialogAnswer answer = Dialogs::messageBox(caption, text, yesNo ? kButtonsYesNo : kButtonsOk, icon);
  // With only an OK button the answer carries no information, so the result is then true however
  // the box was closed.
  return !yesNo || answer == kAnswerYes;
}

void CVSTEditor::openDocument(const char* address) {
  if (address) Shell::openDocument(address);
}

bool CVSTEditor::askPresetName() {
  char typed[kTypedNameLength + 1];
  typed[0] = 0;
  const bool ok = Dialogs::askPresetName(typed, sizeof typed);
  // Emptied before the result is looked at, because valueChanged copies typedPresetName even after
  // a cancelled dialog and must not pick up an earlier name.
  typedPresetName[0] = 0;
  if (!ok) return false;
  // What was typed becomes one file name inside the preset folder, or the
  // user hears why nothing was saved.
  char clean[kTypedNameLength + 1];
  if (!PresetName::clean(typed, clean, sizeof clean)) {
    askQuestion(kSavingErrorCaption, kInvalidNameText, false);
    return false;
  }
  TextBuffer::copyCut(typedPresetName, sizeof typedPresetName, clean);
  return typedPresetName[0] != 0;
}

bool CVSTEditor::currentProgramFileName(char* name) {
  char current[kNameBufferSize];
  current[0] = 0;
  tarnwellEffect->getProgramRecordName(current);
  // The comparison is exact, so a preset called "untitled" counts as a real name.
  if (std::strcmp(current, kUntitled) == 0) return false;
  // A name from a host's chunk or a preset file becomes one file name inside
  // the folder; one that cannot be any is treated as no name at all.
  return PresetName::clean(current, name, kTypedNameLength + 1);
}

void CVSTEditor::showSavingError() { askQuestion(kSavingErrorCaption, kSavingErrorText, false); }

void CVSTEditor::showAboutBox() {
  char product[64];
  productName(product);
  char caption[96];
  std::snprintf(caption, sizeof caption, "About %s", product);
  char text[256];
  std::snprintf(text, sizeof text, "%s\n\n%s", kAboutVersion, kAboutNotice);
  askQuestion(caption, text, false);
}

void CVSTEditor::redrawFrame() {
  if (frame) frame->redraw();
}

// --- menus and controls ----------------------------------------------------------

CControl* CVSTEditor::getParameterControl(VstInt32 tag) const {
  return tag >= 0 && tag < numParams() ? parameterControls[static_cast<size_t>(tag)] : nullptr;
}

bool CVSTEditor::isControlAdded(VstInt32 tag) const {
  // Slots are shifted by one: tag 1 is slot 0 and the last parameter, numParams() - 1, is slot
  // numParams() - 2. Tag 0 has no slot and reports false.
  return tag >= 1 && tag <= numParams() - 1 ? controlAdded[static_cast<size_t>(tag - 1)] : false;
}

COptionMenu* CVSTEditor::getSectionMenu(int section) const {
  return section >= 0 && section < kMaxFolders ? sectionMenus[section] : nullptr;
}

VstInt32 CVSTEditor::getCumulativeSectionCount(int section) const {
  // Past the sections of the last rebuild the array may hold old numbers, so the bound is
  // sectionsBuilt and not the array's size.
  return section >= 0 && section < sectionsBuilt ? sectionCounts[section] : 0;
}

CAnimKnob* CVSTEditor::makeKnob(CCoord x, CCoord y, VstInt32 tag, long frames, CBitmap* bitmap, bool transparent,
                                bool add) {
  if (!bitmap) return nullptr;
  // Guards the division below.
  if (frames < 1) frames = 1;
  // The images are stacked in one bitmap: a strip 6400 high with 100 frames gives a knob 64 high.
  const CCoord imageHeight = bitmap->getHeight() / frames;
  CAnimKnob* knob = new CAnimKnob(CRect(x, y, x + bitmap->getWidth(), y + imageHeight), this, tag, frames,
                                  imageHeight, bitmap);
  const bool isParameter = tag >= 0 && tag < numParams();
  // The knob is found by tag from here on, even when add is false and the caller places it in the
  // frame itself.
  if (isParameter) parameterControls[static_cast<size_t>(tag)] = knob;
  const float value = tarnwellEffect->getParameter(tag);
  knob->setValue(value);
  // The value at the moment of opening becomes the knob's default, so it is the current program's
  // value and not a fixed one.
  knob->setDefaultValue(value);
  if (transparent) {
    // The colour is set on the bitmap, so it applies to every control that shares this picture,
    // while setTransparency concerns this knob alone.
    bitmap->setTransparentColor(kGreenCColor);
    knob->setTransparency(true);
  }
  if (add && frame) {
    frame->addView(knob);
    if (isParameter && tag >= 1) controlAdded[static_cast<size_t>(tag - 1)] = true;
  }
  return knob;
}

COnOffButton* CVSTEditor::makeSwitch(CCoord x, CCoord y, VstInt32 tag, CBitmap* bitmap, bool transparent, bool add) {
  if (!bitmap) return nullptr;
  COnOffButton* button =
      new COnOffButton(CRect(x, y, x + bitmap->getWidth(), y + bitmap->getHeight() / 2), this, tag, bitmap);
  const bool isParameter = tag >= 0 && tag < numParams();
  if (isParameter) parameterControls[static_cast<size_t>(tag)] = button;
  button->setValue(tarnwellEffect->getParameter(tag));
  if (transparent) {
    bitmap->setTransparentColor(kGreenCColor);
    button->setTransparency(true);
  }
  if (add && frame) {
    frame->addView(button);
    if (isParameter && tag >= 1) controlAdded[static_cast<size_t>(tag - 1)] = true;
  }
  return button;
}

CButtonMenu* CVSTEditor::addPresetMenu(const CRect& r) {
  // Framework controls take the tags just past the parameters: with n parameters, n + 1 is this
  // menu, n + 2 the save menu, n + 3 next, n + 4 previous and n + 5 about. valueChanged tests for
  // the same sums, so a change here must be made there too.
  presetMenu = new CButtonMenu(r, this, numParams() + 1, nullptr, nullptr, kMenuStyle);
  presetMenu->addEntry(kFactorySettingEntry);
  presetMenu->addEntry("-");
  if (frame) frame->addView(presetMenu);
  return presetMenu;
}

CButtonMenu* CVSTEditor::addManageMenu(const CRect& r) {
  manageMenu = new CButtonMenu(r, this, numParams() + 2, nullptr, nullptr, kMenuStyle);
  // The order of these two entries must match kSaveNewPosition and kSaveCurrentPosition.
  manageMenu->addEntry(kSaveNewEntry);
  manageMenu->addEntry(kSaveCurrentEntry);
  if (frame) frame->addView(manageMenu);
  return manageMenu;
}

CButtonMenu* CVSTEditor::addAboutMenu(const CRect& r) {
  aboutMenu = new CButtonMenu(r, this, numParams() + 5, nullptr, nullptr, kMenuStyle);
  char product[64];
  productName(product);
  char about[96];
  std::snprintf(about, sizeof about, "About %s...", product);
  // The about entry has to stay first, since valueChanged recognises it by comparing with entry 0.
  // The cast gives the list one element type; a plain char array beside the literals would not
  // compile.
  for (const char* entry : {(const char*)about, "-", kWebsiteEntry, "-", kSupportEntry, kStoreEntry, "-", kUpdatesEntry})
    aboutMenu->addEntry(entry);
  if (frame) frame->addView(aboutMenu);
  return aboutMenu;
}

CStaticText* CVSTEditor::addProgramNameText(const CRect& r, CBitmap* background, long style) {
  programNameText = new CStaticText(r, background, style);
  if (frame) frame->addView(programNameText);
  return programNameText;
}

CKickButton* CVSTEditor::addNextButton(const CRect& r, CBitmap* bitmap, const CPoint& offset) {
  nextButton = new CKickButton(r, this, numParams() + 3, bitmap, offset);
  if (frame) frame->addView(nextButton);
  return nextButton;
}

CKickButton* CVSTEditor::addPreviousButton(const CRect& r, CBitmap* bitmap, const CPoint& offset) {
  previousButton = new CKickButton(r, this, numParams() + 4, bitmap, offset);
  if (frame) frame->addView(previousButton);
  return previousButton;
}

void CVSTEditor::finishOpen() {
  // The first generation gets no preset menu and no name display from here, so being open is all
  // there is to mark.
  if (generation() == 1) {
    editorOpen = true;
    return;
  }
  if (generation() <= 3) {
    rebuildClassicPresetMenu();
    showProgramName();
    editorOpen = true;
    return;
  }
  showProgramName();
  // Set before the menu is rebuilt, because from the fourth generation on showProgramName does
  // nothing while the editor is closed.
  editorOpen = true;
  showPresetMenu(false, "");
  // The rebuild shows the name only when it finds the preset folder.
  showProgramName();
}

void CVSTEditor::rebuildClassicPresetMenu() {
  if (!presetMenu) return;
  presetMenu->removeAllEntry();
  // The fixed entries go in before the folder is read, so the factory setting can still be chosen
  // when rescan fails.
  presetMenu->addEntry(kFactorySettingEntry);
  presetMenu->addEntry("-");
  if (!tarnwellEffect->rescan()) return;
  char name[CTarnwellVST::kNameSize];
  for (VstInt32 i = 2; i < tarnwellEffect->getBankCount(); ++i)
    if (tarnwellEffect->getProgramRecordNameIndexed(0, i, name)) presetMenu->addEntry(name);
}

COptionMenu* CVSTEditor::sectionMenu(int k) {
  if (k < 0 || k >= kMaxSections) return nullptr;
  // The tag carries the section number: section 3 gets 5003, and valueChanged subtracts the base
  // to get 3 back.
  if (!sectionMenus[k])
    sectionMenus[k] = new COptionMenu(CRect(60, 28, 212, 48), this, kSectionTagBase + k, nullptr, nullptr, kMenuStyle);
  return sectionMenus[k];
}

void CVSTEditor::showPresetMenu(bool save, const char* fileName) {
  if (generation() < 4) return;
  // Saving does not refresh the menu; a caller that wants the new file listed calls again with
  // save false.
  if (save) {
    if (tarnwellEffect->savePreset(fileName ? fileName : "") != CTarnwellVST::PresetSave::kSaved) showSavingError();
    return;
  }

  if (!presetMenu) return;
  // The menu releases the old section menus.
  std::memset(sectionMenus, 0, sizeof(sectionMenus));
  // While this is 0, valueChanged recognises no section tags, so a failed read leaves no section
  // active with old counts.
  sectionsBuilt = 0;
  presetMenu->removeAllEntry();
  presetMenu->addEntry(kFactorySettingEntry);
  presetMenu->addEntry("-");
  // The effect hands each section's presets to addPresetToSection as it reads them.
  readingSections = true;
  const bool read = tarnwellEffect->rescan();
  readingSections = false;
  if (!read) {
    showSavingError();
    return;
  }
  const PresetLibrary& presets = tarnwellEffect->presetLibrary();
  sectionsBuilt = presets.sectionCount();
  for (int k = 0; k < sectionsBuilt; ++k) {
    const PresetSection& s = presets.section(k);
    // Running totals: sections with 5, 3 and 4 presets give 5, 8 and 12. valueChanged uses the
    // total before a section to turn a position in its menu into a program number.
    sectionCounts[k] = s.end - s.first + (k > 0 ? sectionCounts[k - 1] : 0);
    // This also makes the menu of a section for which no preset was reported, so each section gets
    // an entry.
    COptionMenu* section = sectionMenu(k);
    presetMenu->addEntry(section, s.name);
    section->forget();  // the preset menu holds it now
  }
  showProgramName();
}

void CVSTEditor::saveFromManageMenu(long position) {
  char name[kNameBufferSize];
  name[0] = 0;
  if (position == kSaveNewPosition) {
    // A cancelled or refused name ends the save here, with nothing written.
    if (!askPresetName()) return redrawFrame();
    TextBuffer::copyCut(name, sizeof name, typedPresetName);
  } else if (position == kSaveCurrentPosition) {
    if (!currentProgramFileName(name)) {
      if (!askPresetName()) return redrawFrame();
      TextBuffer::copyCut(name, sizeof name, typedPresetName);
    }
  } else {
    return redrawFrame();
  }
  const CTarnwellVST::PresetSave saved = tarnwellEffect->savePreset(name);
  if (saved == CTarnwellVST::PresetSave::kNoFolder) return showSavingError();
  // Unlike a missing folder, a failed write does not end the method: the menu and the name are
  // still brought up to date below.
  if (saved == CTarnwellVST::PresetSave::kFailed) showSavingError();
  // The re-read bank's current index is the saved file's record, so stepping
  // and the next "Save Current Preset" act on it and not on whatever record
  // now lies under the old index.
  rebuildClassicPresetMenu();
  showProgramName();
  redrawFrame();
}

void CVSTEditor::valueChanged(CControl* control) {
  if (!control || !tarnwellEffect) return;
  const long tag = control->getTag();
  const float value = control->getValue();
  const VstInt32 n = numParams();
  const int gen = generation();

  if (gen == 1) {
    // The first generation passes on every parameter including tag 0; the later ones below start
    // at tag 1.
    if (tag >= 0 && tag <= n - 1) tarnwellEffect->setParameterAutomated(static_cast<VstInt32>(tag), value);
    return;
  }

  // Next and previous report both press and release, and a step should follow only one of them. By
  // default that is the release, when the value is under 0.5; stepOnPress picks the press.
  const bool stepNow = stepOnPress ? value > 0.5f : value < 0.5f;
  // Section tags are tested before parameter tags, and only for sections that the last rebuild
  // made.
  if (gen >= 4 && tag >= kSectionTagBase && tag < kSectionTagBase + sectionsBuilt) {
    const int k = static_cast<int>(tag - kSectionTagBase);
    const long position = chosenPosition(control);
    // With totals 5 and 8, position 2 in section 1 loads program 2 + 2 + 5 = 9.
    if (position >= 0) tarnwellEffect->loadProgram(2 + position + (k > 0 ? sectionCounts[k - 1] : 0));
  } else if (tag >= 1 && tag <= n - 1) {
    tarnwellEffect->setParameterAutomated(static_cast<VstInt32>(tag), value);
  } else if (tag == n + 1) {
    const long position = chosenPosition(control);
    // From the fourth generation on, presets are chosen in the section menus, which report under
    // their own tags, so only the factory entry acts here.
    if (position == 0) {
      if (gen >= 4)
        tarnwellEffect->loadFactorySetting(0);
      else
        tarnwellEffect->loadFactorySetting();
    } else if (position > 0 && gen <= 3) {
      tarnwellEffect->loadProgram(position + 1);
    }
    redrawFrame();
  } else if (tag == n + 2) {
    if (!manageMenu) return;
    const long position = chosenPosition(control);
    if (gen <= 3) return saveFromManageMenu(position);
    // Ends up true only when a usable name was typed or the overwrite was confirmed, and then
    // serves as the save argument of showPresetMenu.
    bool ask = false;
    char name[kNameBufferSize];
    name[0] = 0;
    if (position == kSaveNewPosition) {
      ask = askPresetName();
      TextBuffer::copyCut(name, sizeof name, typedPresetName);
    } else if (position == kSaveCurrentPosition) {
      if (!currentProgramFileName(name)) {
        ask = askPresetName();
        TextBuffer::copyCut(name, sizeof name, typedPresetName);
      } else {
        ask = askQuestion(kWarningCaption, kOverwriteQuestion, true);
      }
    }
    char product[64];
    productName(product);
    char scratch[CTarnwellVST::kPathSize];
    // Only the result matters here; the path is not used.
    if (getUserSettingsFolder(product, scratch)) {
      // When ask is false this call rebuilds the menu instead of saving. After a save, the second
      // call reads the folder again so that the new preset appears.
      showPresetMenu(ask, name);
      showPresetMenu(false, "");
    } else {
      showSavingError();
    }
    redrawFrame();
  } else if (tag == n + 3) {
    if (stepNow) tarnwellEffect->nextProgram();
  } else if (tag == n + 4) {
    if (stepNow) tarnwellEffect->previousProgram();
  } else if (tag == n + 5) {
    if (!aboutMenu) return;
    char chosen[256];
    // Ends here when getEntry finds no entry for the position, for example when the menu was left
    // without a choice.
    if (!aboutMenu->getEntry(chosenPosition(control), chosen)) return;
    char about[256];
    // The first entry contains the product's name, so its text is read back from the menu instead
    // of being compared with a constant.
    aboutMenu->getEntry(0, about);
    if (std::strcmp(chosen, about) == 0)
      showAboutBox();
    else
      AboutLinks::open(chosen);
  }
}
