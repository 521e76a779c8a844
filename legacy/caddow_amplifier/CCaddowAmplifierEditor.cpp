/*
 * Builds the window from layout tables and keeps it in step with the effect. Values travel three
 * ways: valueChanged sends a user's move to the effect, and to the twin parameter when linked;
 * setParameter brings a changed parameter into its text display and the Link lamp; idle polls the
 * effect for meters, lamps and glows. open() creates the views and stores pointers to those that
 * need later updates, and close() drops the pointers before the base class takes the window down.
 * The linked flag is a cached copy of the effect's Link parameter.
 */
#include "CCaddowAmplifierEditor.h"

#include <cstdio>

#include "AboutLinks.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CCaddowAmplifierEffect.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CVerticalSlider.h"
#include "KitConstants.h"
#include "ValueFormatters.h"

namespace {

using Fx = CCaddowAmplifierEffect;
using Editor = CCaddowAmplifierEditor;

// Each row gives channel A's rectangle and channel B's, which lies about
// 221 pixels lower (the meter-mode switch and the VU meter 220, the slider
// 222).
struct KnobRow {
  Fx::ChannelParameter parameter;
  long bitmap;
  long frames;
  CCoord frameHeight;
  bool transparent;
  CRect rect[2];
};
// open() pairs row k with entry k of its own bitmap list, so the two must be reordered together.
// Attack/Release has 13 frames, one for each row of the effect's time table.
const KnobRow kKnobRows[] = {
    {Fx::kInputLevel, Editor::kLargeKnob, 101, 66, true, {CRect(267, 90, 333, 156), CRect(267, 311, 333, 377)}},
    {Fx::kThreshold, Editor::kLargeKnob, 101, 66, true, {CRect(391, 90, 457, 156), CRect(391, 311, 457, 377)}},
    {Fx::kAttackRelease, Editor::kTimeKnob, 13, 81, false, {CRect(507, 90, 588, 171), CRect(507, 311, 588, 392)}},
    {Fx::kDCAdjust, Editor::kSmallKnob, 55, 33, true, {CRect(407, 196, 441, 229), CRect(407, 417, 441, 450)}},
    {Fx::kGRAdjust, Editor::kSmallKnob, 55, 33, true, {CRect(530, 196, 564, 229), CRect(530, 417, 564, 450)}},
};

const CRect kPowerSwitchRects[2] = {CRect(677, 204, 710, 248), CRect(677, 425, 710, 469)};
const CRect kMeterModeSwitchRects[2] = {CRect(115, 193, 214, 205), CRect(115, 413, 214, 425)};
const CRect kTubeDriveSliderRects[2] = {CRect(681, 71, 699, 183), CRect(681, 293, 699, 405)};
// The range of the handle's top edge; the value is 0 at the bottom.
const CCoord kTubeDriveTravel[2][2] = {{71, 158}, {293, 380}};
const CRect kVuMeterRects[2] = {CRect(127, 96, 203, 146), CRect(127, 316, 203, 366)};
const CRect kPowerLampRects[2] = {CRect(635, 208, 666, 239), CRect(635, 429, 666, 460)};
const CRect kTubeGlowRects[2] = {CRect(630, 79, 670, 176), CRect(630, 300, 670, 397)};
const CRect kLinkSwitchRect(311, 186, 344, 230);
const CRect kLinkLampRect(269, 189, 300, 220);
const CRect kFileMenuRect(253, 13, 291, 27), kProgramListRect(314, 12, 484, 26), kPreviousRect(294, 13, 312, 27),
    kNextRect(488, 13, 506, 27), kAboutMenuRect(507, 13, 545, 27);

struct DisplayRow {
  Fx::ChannelParameter parameter;
  CParamDisplay::StringConvert convert;
  CRect rect[2];
};
// Each parameter here must lie no higher than kTubeDrive, since it is used as an index into the
// six display slots of its channel. Input Level and GR Adjust share a formatter because both
// become gains through the same level law.
const DisplayRow kDisplayRows[] = {
    {Fx::kInputLevel, Fx::formatLevel, {CRect(278, 50, 322, 61), CRect(278, 271, 322, 282)}},
    {Fx::kThreshold, Fx::formatThreshold, {CRect(402, 50, 446, 61), CRect(402, 271, 446, 282)}},
    {Fx::kAttackRelease, Fx::formatTimeStep, {CRect(526, 50, 570, 61), CRect(526, 271, 570, 282)}},
    {Fx::kDCAdjust, formatScale100, {CRect(466, 198, 510, 209), CRect(466, 419, 510, 430)}},
    {Fx::kGRAdjust, Fx::formatLevel, {CRect(466, 216, 510, 227), CRect(466, 437, 510, 448)}},
    {Fx::kTubeDrive, formatScale100, {CRect(629, 50, 673, 61), CRect(629, 271, 673, 282)}},
};

const VstInt32 kVuMeterTags[2] = {Fx::kMeterA, Fx::kMeterB};
const VstInt32 kTubeGlowTags[2] = {Fx::kGlowA, Fx::kGlowB};
const long kVuFrames = 130, kLampFrames = 2, kGlowFrames = 10;
// Each height equals that of the view's rectangle, for example 146 - 96 = 50 for the VU meter, so
// the view shows one whole frame.
const CCoord kVuFrameHeight = 50, kLampFrameHeight = 31, kGlowFrameHeight = 97;
const long kMeterModes = 3;
const CCoord kMeterModeHeight = 12;

// Channel A's tag and channel B's are this far apart.
const VstInt32 kMirror = Fx::kChannelB - Fx::kChannelA;

// Tests one channel's block of tags. Input Level to Tube-Drive form a run, while Power is compared
// on its own so that Meter Mode stays out.
bool isMirrored(VstInt32 tag, int channel) {
  const VstInt32 first = channel == 0 ? Fx::kChannelA : Fx::kChannelB;
  return (tag >= first && tag <= first + Fx::kTubeDrive) || tag == first + Fx::kPower;
}

// Sets the value before the frame gets the film, so the first drawing shows the current state. The
// frame takes the film over; the caller keeps the pointer only to update it.
CMovieBitmap* addFilm(CFrame* frame, const CRect& rect, CControlListener* listener, long tag, long frames,
                      CCoord height, CBitmap* bitmap, float value) {
  CMovieBitmap* film = new CMovieBitmap(rect, listener, tag, frames, height, bitmap);
  film->setValue(value);
  frame->addView(film);
  return film;
}

}  // namespace

