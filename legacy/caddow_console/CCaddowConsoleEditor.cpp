/*
 * Builds the console's editor window from constant tables and keeps its displays and meters up to
 * date. open loads the bitmaps, turns the table rows into controls and value displays, and keeps
 * plain pointers to the views that change later. Parameter changes arrive through setParameter,
 * which updates the matching display before the base class, while idle polls the needle and the
 * tube lamp. Those pointers are valid between open and close, and close clears them before the
 * base class takes the window down.
 */
#include "CCaddowConsoleEditor.h"

#include <cstdio>

#include "AboutLinks.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CCaddowConsoleEffect.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CSplashScreen.h"
#include "CVerticalSlider.h"
#include "CVerticalSwitch.h"
#include "KitConstants.h"
#include "LegacyValueTexts.h"
#include "SystemFolders.h"
#include "TextBuffer.h"
#include "ValueFormatters.h"

namespace {

using Fx = CCaddowConsoleEffect;
using Editor = CCaddowConsoleEditor;

// The bitmaps of the controls, with their frame counts; a control's size is
// the bitmap's width by one frame's height.
struct BitmapRow {
  long id;
  CCoord width, height;
  // Frames are stacked from top to bottom, so height is that of the whole film and has to be a
  // multiple of this count.
  long frames;
};
// open loads its handles in the same order, so a row's position here is also its handle's index. A
// control or film needs a row here for both its size and its picture.
const BitmapRow kBitmaps[] = {
    {Editor::kKnob, 66, 6666, 101},           {Editor::kAttackKnob, 81, 1053, 13},
    {Editor::kReleaseKnob, 81, 1053, 13},     {Editor::kFrequencyKnob, 81, 1053, 13},
    {Editor::kOnOffButton, 36, 30, 2},        {Editor::kTrebleOnOffButton, 36, 30, 2},
    {Editor::kPhaseButton, 36, 30, 2},        {Editor::kPeakRmsButton, 36, 30, 2},
    {Editor::kQButton, 36, 30, 2},            {Editor::kHighPassSwitch, 37, 588, 6},
    {Editor::kBassTypeButton, 27, 24, 2},     {Editor::kTrebleTypeButton, 27, 24, 2},
    {Editor::kMeterModeSwitch, 99, 36, 3},    {Editor::kTubeLampFilm, 40, 970, 10},
    {Editor::kNeedleFilm, 76, 6500, 130},     {Editor::kPowerButton, 56, 30, 2},
    {Editor::kSliderTrack, 18, 112, 1},       {Editor::kSliderHandle, 18, 25, 1},
    {Editor::kPreviousButton, 18, 28, 2},     {Editor::kNextButton, 18, 28, 2},
    {Editor::kProgramList, 171, 15, 1},
};
constexpr int kBitmapCount = sizeof kBitmaps / sizeof kBitmaps[0];

// An id without a row gets the first one, the knob, so callers never have to handle a missing row.
const BitmapRow& rowOf(long id) {
  for (const BitmapRow& row : kBitmaps)
    if (row.id == id) return row;
  return kBitmaps[0];
}

// The knob film gives 6666 / 101 = 66 and the needle film 6500 / 130 = 50.
CCoord frameHeight(long id) { return rowOf(id).height / rowOf(id).frames; }

// The input level knob at 193, 63 is 66 by 66, which gives the rectangle 193, 63, 259, 129.
CRect placed(CCoord left, CCoord top, long id) {
  return CRect(left, top, left + rowOf(id).width, top + frameHeight(id));
}

enum class Kind { Knob, OnOff, VerticalSwitch, HorizontalSwitch };
// The parameter controls, in the order they are made.
struct ControlRow {
  // The parameter's index, which the control carries as its tag.
  VstInt32 tag;
  Kind kind;
  CCoord left, top;
  long bitmap;
  bool transparent;
};
// Tube-Drive has no row because its slider needs a track, a handle and travel limits, and open
// makes it separately.
const ControlRow kControls[] = {
    {Fx::kHPF, Kind::VerticalSwitch, 109, 56, Editor::kHighPassSwitch, true},
    {Fx::kInputLevel, Kind::Knob, 193, 63, Editor::kKnob, true},
    {Fx::kOutputLevel, Kind::Knob, 193, 173, Editor::kKnob, true},
    {Fx::kThreshold, Kind::Knob, 326, 63, Editor::kKnob, true},
    {Fx::kCompression, Kind::Knob, 326, 173, Editor::kKnob, true},
    {Fx::kAttack, Kind::Knob, 452, 63, Editor::kAttackKnob, false},
    {Fx::kRelease, Kind::Knob, 452, 173, Editor::kReleaseKnob, false},
    {Fx::kBass, Kind::Knob, 213, 286, Editor::kKnob, true},
    {Fx::kLowMid, Kind::Knob, 346, 286, Editor::kKnob, true},
    {Fx::kHighMid, Kind::Knob, 479, 286, Editor::kKnob, true},
    {Fx::kTreble, Kind::Knob, 612, 286, Editor::kKnob, true},
    {Fx::kBassFreq, Kind::Knob, 206, 400, Editor::kFrequencyKnob, false},
    {Fx::kLowMidFreq, Kind::Knob, 339, 400, Editor::kFrequencyKnob, false},
    {Fx::kHighMidFreq, Kind::Knob, 472, 400, Editor::kFrequencyKnob, false},
    {Fx::kTrebleFreq, Kind::Knob, 605, 400, Editor::kFrequencyKnob, false},
    {Fx::kTubeWarmth, Kind::OnOff, 108, 446, Editor::kOnOffButton, true},
    {Fx::kPower, Kind::OnOff, 618, 237, Editor::kPowerButton, true},
    {Fx::kMeterMode, Kind::HorizontalSwitch, 588, 205, Editor::kMeterModeSwitch, false},
    {Fx::kEQCP, Kind::OnOff, 108, 179, Editor::kOnOffButton, true},
    {Fx::kBrickWall, Kind::OnOff, 108, 211, Editor::kOnOffButton, true},
    {Fx::kPhase, Kind::OnOff, 108, 243, Editor::kPhaseButton, true},
    {Fx::kCompressor, Kind::OnOff, 296, 160, Editor::kOnOffButton, true},
    {Fx::kPeakRms, Kind::OnOff, 386, 160, Editor::kPeakRmsButton, true},
    {Fx::kBassOnOff, Kind::OnOff, 183, 384, Editor::kOnOffButton, true},
    {Fx::kLowMidOnOff, Kind::OnOff, 316, 384, Editor::kOnOffButton, true},
    {Fx::kLowMidQ, Kind::OnOff, 406, 384, Editor::kQButton, true},
    {Fx::kHighMidOnOff, Kind::OnOff, 449, 384, Editor::kOnOffButton, true},
    {Fx::kHighMidQ, Kind::OnOff, 539, 384, Editor::kQButton, true},
    {Fx::kTrebleOnOff, Kind::OnOff, 670, 384, Editor::kTrebleOnOffButton, true},
    {Fx::kBassEqType, Kind::OnOff, 187, 273, Editor::kBassTypeButton, true},
    {Fx::kTrebleEqType, Kind::OnOff, 677, 273, Editor::kTrebleTypeButton, true},
};

// The value displays: 44 x 11 pixels from their top-left corner.
struct DisplayRow {
  VstInt32 index;
  CCoord left, top;
  CParamDisplay::StringConvert convert;
};
// A parameter listed here gets a text display whether its control is a knob or the drive slider.
// The converter has to suit the parameter's value law, as the display passes it the raw value.
const DisplayRow kDisplays[] = {
    {Fx::kTubeDrive, 99, 294, formatScale100},       {Fx::kInputLevel, 180, 144, Fx::formatLevelDb},
    {Fx::kOutputLevel, 230, 144, Fx::formatLevelDb}, {Fx::kThreshold, 313, 144, LegacyValueTexts::formatThreshold},
    {Fx::kCompression, 363, 144, LegacyValueTexts::formatRatio},   {Fx::kAttack, 446, 144, Fx::formatAttack},
    {Fx::kRelease, 496, 144, Fx::formatRelease},     {Fx::kBass, 200, 367, Fx::formatBassGain},
    {Fx::kBassFreq, 250, 367, Fx::formatBassFreq},   {Fx::kLowMid, 333, 367, Fx::formatMidGain},
    {Fx::kLowMidFreq, 383, 367, Fx::formatLowMidFreq}, {Fx::kHighMid, 466, 367, Fx::formatMidGain},
    {Fx::kHighMidFreq, 516, 367, Fx::formatHighMidFreq}, {Fx::kTreble, 599, 367, Fx::formatTrebleGain},
    {Fx::kTrebleFreq, 649, 367, Fx::formatTrebleFreq},
};
const CCoord kDisplayWidth = 44, kDisplayHeight = 11;

const CRect kFileMenuRect(253, 13, 291, 27), kProgramListRect(314, 12, 484, 26), kAboutMenuRect(507, 13, 545, 27);
const CCoord kPreviousLeft = 294, kNextLeft = 488, kStepTop = 13;
const CRect kDriveSliderRect(151, 316, 169, 428);
// These limits are for the handle's top edge. The track ends at 428 and the handle is 25 high, so
// the lowest position is 428 - 25 = 403.
const CCoord kDriveTravelTop = 316, kDriveTravelBottom = 403;
const CCoord kNeedleLeft = 600, kNeedleTop = 108, kLampLeft = 100, kLampTop = 323;
// The first rectangle is the area to click, the second the area the about picture covers once
// shown.
const CRect kSplashRect(594, 2, 676, 37), kSplashShown(0, 0, 800, 520);

const char kSettingsLevels[] = "Common Files/Tarnwell/Plug-In Settings/Caddow Console/";
const char kWindowsSettingsFolder[] = "C:\\Program Files\\Common Files\\Tarnwell\\Plug-In Settings\\Caddow Console\\";

}  // namespace

