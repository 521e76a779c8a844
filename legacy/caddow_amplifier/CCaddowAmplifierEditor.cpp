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

// Channel A's rectangles; channel B's lie kChannelOffset lower.
CRect forChannel(const CRect& a, int channel) {
  CRect r = a;
  r.offset(0, channel * Editor::kChannelOffset);
  return r;
}

struct KnobRow {
  Fx::ChannelParameter parameter;
  long bitmap;
  long frames;
  CCoord frameHeight;
  bool transparent;
  CRect rect;
};
const KnobRow kKnobRows[] = {
    {Fx::kInputLevel, Editor::kLargeKnob, 101, 66, true, CRect(267, 90, 333, 156)},
    {Fx::kThreshold, Editor::kLargeKnob, 101, 66, true, CRect(391, 90, 457, 156)},
    {Fx::kAttackRelease, Editor::kTimeKnob, 13, 81, false, CRect(507, 90, 588, 171)},
    {Fx::kDCAdjust, Editor::kSmallKnob, 55, 33, true, CRect(407, 196, 441, 229)},
    {Fx::kGRAdjust, Editor::kSmallKnob, 55, 33, true, CRect(530, 196, 564, 229)},
};

const CRect kPowerSwitchRect(677, 204, 710, 248);
const CRect kMeterModeSwitchRect(115, 193, 214, 205);
const CRect kTubeDriveSliderRect(681, 71, 699, 183);
const CCoord kTubeDriveTravel[2] = {71, 158};
const CRect kLinkSwitchRect(311, 186, 344, 230);
const CRect kVuMeterRect(127, 96, 203, 146);
const CRect kPowerLampRect(635, 208, 666, 239);
const CRect kTubeGlowRect(630, 79, 670, 176);
const CRect kLinkLampRect(269, 189, 300, 220);
const CRect kFileMenuRect(253, 13, 291, 27), kProgramListRect(314, 12, 484, 26), kPreviousRect(294, 13, 312, 27),
    kNextRect(488, 13, 506, 27), kAboutMenuRect(507, 13, 545, 27);

struct DisplayRow {
  Fx::ChannelParameter parameter;
  CParamDisplay::StringConvert convert;
  CRect rect;
};
const DisplayRow kDisplayRows[] = {
    {Fx::kInputLevel, Fx::formatLevel, CRect(278, 50, 322, 61)},
    {Fx::kThreshold, Fx::formatThreshold, CRect(402, 50, 446, 61)},
    {Fx::kAttackRelease, Fx::formatTimeStep, CRect(526, 50, 570, 61)},
    {Fx::kDCAdjust, formatScale100, CRect(466, 198, 510, 209)},
    {Fx::kGRAdjust, Fx::formatLevel, CRect(466, 216, 510, 227)},
    {Fx::kTubeDrive, formatScale100, CRect(629, 50, 673, 61)},
};

const VstInt32 kVuMeterTags[2] = {Fx::kMeterA, Fx::kMeterB};
const VstInt32 kTubeGlowTags[2] = {Fx::kGlowA, Fx::kGlowB};
const long kVuFrames = 130, kLampFrames = 2, kGlowFrames = 10;
const CCoord kVuFrameHeight = 50, kLampFrameHeight = 31, kGlowFrameHeight = 97;
const long kMeterModes = 3;
const CCoord kMeterModeHeight = 12;

// Channel A's tag and channel B's are this far apart.
const VstInt32 kMirror = Fx::kChannelB - Fx::kChannelA;

bool isMirrored(VstInt32 tag, int channel) {
  const VstInt32 first = channel == 0 ? Fx::kChannelA : Fx::kChannelB;
  return (tag >= first && tag <= first + Fx::kTubeDrive) || tag == first + Fx::kPower;
}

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
  if (frame) close();
}