CCaddowAmplifierEditor::CCaddowAmplifierEditor(CCaddowAmplifierEffect* effect)
    : CTarnwellEditor(effect, kBackground) {}

CCaddowAmplifierEditor::~CCaddowAmplifierEditor() {
  // If the window is still open it is closed here. In a destructor the call reaches this class's
  // close, so the view pointers are cleared too.
  if (frame) close();
}

bool CCaddowAmplifierEditor::open(void* ptr) {
  // The base class has to open first: the frame and background bitmap used below come from it.
  CTarnwellEditor::open(ptr);
  // The handles last until open() returns, and one can serve several controls: onOff is used by
  // both Power switches and Link, lamp by their three lamps.
  const BitmapHandle largeKnob(kLargeKnob);
  const BitmapHandle timeKnob(kTimeKnob);
  const BitmapHandle smallKnob(kSmallKnob);
  const BitmapHandle onOff(kSwitch);
  const BitmapHandle lamp(kLamp);
  const BitmapHandle track(kSliderTrack);
  const BitmapHandle handle(kSliderHandle);
  const BitmapHandle modes(kMeterModeSwitch);
  const BitmapHandle glow(kTubeGlow);
  const BitmapHandle vu(kVuMeter);
  const BitmapHandle previous(kPreviousButton);
  const BitmapHandle next(kNextButton);
  const BitmapHandle list(kProgramList);

  addFileMenu(kFileMenuRect);
  COptionMenu* programs = addProgramMenu(kProgramListRect, list);
  programs->setFont(kSystemFont);
  programs->setTxtFace(kBoldFace);
  programs->setFontColor(kWhiteCColor);
  programs->setHoriAlign(kCenterText);
  addPreviousButton(kPreviousRect, previous)->setTransparency(true);
  addNextButton(kNextRect, next)->setTransparency(true);
  addAboutMenu(kAboutMenuRect);

  CBitmap* knobBitmaps[] = {largeKnob, largeKnob, timeKnob, smallKnob, smallKnob};
  for (size_t k = 0; k < sizeof kKnobRows / sizeof kKnobRows[0]; ++k) {
    const KnobRow& row = kKnobRows[k];
    for (int c = 0; c < 2; ++c) {
      CAnimKnob* knob = new CAnimKnob(row.rect[c], this, Fx::channelParameter(c, row.parameter),
                                      row.frames, row.frameHeight, knobBitmaps[k]);
      knob->setTransparency(row.transparent);
      addParameterControl(knob);
    }
  }
  for (int c = 0; c < 2; ++c)
    addParameterControl(
        new COnOffButton(kPowerSwitchRects[c], this, Fx::channelParameter(c, Fx::kPower), onOff));
  for (int c = 0; c < 2; ++c)
    addParameterControl(new CHorizontalSwitch(kMeterModeSwitchRects[c], this,
                                              Fx::channelParameter(c, Fx::kMeterMode), kMeterModes, kMeterModeHeight,
                                              kMeterModes, modes));
  for (int c = 0; c < 2; ++c) {
    CVerticalSlider* slider = new CVerticalSlider(
        kTubeDriveSliderRects[c], this, Fx::channelParameter(c, Fx::kTubeDrive), kTubeDriveTravel[c][0],
        kTubeDriveTravel[c][1], handle, track, CPoint(0, 0), kBottom);
    slider->setOffsetHandle(CPoint(0, 0));
    slider->setFreeClick(false);
    addParameterControl(slider);
  }
  addParameterControl(new COnOffButton(kLinkSwitchRect, this, Fx::kLink, onOff));

  for (const DisplayRow& row : kDisplayRows) {
    for (int c = 0; c < 2; ++c) {
      const CRect& rect = row.rect[c];
      CParamDisplay* display = new CParamDisplay(rect, backgroundBitmap);
      // The display paints its own piece of the window background; offsetting by its top-left
      // corner makes that piece line up with the picture around it.
      display->setBackOffset(CPoint(rect.left, rect.top));
      display->setFont(kNormalFontSmaller);
      display->setFontColor(kWhiteCColor);
      display->setHoriAlign(kCenterText);
      display->setStringConvert(row.convert);
      display->setValue(tarnwellEffect->getParameter(Fx::channelParameter(c, row.parameter)));
      // Displays and films go straight to the frame rather than through addParameterControl;
      // setParameter and idle update them through the stored pointers.
      frame->addView(display);
      valueDisplays[c][row.parameter] = display;
    }
  }
  for (int c = 0; c < 2; ++c)
    vuMeters[c] = addFilm(frame, kVuMeterRects[c], this, kVuMeterTags[c], kVuFrames, kVuFrameHeight, vu,
                          tarnwellEffect->getParameter(kVuMeterTags[c]));
  for (int c = 0; c < 2; ++c) {
    const VstInt32 power = Fx::channelParameter(c, Fx::kPower);
    powerLamps[c] = addFilm(frame, kPowerLampRects[c], this, power, kLampFrames, kLampFrameHeight, lamp,
                            tarnwellEffect->getParameter(power));
  }
  for (int c = 0; c < 2; ++c) {
    tubeGlows[c] = addFilm(frame, kTubeGlowRects[c], this, kTubeGlowTags[c], kGlowFrames, kGlowFrameHeight,
                           glow, tarnwellEffect->getParameter(kTubeGlowTags[c]));
    tubeGlows[c]->setTransparency(true);
  }
  linkLamp = addFilm(frame, kLinkLampRect, this, Fx::kLink, kLampFrames, kLampFrameHeight, lamp,
                     tarnwellEffect->getParameter(Fx::kLink));

  // Cached for valueChanged and refreshed by setParameter. The 0.5 limit matches the one the
  // effect uses to choose its linked processing.
  linked = tarnwellEffect->getParameter(Fx::kLink) > 0.5f;
  frame->setDirty(true);
  return true;
}

