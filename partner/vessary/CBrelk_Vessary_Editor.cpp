/*
 * Builds the editor window from bitmaps and fixed pixel tables, then keeps it in step with the
 * effect. open() places the controls and files the parameter controls and value texts by parameter
 * index; the meters and the preset name keep pointers of their own. From then on idle() copies the
 * effect's meter readings into the views, while valueChanged() passes user actions to the base
 * class and then to the preset commands. close() drops the pointers that idle() and
 * updateStatusTexts() test, so both do nothing for a view that is gone.
 */
#include "CBrelk_Vessary_Editor.h"

#include <cmath>
#include <cstdio>

#include "CBitmap.h"
#include "CBrelkAnimKnob.h"
#include "CBrelkVerticalSlider.h"
#include "CBrelk_Vessary_Effect.h"
#include "CButtonMenu.h"
#include "CColor.h"
#include "CDecibelMeter.h"
#include "CFontDesc.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CViewContainer.h"
#include "TemplateValueText.h"

using Effect = CBrelk_Vessary_Effect;

// valueChanged() hands this set to presetCommands(). It must name the same tags that open() gives
// the reset, menu and arrow controls.
const CTemplateEditor::PresetTags CBrelk_Vessary_Editor::kPresetTags = {kResetTag, kSaveMenuTag, kPresetMenuTag,
                                                                        kNextTag, kPreviousTag};
const char* const CBrelk_Vessary_Editor::kVersionText = "5.1r3 (08/2015)";

namespace {

// In the order of the Bitmap enum.
// clang-format off
const char* const kBitmapNames[] = {
    "small_knob.png",
    "big_knob.png",
    "power_switch.png",
    "clipper_switch.png",
    "reset.png",
    "vumeter.png",
    "meter_on.png",
    "meter_off.png",
    "gr_meter_off.png",
    "preset_left.png",
    "preset_right.png",
    "slider_back.png",
    "slider_cap.png",
    "overload_meter.png",
};
// clang-format on

constexpr long kKnobFrames = 151;
constexpr long kSwitchFrames = 2;
constexpr long kVuFrames = 100;
constexpr long kLampFrames = 10;
constexpr long kLeds = 44;
constexpr float kMeterFall = 0.08f;
constexpr CCoord kValueTextWidth = 48, kValueTextHeight = 12;
const CColor kValueTextColour = {255, 229, 149, 255};
const CColor kPresetNameColour = {126, 147, 158, 255};
const CColor kVersionColour = {127, 127, 127, 255};

// One row describes a knob and its value text, which are placed independently: moving a knob does
// not move its text. The flag big selects the bitmap strip, and with it the size of the knob.
struct KnobRow {
  VstInt32 parameter;
  bool big;
  CCoord x, y;          // the knob's top-left corner
  CCoord textX, textY;  // its value text's
};
// clang-format off
const KnobRow kKnobs[] = {
    {Effect::kSubBassTuning, false, 207, 241, 217, 220},
    {Effect::kLimiterGain,   false, 322, 251, 332, 231},
    {Effect::kStereoImaging, false, 437, 241, 448, 220},
    {Effect::kSubBassDrive,  true,  203, 374, 217, 353},
    {Effect::kBottomDrive,   true,  317, 374, 332, 353},
    {Effect::kExciterDrive,  true,  433, 374, 448, 353},
};
// clang-format on

struct Place {
  CCoord x, y;
};
// The order must match sliderParameters in open(), which pairs the two arrays by index.
const Place kSliders[] = {{47, 167}, {592, 167}};  // Input, Output
const Place kPowerAt = {560, 59};
const Place kLimiterAt = {326, 150};
const Place kResetButton = {473, 10};
const Place kVuMeters[] = {{191, 90}, {420, 90}};
// Input left, input right, output left, output right.
const Place kLevelMeters[] = {{124, 212}, {152, 212}, {549, 212}, {577, 212}};
// In the order of kLevelMeters, each lamp 8 pixels above the top of its meter (204 against 212).
// Move the two tables together.
const Place kOverLamps[] = {{124, 204}, {152, 204}, {549, 204}, {577, 204}};
const Place kGainReductionMeter = {530, 212};
const Place kPreviousButton = {441, 11};
const Place kNextButton = {450, 11};
const CRect kPresetNameRect(249, 10, 439, 29);
const CRect kVersionRect(15, 10, 170, 26);
const CRect kSaveMenuRect(168, 10, 237, 29);
// Nearly the same area as kPresetNameRect, so the menu opens from the preset name itself.
const CRect kPresetMenuRect(249, 10, 439, 28);

// Size of one frame in a strip whose frames are stacked vertically. A 40 by 80 bitmap with 2
// frames placed at (560, 59) gives the rectangle 560, 59, 600, 99. A frame count of zero or less
// is taken as one, which avoids a division by zero.
CRect frameRect(const Place& p, CBitmap* bitmap, long frames) {
  const CCoord w = bitmap->getWidth(), h = bitmap->getHeight() / (frames > 0 ? frames : 1);
  return CRect(p.x, p.y, p.x + w, p.y + h);
}

}  // namespace

