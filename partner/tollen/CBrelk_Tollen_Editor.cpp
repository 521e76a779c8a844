/*
 * Builds the plug-in's window on top of CTemplateEditor and keeps its controls, texts and meters
 * in step with the effect. Opening creates the views and fills the tables through which later
 * calls find them; closing empties this class's own pointers before the base tears the window
 * down. Parameter changes arrive through setParameter, and reset and preset clicks through
 * valueChanged; where they affect labels, both end in updateStatusTexts. Echo time has two
 * controls in the same place, a knob for milliseconds and a selector for note values, and the sync
 * setting decides which one is in the view container.
 */
#include "CBrelk_Tollen_Editor.h"

#include <cmath>
#include <cstdio>

#include "CBitmap.h"
#include "CBrelkAnimKnob.h"
#include "CBrelkVerticalSlider.h"
#include "CBrelk_Tollen_Effect.h"
#include "CButtonMenu.h"
#include "CColor.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSplashScreen.h"
#include "CStaticText.h"
#include "CViewContainer.h"
#include "CVuMeter.h"
#include "RangeGuards.h"

using E = CBrelk_Tollen_Effect;
using Ed = CBrelk_Tollen_Editor;

const CTemplateEditor::PresetTags Ed::kPresetTags = {-1, kSaveTag, kPresetTag, kNextTag, kPreviousTag};
const char* const Ed::kVersionText = "5.1r3 (08/2015)";

namespace {

const CColor kTextGrey = {160, 160, 160, 255};
// The FX labels and "Echo Level".
const CColor kLabelColour = {228, 196, 120, 255};

// Where the Parts put each piece (left, top, right, bottom for areas).
const CRect kEchoTimeArea(99, 296, 153, 308);
const CRect kPingPongArea(214, 296, 268, 308);
const CRect kRepeatsArea(444, 296, 498, 308);
const CRect kMixArea(559, 296, 613, 308);
const CRect kSaveMenu(168, 10, 237, 29);
const CRect kPresetMenu(253, 10, 444, 28);
const CRect kProgramName(245, 10, 463, 29);
const CRect kVersion(15, 10, 170, 26);
const CRect kAboutArea(59, 246, 226, 272);
constexpr CCoord kAboutX = 91, kAboutY = 105;
constexpr CCoord kLabelY = 422, kLabelWidth = 86, kLabelHeight = 17;
constexpr CCoord kLowerLabelX[5] = {85, 200, 315, 430, 545};
constexpr CCoord kMeterY = 84;
constexpr CCoord kMeterX[4] = {75, 88, 614, 627};
constexpr long kMeterSegments = 11;
constexpr float kMeterFall = 0.1f;
constexpr float kMeterOffset = 0.95f;

// Ordered by rising duration and indexed by 16 times the normalised echo time, so the order is
// part of what a stored parameter value means.
const char* const kNoteNames[E::kNoteValues] = {"1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D",
                                                 "1/8",  "1/4T",  "1/8D",  "1/4",  "1/2T", "1/4D",
                                                 "1/2",  "1/2D",  "1 Bar", "2 Bars", "4 Bars"};

struct FxNames {
  const char* fx1;
  const char* fx2;
};
// One row per echo mode, in the engine's mode order. A mode added to CAnalogDelay without a row
// here would leave null names for updateStatusTexts to pass on.
const FxNames kFxNames[CAnalogDelay::kModes] = {
    {"Wow & Flutter", "Drive"}, {"Bass", "Treble"}, {"Mod Speed", "Mod Depth"}, {"Tone", "Variation"},
    {"Bass", "Treble"}};

// These three texts depend on the value alone, so their callbacks take no editor pointer, unlike
// echoTimeConvert.
void pingPongConvert(float value, char* text) { Ed::pingPongText(value, text); }
void repeatsConvert(float value, char* text) { Ed::repeatsText(value, text); }
void mixConvert(float value, char* text) { Ed::mixText(value, text); }

}  // namespace

AEffEditor* Ed::make(CTemplateEffect* effect) { return new CBrelk_Tollen_Editor(effect); }