CCaddowConsoleEditor::CCaddowConsoleEditor(CCaddowConsoleEffect* effect) : CTarnwellEditor(effect, kBackground) {}

// Closing here still reaches this class's close, which a base destructor could no longer do.
CCaddowConsoleEditor::~CCaddowConsoleEditor() {
  if (frame) close();
}

// The folder is built in a local buffer and path is written by the last step of the chain, so a
// failure at any step leads to the fixed Windows folder rather than a half-built path.
void CCaddowConsoleEditor::settingsFolder(char* path, size_t size) {
  char folder[kPathSize];
  if (SystemFolders::getProgramFilesFolder(folder, sizeof folder) && TextBuffer::appendWhole(folder, sizeof folder, "/") &&
      TextBuffer::appendWhole(folder, sizeof folder, kSettingsLevels) && TextBuffer::copyWhole(path, size, folder))
    return;
  TextBuffer::copyCut(path, size, kWindowsSettingsFolder);
}

bool CCaddowConsoleEditor::open(void* ptr) {
  // The base class has to open first, since everything below adds views to frame or draws with
  // backgroundBitmap.
  CTarnwellEditor::open(ptr);
  BitmapHandle bitmaps[kBitmapCount];
  for (int b = 0; b < kBitmapCount; ++b) bitmaps[b] = BitmapHandle(kBitmaps[b].id);
  // Falls back to the first bitmap just as rowOf falls back to the first row, so size and picture
  // still agree for an unknown id.
  auto bitmap = [&bitmaps](long id) -> CBitmap* {
    for (int b = 0; b < kBitmapCount; ++b)
      if (kBitmaps[b].id == id) return bitmaps[b];
    return bitmaps[0];
  };

  addFileMenu(kFileMenuRect);
  COptionMenu* programs = addProgramMenu(kProgramListRect, bitmap(kProgramList));
  programs->setHoriAlign(kCenterText);
  programs->setFont(kSystemFont);
  programs->setTxtFace(kBoldFace);
  programs->setFontColor(kWhiteCColor);
  addPreviousButton(placed(kPreviousLeft, kStepTop, kPreviousButton), bitmap(kPreviousButton))->setTransparency(true);
  addNextButton(placed(kNextLeft, kStepTop, kNextButton), bitmap(kNextButton))->setTransparency(true);
  addAboutMenu(kAboutMenuRect);

  for (const ControlRow& row : kControls) {
    const CRect r = placed(row.left, row.top, row.bitmap);
    const long frames = rowOf(row.bitmap).frames;
    CControl* control = nullptr;
    // Each Kind needs a case here, because control is null until one is taken and is used right
    // after the switch.
    switch (row.kind) {
      case Kind::Knob:
        control = new CAnimKnob(r, this, row.tag, frames, frameHeight(row.bitmap), bitmap(row.bitmap));
        break;
      case Kind::OnOff: control = new COnOffButton(r, this, row.tag, bitmap(row.bitmap)); break;
      case Kind::VerticalSwitch:
        // frames is passed twice, as the number of pictures and as the number of switch positions,
        // so the high-pass switch has 6 of each.
        control = new CVerticalSwitch(r, this, row.tag, frames, frameHeight(row.bitmap), frames, bitmap(row.bitmap));
        break;
      case Kind::HorizontalSwitch:
        control = new CHorizontalSwitch(r, this, row.tag, frames, frameHeight(row.bitmap), frames, bitmap(row.bitmap));
        break;
    }
    control->setTransparency(row.transparent);
    addParameterControl(control);
  }

  for (const DisplayRow& row : kDisplays) {
    const CRect r(row.left, row.top, row.left + kDisplayWidth, row.top + kDisplayHeight);
    CParamDisplay* display = new CParamDisplay(r, backgroundBitmap);
    // The offset equals the display's own position, so it repaints the piece of the window
    // background beneath it and wipes the previous text.
    display->setBackOffset(CPoint(row.left, row.top));
    display->setHoriAlign(kCenterText);
    display->setFont(kNormalFontSmaller);
    display->setFontColor(kWhiteCColor);
    // The converter is set before the first value, so the display has its text law from the start.
    display->setStringConvert(row.convert);
    display->setValue(tarnwellEffect->getParameter(row.index));
    frame->addView(display);
    // A borrowed pointer that lets setParameter find the display by parameter index. The index has
    // to stay below 64, the bound getValueDisplay checks.
    valueDisplays[row.index] = display;
  }

  // kBottom puts the value 0 at the lower end of the travel.
  CVerticalSlider* drive = new CVerticalSlider(kDriveSliderRect, this, Fx::kTubeDrive, kDriveTravelTop,
                                               kDriveTravelBottom, bitmap(kSliderHandle), bitmap(kSliderTrack),
                                               CPoint(0, 0), kBottom);
  drive->setOffsetHandle(CPoint(0, 0));
  addParameterControl(drive);

  // The needle and the lamp show readings, not settings. They go straight to the frame instead of
  // through addParameterControl, and idle refreshes them.
  needle = new CMovieBitmap(placed(kNeedleLeft, kNeedleTop, kNeedleFilm), this, Fx::kNeedle,
                            rowOf(kNeedleFilm).frames, frameHeight(kNeedleFilm), bitmap(kNeedleFilm));
  needle->setValue(tarnwellEffect->getParameter(Fx::kNeedle));
  frame->addView(needle);
  tubeLamp = new CMovieBitmap(placed(kLampLeft, kLampTop, kTubeLampFilm), this, Fx::kTubeLamp,
                              rowOf(kTubeLampFilm).frames, frameHeight(kTubeLampFilm), bitmap(kTubeLampFilm));
  tubeLamp->setValue(tarnwellEffect->getParameter(Fx::kTubeLamp));
  tubeLamp->setTransparency(true);
  frame->addView(tubeLamp);

  const BitmapHandle about(kAboutPicture);
  splash = new CSplashScreen(kSplashRect, this, kSplashTag, about, kSplashShown);
  frame->addView(splash);

  // Both paths start at the same folder and are set again at each opening of the window.
  settingsFolder(loadPath, sizeof loadPath);
  settingsFolder(savePath, sizeof savePath);
  frame->setDirty(true);
  return true;
}