CBrelk_Vessary_Editor::CBrelk_Vessary_Editor(CTemplateEffect* effect) : CTemplateEditor(effect) {}

void CBrelk_Vessary_Editor::loadBitmaps() {
  // Only the number of names is checked. Their order must be kept equal to the Bitmap enum by
  // hand, or controls get the wrong images.
  static_assert(sizeof kBitmapNames / sizeof kBitmapNames[0] == kBitmaps, "one name per bitmap");
  // Handles that are already filled are kept, so opening the editor again does not load the images
  // again.
  for (int k = 0; k < kBitmaps; ++k)
    if (!bitmaps[k]) bitmaps[k] = BitmapHandle(kBitmapNames[k]);
}

CBrelk_Vessary_Editor::~CBrelk_Vessary_Editor() {
  // The controls hold their own references; the frame goes first.
  if (frame) close();
}

// Turns a linear level into a 0 to 1 meter position. The factor 8.6859 is 20 / ln 10, so the
// logarithm becomes decibels, lowered by 2. The range of -40 to 3 dB is 43 dB wide, and 0.02326 is
// 1/43; the curve (8^t - 1) / 7 then gives the upper decibels more of the travel. A level of 1
// gives -2 dB, t = 38/43 = 0.884 and a position of about 0.75.
float CBrelk_Vessary_Editor::vuValue(float level) {
  double db = 8.6858896380650368 * std::log((double)level) - 2.0;
  // Written as a negated comparison so that NaN, from a negative level, also lands on -40. A level
  // of zero gives minus infinity and ends there too, at position 0.
  if (!(db > -40.0)) db = -40.0;
  if (db > 3.0) db = 3.0;
  return (float)((std::pow(8.0, (db + 40.0) * 0.0232558139) - 1.0) * 0.142857149);
}