// The buffer must hold 256 characters, as for the other text functions. With n = 0.5 the result is
// "1/8D" (index 8) when synced and "1005 ms" when not; the free range runs from 10 to 2000 ms.
void Ed::echoTimeText(float n, bool sync, char* text) {
  if (sync)
    std::snprintf(text, 256, "%s", kNoteNames[truncToStep(16.0 * n, E::kNoteValues - 1)]);
  else
    std::snprintf(text, 256, "%.0f ms", 1990.0 * n + 10.0);
}

// The width w runs from -1 to 1, and the middle band, n from about 0.45 to 0.55, gets a fixed text
// instead of numbers. For n = 0.3, w is -0.4 and left is 70, giving "L70 : R30".
void Ed::pingPongText(float n, char* text) {
  const float w = 2.f * n - 1.f;
  if (w <= -0.1f || w >= 0.1f) {
    const float left = (1.f - w) * 50.f;
    std::snprintf(text, 256, "L%.f : R%.f", left, 100.f - left);
  } else {
    std::snprintf(text, 256, "L - R");
  }
}

void Ed::repeatsText(float n, char* text) { std::snprintf(text, 256, "%.f %%", n * 100.f); }

// The two figures add up to 100 before rounding, and the first falls as n rises: n = 0.25 gives m
// = 1.5 and "75 : 25".
void Ed::mixText(float n, char* text) {
  const float m = 2.f - 2.f * n;
  std::snprintf(text, 256, "%.f : %.f", m * 50.f, 100.f - m * 50.f);
}

// The last argument is the editor that open registered with the display. The text therefore
// follows syncState as last stored, not the effect's live parameter, and whoever changes syncState
// must also have the display redrawn.
void Ed::echoTimeConvert(float value, char* text, void* editor) {
  echoTimeText(value, static_cast<Ed*>(editor)->syncState > 0.f, text);
}

Ed::CBrelk_Tollen_Editor(CTemplateEffect* effect) : CTemplateEditor(effect) {}

// An editor still open is closed here, because once the base destructor runs, a virtual call no
// longer reaches this class's close.
Ed::~CBrelk_Tollen_Editor() {
  if (frame) close();
}

// The cast holds because open enters an addKnob result under this tag. It yields the millisecond
// knob even while the selector is the one on show.
CBrelkAnimKnob* Ed::getEchoTimeKnob() const {
  return static_cast<CBrelkAnimKnob*>(getParameterControl(E::kEchoTime));
}

// The bitmap is a strip of equally high frames stacked vertically, so the view is one frame high:
// a strip 5050 high with 101 frames gives 50. The knob is not entered in parameterControls here;
// that is left to the caller, which lets open create a second control for the echo time tag
// without replacing the first.
CBrelkAnimKnob* Ed::addKnob(CCoord x, CCoord y, long tag, long frames, CBitmap* bitmap) {
  const CCoord frameHeight = bitmap->getHeight() / frames;
  CBrelkAnimKnob* knob =
      new CBrelkAnimKnob(CRect(x, y, x + bitmap->getWidth(), y + frameHeight), this, tag, frames, frameHeight, bitmap);
  // The film strips' surroundings are the kit's green.
  bitmap->setTransparentColor(kGreenCColor);
  knob->setTransparency(true);
  const float value = templateEffect->getParameter((VstInt32)tag);
  knob->setValue(value);
  // The default is the value the parameter has when the editor opens, not a fixed factory setting.
  knob->setDefaultValue(value);
  viewContainer->addView(knob);
  return knob;
}

// The bitmap stacks two pictures, hence half its height for the view. Unlike addKnob, this enters
// the control in the tables itself.
void Ed::addSwitch(CCoord x, CCoord y, long tag, CBitmap* bitmap) {
  COnOffButton* button =
      new COnOffButton(CRect(x, y, x + bitmap->getWidth(), y + bitmap->getHeight() / 2), this, tag, bitmap);
  const float value = templateEffect->getParameter((VstInt32)tag);
  button->setValue(value);
  button->setDefaultValue(value);
  parameterControls[(size_t)tag] = button;
  controlShown[(size_t)tag] = true;
  viewContainer->addView(button);
}