// Only forgets the views, which belong to the frame, and deletes nothing.
void CCaddowAmplifierEditor::clearPointers() {
  for (auto& channel : valueDisplays)
    for (CParamDisplay*& display : channel) display = nullptr;
  for (int c = 0; c < 2; ++c) vuMeters[c] = powerLamps[c] = tubeGlows[c] = nullptr;
  linkLamp = nullptr;
}

void CCaddowAmplifierEditor::close() {
  // Cleared before the base class closes the window, so that no later idle or setParameter can
  // reach a view that is gone.
  clearPointers();
  CTarnwellEditor::close();
}

// Gives null for an index outside the two channels, for Meter Mode and Power, which have no text
// field, and while the editor is closed.
CParamDisplay* CCaddowAmplifierEditor::getValueDisplay(VstInt32 index) const {
  if (index < Fx::kChannelA || index >= Fx::kPrograms) return nullptr;
  const int c = index >= Fx::kChannelB;
  const VstInt32 p = index - (c ? Fx::kChannelB : Fx::kChannelA);
  return p <= Fx::kTubeDrive ? valueDisplays[c][p] : nullptr;
}

void CCaddowAmplifierEditor::idle() {
  // Changes other threads reported come first, then the meters.
  if (frame && tarnwellEffect->isEditorOpen()) {
    for (int c = 0; c < 2; ++c) {
      // Polled because the peaks behind the meters change with the sound, without a parameter
      // change that would call setParameter.
      if (vuMeters[c]) vuMeters[c]->setValue(tarnwellEffect->getParameter(kVuMeterTags[c]));
      if (powerLamps[c]) powerLamps[c]->setValue(tarnwellEffect->getParameter(Fx::channelParameter(c, Fx::kPower)));
      if (tubeGlows[c]) tubeGlows[c]->setValue(tarnwellEffect->getParameter(kTubeGlowTags[c]));
    }
    if (linkLamp) linkLamp->setValue(tarnwellEffect->getParameter(Fx::kLink));
  }
  // The base class's idle runs last, once the films hold their new values.
  CTarnwellEditor::idle();
}