bool CBrelk_Vessary_Editor::open(void* parentWindow) {
  // The bitmaps come first because the rectangles below are computed from their sizes.
  loadBitmaps();
  // Must precede the first addView(), since viewContainer is used below without being created
  // here.
  CTemplateEditor::open(parentWindow);
  CTemplateEffect* effect = getTemplateEffect();
  // Sets a parameter control to the effect's current value before it is shown and files it under
  // its parameter index. The control's default becomes the value held at opening time, not the
  // parameter's factory default.
  auto place = [&](CControl* control, VstInt32 index) {
    const float value = effect->getParameter(index);
    control->setValue(value);
    control->setDefaultValue(value);
    parameterControls[(size_t)index] = control;
    controlShown[(size_t)index] = true;
    viewContainer->addView(control);
  };

  CBitmap* back = bitmaps[kSliderBack];
  CBitmap* cap = bitmaps[kSliderCap];
  cap->setTransparentColor(kGreenCColor);
  const VstInt32 sliderParameters[] = {Effect::kInput, Effect::kOutput};
  for (int k = 0; k < 2; ++k) {
    const CRect r = frameRect(kSliders[k], back, 1);
    // The cap's top edge travels from the top of the background to the background's height less
    // the cap's own, so the cap never leaves the background.
    CBrelkVerticalSlider* slider = new CBrelkVerticalSlider(r, this, sliderParameters[k], (long)r.top,
                                                            (long)(r.top + back->getHeight() - cap->getHeight()), cap,
                                                            back, CPoint(0, 0), kBottom);
    slider->setFreeClick(false);
    slider->setDrawTransparentHandle(true);
    slider->setTransparency(true);
    place(slider, sliderParameters[k]);
    secondaryControls[(size_t)sliderParameters[k]] = slider;
  }

  place(new COnOffButton(frameRect(kPowerAt, bitmaps[kPowerSwitch], kSwitchFrames), this, Effect::kPower,
                         bitmaps[kPowerSwitch]),
        Effect::kPower);
  // The limiter switch is drawn with the clipper bitmap.
  place(new COnOffButton(frameRect(kLimiterAt, bitmaps[kClipperSwitch], kSwitchFrames), this, Effect::kLimiter,
                         bitmaps[kClipperSwitch]),
        Effect::kLimiter);

  for (const KnobRow& row : kKnobs) {
    CBitmap* strip = bitmaps[row.big ? kBigKnob : kSmallKnob];
    place(new CBrelkAnimKnob(frameRect({row.x, row.y}, strip, kKnobFrames), this, row.parameter, kKnobFrames,
                             strip->getHeight() / kKnobFrames, strip),
          row.parameter);
  }
  // The texts use the same rows as the knobs. The kSubBassTuning text starts at (217, 220) and, at
  // 48 by 12, ends at (265, 232), just above its knob at y = 241.
  for (const KnobRow& row : kKnobs) {
    CStaticText* text =
        new CStaticText(CRect(row.textX, row.textY, row.textX + kValueTextWidth, row.textY + kValueTextHeight));
    text->setFont(kNormalFontSmaller);
    text->setHoriAlign(kCenterText);
    text->setFontColor(kValueTextColour);
    text->setTransparency(true);
    // The buffer for the joined text has room for two full texts, the space between them and the
    // terminator.
    char display[kTemplateTextSize], label[kTemplateTextSize], shown[2 * kTemplateTextSize + 2];
    effect->getParameterDisplay(row.parameter, display);
    effect->getParameterLabel(row.parameter, label);
    std::snprintf(shown, sizeof shown, "%s %s", display, label);
    text->setText(shown);
    valueLabels[(size_t)row.parameter] = text;
    viewContainer->addView(text);
  }

  CKickButton* reset =
      new CKickButton(frameRect(kResetButton, bitmaps[kReset], kSwitchFrames), this, kResetTag, bitmaps[kReset]);
  reset->setValue(0.f);
  viewContainer->addView(reset);

  for (int k = 0; k < 2; ++k) {
    CBitmap* film = bitmaps[kVuMeter];
    // The meters have no listener, so they never call valueChanged(); idle() alone moves them
    // after this. Tags follow the left, right order of the table.
    vuMeters[k] = new CMovieBitmap(frameRect(kVuMeters[k], film, kVuFrames), nullptr, kOutputVuLeftTag + k, kVuFrames,
                                   film->getHeight() / kVuFrames, film);
    vuMeters[k]->setValue(0.f);
    viewContainer->addView(vuMeters[k]);
  }
  for (int k = 0; k < 4; ++k) {
    CBitmap* on = bitmaps[kMeterOn];
    decibelMeters[k] =
        new CDecibelMeter(frameRect(kLevelMeters[k], on, 1), on, nullptr, kLeds, 0.f, -38.f, false, kVertical);
    decibelMeters[k]->setValue(0.f);
    decibelMeters[k]->setDecreaseStepValue(kMeterFall);
    levelMeters[k] = decibelMeters[k];
    viewContainer->addView(decibelMeters[k]);
  }
  for (int k = 0; k < 4; ++k) {
    CBitmap* lamp = bitmaps[kOverloadMeter];
    // The index k stands for the same channel here, in kOverLamps and in the reading idle() takes
    // from kInputOverLeft + k.
    overLamps[k] = new CMovieBitmap(frameRect(kOverLamps[k], lamp, kLampFrames), nullptr, kInputOverLeftTag + k,
                                    kLampFrames, lamp->getHeight() / kLampFrames, lamp);
    overLamps[k]->setValue(0.f);
    viewContainer->addView(overLamps[k]);
  }
  CBitmap* gr = bitmaps[kGrMeterOff];
  gainReductionMeter =
      new CDecibelMeter(frameRect(kGainReductionMeter, gr, 1), gr, nullptr, kLeds, 36.f, 0.f, true, kVertical);
  gainReductionMeter->setDecreaseStepValue(kMeterFall);
  viewContainer->addView(gainReductionMeter);

  presetNameText = new CStaticText(kPresetNameRect);
  presetNameText->setFont(kNormalFontSmall);
  presetNameText->setFontColor(kPresetNameColour);
  presetNameText->setTransparency(true);
  viewContainer->addView(presetNameText);

  versionText = new CStaticText(kVersionRect);
  versionText->setFont(kNormalFontSmall);
  versionText->setHoriAlign(kLeftText);
  versionText->setFontColor(kVersionColour);
  versionText->setTransparency(true);
  char version[64];
  std::snprintf(version, sizeof version, "Version %s AAX", kVersionText);
  versionText->setText(version);
  viewContainer->addView(versionText);

  saveMenu = new CButtonMenu(kSaveMenuRect, this, kSaveMenuTag, nullptr, nullptr, kMenuStyle);
  addSaveEntries(saveMenu);
  viewContainer->addView(saveMenu);
  // Added after presetNameText, so it lies over the name and takes the clicks there.
  presetMenu = new CButtonMenu(kPresetMenuRect, this, kPresetMenuTag, nullptr, nullptr, kMenuStyle);
  viewContainer->addView(presetMenu);

  CKickButton* previous = new CKickButton(frameRect(kPreviousButton, bitmaps[kPresetLeft], kSwitchFrames), this,
                                          kPreviousTag, bitmaps[kPresetLeft]);
  previous->setValue(0.f);
  viewContainer->addView(previous);
  CKickButton* next = new CKickButton(frameRect(kNextButton, bitmaps[kPresetRight], kSwitchFrames), this, kNextTag,
                                      bitmaps[kPresetRight]);
  next->setValue(0.f);
  viewContainer->addView(next);

  // Kept last, when all the controls, texts and menus are in place.
  finishOpen();
  return true;
}