// Nothing is deleted here, as these pointers do not own their views.
void CCaddowConsoleEditor::clearPointers() {
  for (CParamDisplay*& display : valueDisplays) display = nullptr;
  needle = nullptr;
  tubeLamp = nullptr;
  splash = nullptr;
}

void CCaddowConsoleEditor::close() {
  // Cleared before the base class closes, so that no pointer outlives its view and a later lookup
  // finds null.
  clearPointers();
  CTarnwellEditor::close();
}

// Null means an index outside 0 to 63, a parameter without a display or a closed window, so
// callers have to test the result.
CParamDisplay* CCaddowConsoleEditor::getValueDisplay(VstInt32 index) const {
  return index >= 0 && index < 64 ? valueDisplays[index] : nullptr;
}

void CCaddowConsoleEditor::idle() {
  // The meters are read only while the window exists and the effect reports its editor open. The
  // base class's idle runs in either case.
  if (frame && tarnwellEffect->isEditorOpen()) {
    if (needle) needle->setValue(tarnwellEffect->getParameter(Fx::kNeedle));
    if (tubeLamp) tubeLamp->setValue(tarnwellEffect->getParameter(Fx::kTubeLamp));
  }
  CTarnwellEditor::idle();
}

void CCaddowConsoleEditor::setParameter(VstInt32 index, float value) {
  // Without a window there is nothing to update, and open reads the current values itself.
  if (!frame) return;
  // The display takes the value passed in rather than asking the effect for it. Parameters without
  // a display go straight on to the base class.
  if (CParamDisplay* display = getValueDisplay(index)) display->setValue(value);
  CTarnwellEditor::setParameter(index, value);
}

void CCaddowConsoleEditor::aboutText(char* text, size_t size) {
  // snprintf cuts a longer text to size - 1 characters and still ends it with a null, provided
  // size is not 0.
  std::snprintf(text, size, "About %s\n\n%s\n%s", tarnwellEffect->getTraits().productName, aboutVersion(),
                AboutLinks::kNotice);
}