bool CCaddowAmplifierEditor::open(void* ptr) {
  CTarnwellEditor::open(ptr);
  CBitmap* largeKnob = new CBitmap(kLargeKnob);
  CBitmap* timeKnob = new CBitmap(kTimeKnob);
  CBitmap* smallKnob = new CBitmap(kSmallKnob);
  CBitmap* onOff = new CBitmap(kSwitch);
  CBitmap* lamp = new CBitmap(kLamp);
  CBitmap* track = new CBitmap(kSliderTrack);
  CBitmap* handle = new CBitmap(kSliderHandle);
  CBitmap* modes = new CBitmap(kMeterModeSwitch);
  CBitmap* glow = new CBitmap(kTubeGlow);
  CBitmap* vu = new CBitmap(kVuMeter);
  CBitmap* previous = new CBitmap(kPreviousButton);
  CBitmap* next = new CBitmap(kNextButton);
  CBitmap* list = new CBitmap(kProgramList);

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
      CAnimKnob* knob = new CAnimKnob(forChannel(row.rect, c), this, Fx::channelParameter(c, row.parameter),
                                      row.frames, row.frameHeight, knobBitmaps[k]);
      knob->setTransparency(row.transparent);
      addParameterControl(knob);
    }
  }
  for (int c = 0; c < 2; ++c)
    addParameterControl(
        new COnOffButton(forChannel(kPowerSwitchRect, c), this, Fx::channelParameter(c, Fx::kPower), onOff));
  for (int c = 0; c < 2; ++c)
    addParameterControl(new CHorizontalSwitch(forChannel(kMeterModeSwitchRect, c), this,
                                              Fx::channelParameter(c, Fx::kMeterMode), kMeterModes, kMeterModeHeight,
                                              kMeterModes, modes));
  for (int c = 0; c < 2; ++c) {
    CVerticalSlider* slider = new CVerticalSlider(
        forChannel(kTubeDriveSliderRect, c), this, Fx::channelParameter(c, Fx::kTubeDrive),
        kTubeDriveTravel[0] + c * kChannelOffset, kTubeDriveTravel[1] + c * kChannelOffset, handle, track,
        CPoint(0, 0), kBottom);
    slider->setOffsetHandle(CPoint(0, 0));
    slider->setFreeClick(false);
    addParameterControl(slider);
  }
  addParameterControl(new COnOffButton(kLinkSwitchRect, this, Fx::kLink, onOff));

  for (const DisplayRow& row : kDisplayRows) {
    for (int c = 0; c < 2; ++c) {
      const CRect rect = forChannel(row.rect, c);
      CParamDisplay* display = new CParamDisplay(rect, backgroundBitmap);
      display->setBackOffset(CPoint(rect.left, rect.top));
      display->setFont(kNormalFontSmaller);
      display->setFontColor(kWhiteCColor);
      display->setHoriAlign(kCenterText);
      display->setStringConvert(row.convert);
      display->setValue(tarnwellEffect->getParameter(Fx::channelParameter(c, row.parameter)));
      frame->addView(display);
      valueDisplays[c][row.parameter] = display;
    }
  }
  for (int c = 0; c < 2; ++c)
    vuMeters[c] = addFilm(frame, forChannel(kVuMeterRect, c), this, kVuMeterTags[c], kVuFrames, kVuFrameHeight, vu,
                          tarnwellEffect->getParameter(kVuMeterTags[c]));
  for (int c = 0; c < 2; ++c) {
    const VstInt32 power = Fx::channelParameter(c, Fx::kPower);
    powerLamps[c] = addFilm(frame, forChannel(kPowerLampRect, c), this, power, kLampFrames, kLampFrameHeight, lamp,
                            tarnwellEffect->getParameter(power));
  }
  for (int c = 0; c < 2; ++c) {
    tubeGlows[c] = addFilm(frame, forChannel(kTubeGlowRect, c), this, kTubeGlowTags[c], kGlowFrames, kGlowFrameHeight,
                           glow, tarnwellEffect->getParameter(kTubeGlowTags[c]));
    tubeGlows[c]->setTransparency(true);
  }
  linkLamp = addFilm(frame, kLinkLampRect, this, Fx::kLink, kLampFrames, kLampFrameHeight, lamp,
                     tarnwellEffect->getParameter(Fx::kLink));

  for (CBitmap* bitmap : {largeKnob, timeKnob, smallKnob, onOff, lamp, track, handle, modes, glow, vu, previous, next,
                          list})
    bitmap->forget();
  linked = tarnwellEffect->getParameter(Fx::kLink) > 0.5f;
  frame->setDirty(true);
  return true;
}

void CCaddowAmplifierEditor::clearPointers() {
  for (auto& channel : valueDisplays)
    for (CParamDisplay*& display : channel) display = nullptr;
  for (int c = 0; c < 2; ++c) vuMeters[c] = powerLamps[c] = tubeGlows[c] = nullptr;
  linkLamp = nullptr;
}

void CCaddowAmplifierEditor::close() {
  clearPointers();
  CTarnwellEditor::close();
}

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
      if (vuMeters[c]) vuMeters[c]->setValue(tarnwellEffect->getParameter(kVuMeterTags[c]));
      if (powerLamps[c]) powerLamps[c]->setValue(tarnwellEffect->getParameter(Fx::channelParameter(c, Fx::kPower)));
      if (tubeGlows[c]) tubeGlows[c]->setValue(tarnwellEffect->getParameter(kTubeGlowTags[c]));
    }
    if (linkLamp) linkLamp->setValue(tarnwellEffect->getParameter(Fx::kLink));
  }
  CTarnwellEditor::idle();
}

void CCaddowAmplifierEditor::setParameter(VstInt32 index, float value) {
  if (!frame) return;
  if (index == Fx::kLink) {
    if (linkLamp) linkLamp->setValue(value);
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
    if (linked) tarnwellEffect->setParameterAutomated(c == 0 ? tag + kMirror : tag - kMirror, value);
    return;
  }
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