// The pointers are cleared before the base class closes the window, so that a late idle() or
// updateStatusTexts() finds null instead of a destroyed view.
void CBrelk_Vessary_Editor::close() {
  presetNameText = versionText = nullptr;
  vuMeters[0] = vuMeters[1] = nullptr;
  for (CDecibelMeter*& m : decibelMeters) m = nullptr;
  for (CMovieBitmap*& m : overLamps) m = nullptr;
  gainReductionMeter = nullptr;
  CTemplateEditor::close();
}

void CBrelk_Vessary_Editor::idle() {
  // Without an open window there is nothing to refresh, and the base class's idle work is skipped
  // too.
  if (!frame || !isEditorOpen()) return;
  CTemplateEditor::idle();
  CTemplateEffect* effect = getTemplateEffect();
  for (int k = 0; k < 4; ++k)
    if (decibelMeters[k]) decibelMeters[k]->setValue(effect->getExtraMeterValue(Effect::kFirstMeterId + k));
  for (int k = 0; k < 4; ++k)
    if (overLamps[k]) overLamps[k]->setValue(effect->getExtraMeterValue(Effect::kInputOverLeft + k));
  if (gainReductionMeter) gainReductionMeter->setValue(effect->getExtraMeterValue(Effect::kGainReduction));
  // The VU meters show the output pair: the offset 2 skips the two input readings, as in the order
  // of kLevelMeters. Unlike the level meters they need the position from vuValue(), not the
  // reading itself.
  for (int k = 0; k < 2; ++k)
    if (vuMeters[k]) vuMeters[k]->setValue(vuValue(effect->getMeterValue(Effect::kFirstMeterId + 2 + k)));
}

void CBrelk_Vessary_Editor::valueChanged(CControl* control) {
  CTemplateEditor::valueChanged(control);
  if (!control) return;
  const long tag = control->getTag();
  // Both ranges rely on the numeric order of the tags. kSubMenuLastTag itself is excluded, and
  // every tag from kSaveMenuTag to kPreviousTag counts as a preset tag, so a new control for
  // anything else needs a number outside them.
  const bool presetTag = (tag >= kSubMenuFirstTag && tag <= kSubMenuLastTag - 1) || tag == kResetTag ||
                         (tag >= kSaveMenuTag && tag <= kPreviousTag);
  // Other tags skip presetCommands() and go straight to the text update. For a preset tag, a false
  // result leaves the preset name as it is.
  if (presetTag && !presetCommands(control, kPresetTags)) return;
  updateStatusTexts();
}

void CBrelk_Vessary_Editor::updateStatusTexts() {
  // Calls that come before open() has created the text, or after close(), do nothing.
  if (!frame || !presetNameText) return;
  char name[TemplateProgram::kNameSize];
  getTemplateEffect()->getProgramName(name);
  presetNameText->setText(name);
}