void Ed::addSlider(CCoord x, CCoord y, long tag, CBitmap* background, CBitmap* handle) {
  const CRect size(x, y, x + background->getWidth(), y + background->getHeight());
  // The handle's top edge may go no lower than this, so that its bottom edge stops level with the
  // background's: at y = 106, with a background 100 high and a handle 20 high, that is 186.
  const long lowest = (long)(y + background->getHeight() - handle->getHeight());
  CBrelkVerticalSlider* slider = new CBrelkVerticalSlider(size, this, tag, (long)y, lowest, handle, background);
  slider->setDrawTransparentHandle(true);
  const float value = templateEffect->getParameter((VstInt32)tag);
  slider->setValue(value);
  slider->setDefaultValue(value);
  parameterControls[(size_t)tag] = slider;
  secondaryControls[(size_t)tag] = slider;
  controlShown[(size_t)tag] = true;
  viewContainer->addView(slider);
}

// The view container takes the text over; the returned pointer is only for changing it later, and
// close must drop any copy that is kept.
CStaticText* Ed::addText(const CRect& area, const char* text, bool kitColour) {
  CStaticText* t = new CStaticText(area);
  t->setFont(kNormalFontSmall);
  t->setFontColor(kitColour ? kLabelColour : kTextGrey);
  t->setTransparency(true);
  t->setText(text);
  viewContainer->addView(t);
  return t;
}

bool Ed::open(void* parentWindow) {
  CTemplateEditor::open(parentWindow);
  CTemplateEffect* effect = templateEffect;
  if (!aboutPanel) aboutPanel = BitmapHandle("aboutpanel.png");
  // Read before the displays are made, because echoTimeConvert chooses its format from it.
  syncState = effect->getParameter(E::kSync);

  // The value displays.
  struct DisplayRow {
    CRect area;
    VstInt32 param;
  };
  // The rows must stand in the order of the display constants: the loop picks each converter by
  // index, and setParameter reaches the displays through the same constants.
  const DisplayRow rows[kDisplays] = {{kEchoTimeArea, E::kEchoTime},
                                      {kPingPongArea, E::kPingPong},
                                      {kRepeatsArea, E::kRepeats},
                                      {kMixArea, E::kMix}};
  for (int d = 0; d < kDisplays; ++d) {
    CParamDisplay* display = new CParamDisplay(rows[d].area);
    display->setFont(kNormalFontSmall);
    display->setFontColor(kTextGrey);
    display->setTransparency(true);
    if (d == kEchoTimeDisplay) display->setStringConvert(&Ed::echoTimeConvert, this);
    if (d == kPingPongDisplay) display->setStringConvert(&pingPongConvert);
    if (d == kRepeatsDisplay) display->setStringConvert(&repeatsConvert);
    if (d == kMixDisplay) display->setStringConvert(&mixConvert);
    display->setValue(effect->getParameter(rows[d].param));
    displays[d] = display;
    viewContainer->addView(display);
  }

  // The parameter controls.
  addSwitch(552, 200, E::kPower, powerSwitch);
  auto knob = [&](CCoord x, CCoord y, long tag, long frames, CBitmap* bitmap) {
    CBrelkAnimKnob* k = addKnob(x, y, tag, frames, bitmap);
    parameterControls[(size_t)tag] = k;
    controlShown[(size_t)tag] = true;
  };
  knob(141, 84, E::kInputLevel, 101, knobGrey);
  knob(482, 84, E::kOutputLevel, 101, knobGrey);
  knob(312, 335, E::kEchoMode, 5, selector);
  addSwitch(173, 306, E::kSync, syncSwitch);
  addSwitch(517, 306, E::kVintage, syncSwitch);
  knob(225, 186, E::kFx1, 151, knobVox);
  knob(316, 186, E::kFx2, 151, knobVox);
  knob(407, 186, E::kEchoLevel, 151, knobVox);
  knob(82, 335, E::kEchoTime, 101, knobGrey);
  // The selector shares the knob's position and tag and has one frame per note value. It is kept
  // only in echoTimeSelector, so setParameter has to update it separately. Both controls sit in
  // the container until showEchoTimeKnob takes one out.
  echoTimeSelector = addKnob(82, 335, E::kEchoTime, 17, delaySelector);
  echoTimeSelectorShown = true;
  knob(197, 335, E::kPingPong, 101, knobGrey);
  knob(427, 335, E::kRepeats, 101, knobGrey);
  knob(542, 335, E::kMix, 101, knobGrey);
  addSlider(345, 106, E::kSpread, sliderBack, sliderTop);

  CKickButton* reset = new CKickButton(
      CRect(471, 10, 471 + resetButton->getWidth(), 10 + resetButton->getHeight() / 2), this, kResetTag, resetButton);
  viewContainer->addView(reset);
  about = new CSplashScreen(kAboutArea, this, kAboutTag, aboutPanel,
                            CRect(kAboutX, kAboutY, kAboutX + aboutPanel->getWidth(), kAboutY + aboutPanel->getHeight()));
  viewContainer->addView(about);

  // The texts.
  addText(CRect(143, 164, 229, 179), "INPUT");
  addText(CRect(484, 164, 570, 179), "OUTPUT");
  const char* lower[5] = {"ECHO TIME", "", "ECHO MODE", "REPEATS", "MIX"};
  for (int k = 0; k < 5; ++k) {
    CStaticText* t =
        addText(CRect(kLowerLabelX[k], kLabelY, kLowerLabelX[k] + kLabelWidth, kLabelY + kLabelHeight), lower[k]);
    // This label starts empty, as do the two FX labels; updateStatusTexts writes the words that
    // fit the current settings.
    if (k == 1) pingPongLabel = t;
  }
  fxLabels[kFx1Label] = addText(CRect(227, 257, 304, 271), "", true);
  fxLabels[kFx2Label] = addText(CRect(318, 257, 391, 271), "", true);
  addText(CRect(409, 257, 482, 271), "Echo Level", true);

  for (int k = 0; k < 4; ++k) {
    const CCoord x = kMeterX[k];
    CVuMeter* meter = new CVuMeter(CRect(x, kMeterY, x + vuBack->getWidth(), kMeterY + vuBack->getHeight()), vuTop,
                                   vuBack, kMeterSegments, kVertical);
    meter->setDecreaseStepValue(kMeterFall);
    meter->setValue(0.f);
    meters[k] = meter;
    levelMeters[k] = meter;
    viewContainer->addView(meter);
  }

  nameText = addText(kProgramName, "");
  char version[64];
  std::snprintf(version, sizeof version, "Version %s AAX", kVersionText);
  addText(kVersion, version, true);

  saveMenu = new CButtonMenu(kSaveMenu, this, kSaveTag, nullptr, nullptr, kMenuStyle);
  addSaveEntries(saveMenu);
  viewContainer->addView(saveMenu);
  presetMenu = new CButtonMenu(kPresetMenu, this, kPresetTag, nullptr, nullptr, kMenuStyle);
  viewContainer->addView(presetMenu);
  CKickButton* next = new CKickButton(
      CRect(450, 11, 450 + presetRight->getWidth(), 11 + presetRight->getHeight() / 2), this, kNextTag, presetRight);
  next->setValue(0.f);
  viewContainer->addView(next);
  CKickButton* previous = new CKickButton(
      CRect(441, 11, 441 + presetLeft->getWidth(), 11 + presetLeft->getHeight() / 2), this, kPreviousTag, presetLeft);
  previous->setValue(0.f);
  viewContainer->addView(previous);

  finishOpen();
  return true;
}