void CCaddowAmplifierEditor::setParameter(VstInt32 index, float value) {
  if (!frame) return;
  if (index == Fx::kLink) {
    if (linkLamp) linkLamp->setValue(value);
    // Taken from the effect's stored value rather than the argument, since that is what the
    // processing goes by.
    linked = tarnwellEffect->getParameter(Fx::kLink) > 0.5f;
  }
  if (CParamDisplay* display = getValueDisplay(index)) display->setValue(value);
  CTarnwellEditor::setParameter(index, value);
}

void CCaddowAmplifierEditor::valueChanged(CControl* control) {
  if (!control || !tarnwellEffect) return;
  const VstInt32 tag = static_cast<VstInt32>(control->getTag());
  const float value = control->getValue();
  for (int c = 0; c < 2; ++c) {
    if (!isMirrored(tag, c)) continue;
    tarnwellEffect->setParameterAutomated(tag, value);
    // The twin lies kMirror tags away, above for channel A and below for B: a move of Threshold B
    // also sets Threshold A.
    if (linked) tarnwellEffect->setParameterAutomated(c == 0 ? tag + kMirror : tag - kMirror, value);
    return;
  }
  // Controls outside the mirrored set, such as Link and Meter Mode, are left to the base class.
  CTarnwellEditor::valueChanged(control);
}

long CCaddowAmplifierEditor::controlUnderMouse() {
  const long tag = CTarnwellEditor::controlUnderMouse();
  return tag == Fx::kLink ? noControlUnderMouse : tag;
}

void CCaddowAmplifierEditor::aboutText(char* text, size_t size) {
  std::snprintf(text, size, "About %s\n\n%s\n\n%s", tarnwellEffect->getTraits().productName, aboutVersion(),
                AboutLinks::kNotice);
}