// The order matters: a detached control can only be recognised while the container still exists,
// and the base close comes last. The container no longer holds a control removed by
// showEchoTimeKnob, so without the forget call it would leak. The pointers are nulled because
// their views do not outlive the window.
void Ed::close() {
  // A knob the status update took out of the view container is the editor's.
  if (frame && viewContainer) {
    CControl* knob = getParameterControl(E::kEchoTime);
    if (knob && !viewContainer->isChild(knob)) knob->forget();
    if (echoTimeSelector && !viewContainer->isChild(echoTimeSelector)) echoTimeSelector->forget();
  }
  echoTimeSelector = nullptr;
  echoTimeSelectorShown = false;
  for (CParamDisplay*& d : displays) d = nullptr;
  fxLabels[0] = fxLabels[1] = nullptr;
  pingPongLabel = nameText = nullptr;
  for (CVuMeter*& m : meters) m = nullptr;
  about = nullptr;
  CTemplateEditor::close();
}

void Ed::idle() {
  if (!isEditorOpen()) return;
  CTemplateEditor::idle();
  // The meters get a logarithmic reading: a level of 1 shows as 0.95 and a level of 0.1 as -0.05.
  for (int k = 0; k < 4; ++k)
    if (meters[k])
      meters[k]->setValue((float)std::log10(templateEffect->getMeterValue(E::kFirstMeterId + k)) + kMeterOffset);
}

void Ed::setParameter(VstInt32 index, float value) {
  CTemplateEditor::setParameter(index, value);
  // The cases below use displays and echoTimeSelector without a null check, and close sets those
  // to null, so nothing past this point may run on a closed editor.
  if (!frame || !isEditorOpen()) return;
  switch (index) {
    case E::kEchoTime:
      displays[kEchoTimeDisplay]->setValue(value);
      echoTimeSelector->setValue(value);
      break;
    case E::kPingPong: displays[kPingPongDisplay]->setValue(value); break;
    case E::kRepeats: displays[kRepeatsDisplay]->setValue(value); break;
    case E::kMix: displays[kMixDisplay]->setValue(value); break;
    default: break;
  }
  // A host that changes the mode, the sync or the ping-pong relabels the editor too.
  if (index == E::kEchoMode || index == E::kSync || index == E::kPingPong) updateStatusTexts();
}

// Reloads the stored values of the effect's program. The echo mode is sent first, through the
// automated call, and then set again with the rest in the loop.
void Ed::resetToProgram() {
  TemplateProgram& block = templateEffect->program();
  templateEffect->setParameterAutomated(E::kEchoMode, block.values[E::kEchoMode]);
  for (VstInt32 i = 0; i < numParams(); ++i) {
    templateEffect->setParameter(i, block.values[i]);
    // The block is a reference into the program, so this stores the value the effect reports after
    // the set, in case it differs from the one requested.
    block.values[i] = templateEffect->getParameter(i);
  }
}

void Ed::valueChanged(CControl* control) {
  CTemplateEditor::valueChanged(control);
  if (!control) return;
  if (control->getTag() == kResetTag) {
    // Only the pressed state resets; the button's return to 0 falls through to a harmless refresh
    // of the texts.
    if (control->getValue() > 0.5f) resetToProgram();
  } else if (!presetCommands(control, kPresetTags)) {
    return;
  }
  updateStatusTexts();
}

// Swaps the two echo time controls. Passing false to removeView keeps the hidden one alive for the
// next swap, and ownership stays with the editor until it is added back. The isChild tests make
// repeated calls with the same choice harmless. controlShown follows the knob alone, as the
// selector has no entry of its own.
void Ed::showEchoTimeKnob(bool showSelector) {
  CControl* knob = getParameterControl(E::kEchoTime);
  if (!knob || !echoTimeSelector) return;
  CControl* shown = showSelector ? static_cast<CControl*>(echoTimeSelector) : knob;
  CControl* hidden = showSelector ? knob : static_cast<CControl*>(echoTimeSelector);
  if (viewContainer->isChild(hidden)) viewContainer->removeView(hidden, false);
  if (!viewContainer->isChild(shown)) viewContainer->addView(shown);
  echoTimeSelectorShown = showSelector;
  controlShown[E::kEchoTime] = !showSelector;
}

void Ed::updateStatusTexts() {
  if (!frame || !viewContainer) return;
  char name[TemplateProgram::kNameSize];
  templateEffect->getProgramName(name);
  if (nameText) nameText->setText(name);
  syncState = templateEffect->getParameter(E::kSync);
  showEchoTimeKnob(syncState > 0.f);
  // The display's value has not changed, but its wording may have: switching sync on at 0.5 turns
  // "1005 ms" into "1/8D", so a redraw has to be asked for.
  if (displays[kEchoTimeDisplay]) displays[kEchoTimeDisplay]->setDirty(true);
  const float pingPong = templateEffect->getParameter(E::kPingPong);
  if (pingPongLabel) pingPongLabel->setText(pingPong > 0.49f && pingPong < 0.51f ? "STEREO" : "PING PONG");
  // A mode parameter of 0.5 gives 4.0 * 0.5 = 2, the row with "Mod Speed" and "Mod Depth".
  const FxNames& fx = kFxNames[truncToStep(4.0 * templateEffect->getParameter(E::kEchoMode), CAnalogDelay::kModes - 1)];
  if (fxLabels[kFx1Label]) fxLabels[kFx1Label]->setText(fx.fx1);
  if (fxLabels[kFx2Label]) fxLabels[kFx2Label]->setText(fx.fx2);
  frame->setDirty(true);
}
