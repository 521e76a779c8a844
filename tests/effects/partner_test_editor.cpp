/*
 * Builds the partner test effect's controls in the base's view container and keeps them in step
 * with the effect. The bitmaps belong to the editor object and last as long as it does, while the
 * views are made anew by each open and their pointers dropped by close. Between the two, a
 * control's change arrives in valueChanged, which hands it to the base and then to the preset
 * commands, and idle carries the effect's output peaks to the meters.
 */
#include "partner_test_editor.h"

#include <cmath>

#include "CBitmap.h"
#include "CBrelkAnimKnob.h"
#include "CBrelkVerticalSlider.h"
#include "CButtonMenu.h"
#include "CColor.h"
#include "CKickButton.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CViewContainer.h"
#include "CVuMeter.h"
#include "partner_test_effect.h"

// Filled by position: reset, save, preset, next, previous. Next comes before previous here, as it
// does in the Tag values.
const CTemplateEditor::PresetTags PartnerTestEditor::kPresetTags = {kResetTag, kSaveTag, kPresetTag, kNextTag,
                                                                    kPreviousTag};
const CRect PartnerTestEditor::kGainKnob(54, 50, 94, 90);
const CRect PartnerTestEditor::kCeilingSlider(120, 30, 140, 120);
const CRect PartnerTestEditor::kPower(10, 10, 40, 30);
const CRect PartnerTestEditor::kReset(200, 40, 240, 56);
const CRect PartnerTestEditor::kSaveMenu(200, 10, 240, 28);
// The same rectangle as kName, so the menu lies over the program name text.
const CRect PartnerTestEditor::kPresetMenu(250, 30, 380, 48);
const CRect PartnerTestEditor::kPrevious(250, 60, 259, 78);
const CRect PartnerTestEditor::kNext(262, 60, 271, 78);
const CRect PartnerTestEditor::kName(250, 30, 380, 48);

// The editor holds the reference that each new bitmap starts with, so closing and reopening the
// window doesn't load them again.
PartnerTestEditor::PartnerTestEditor(CTemplateEffect* effect) : CTemplateEditor(effect) {
  knobStrip = new CBitmap("knob1.png");
  powerStrip = new CBitmap("power_switch.png");
  sliderHandle = new CBitmap("slider_handle.png");
  sliderTrack = new CBitmap("slider_back.png");
  resetStrip = new CBitmap("reset.png");
  previousStrip = new CBitmap("preset_left.png");
  nextStrip = new CBitmap("preset_right.png");
  meterOff = new CBitmap("vu_back.png");
  meterOn = new CBitmap("vu_top.png");
}

// Gives up the editor's own references. Bitmaps are reference counted, so forget is used in place
// of delete.
PartnerTestEditor::~PartnerTestEditor() {
  for (CBitmap* b : {knobStrip, powerStrip, sliderHandle, sliderTrack, resetStrip, previousStrip, nextStrip, meterOff,
                     meterOn})
    b->forget();
}

// The base opens first, because everything below is added to viewContainer. Views added later lie
// above earlier ones, so the order of the addView calls matters where rectangles overlap.
bool PartnerTestEditor::open(void* parentWindow) {
  CTemplateEditor::open(parentWindow);
  CTemplateEffect* effect = getTemplateEffect();
  // Gives a parameter's control the effect's current value both as its value and as its default,
  // so the control's default is the setting found at open, not the one in the parameter table. The
  // tag also indexes parameterControls and controlShown, so it must be the parameter's index.
  auto place = [&](CControl* control, VstInt32 tag) {
    const float value = effect->getParameter(tag);
    control->setValue(value);
    control->setDefaultValue(value);
    parameterControls[(size_t)tag] = control;
    controlShown[(size_t)tag] = true;
    viewContainer->addView(control);
  };

  place(new COnOffButton(kPower, this, PartnerTestEffect::kPower, powerStrip), PartnerTestEffect::kPower);
  const long frames = 31;
  // The height of one frame comes from the strip itself: 31 frames in a strip 1240 high give 40,
  // the height of kGainKnob.
  gainKnob = new CBrelkAnimKnob(kGainKnob, this, PartnerTestEffect::kGain, frames, knobStrip->getHeight() / frames,
                                knobStrip);
  // Green areas of the strip are left undrawn, so the background shows around the knob.
  knobStrip->setTransparentColor(kGreenCColor);
  gainKnob->setTransparency(true);
  place(gainKnob, PartnerTestEffect::kGain);
  // The two position limits are 30 and 110; the lower one stops ten short of the slider's bottom
  // edge at 120.
  ceilingSlider = new CBrelkVerticalSlider(kCeilingSlider, this, PartnerTestEffect::kCeiling, kCeilingSlider.top,
                                           kCeilingSlider.bottom - 10, sliderHandle, sliderTrack);
  place(ceilingSlider, PartnerTestEffect::kCeiling);

  CStaticText* gainText = new CStaticText(CRect(40, 112, 110, 126));
  valueLabels[PartnerTestEffect::kGain] = gainText;
  viewContainer->addView(gainText);

  viewContainer->addView(new CKickButton(kReset, this, kResetTag, resetStrip));
  nameText = new CStaticText(kName);
  nameText->setFontColor(CColor{200, 200, 200, 255});
  viewContainer->addView(nameText);
  saveMenu = new CButtonMenu(kSaveMenu, this, kSaveTag, nullptr, nullptr, kMenuStyle);
  addSaveEntries(saveMenu);
  viewContainer->addView(saveMenu);
  // Added after nameText, which has the same rectangle, so that the menu is the one that receives
  // the clicks.
  presetMenu = new CButtonMenu(kPresetMenu, this, kPresetTag, nullptr, nullptr, kMenuStyle);
  viewContainer->addView(presetMenu);
  viewContainer->addView(new CKickButton(kPrevious, this, kPreviousTag, previousStrip));
  viewContainer->addView(new CKickButton(kNext, this, kNextTag, nextStrip));
  // The meters stand at x 300 and 314, each 9 wide. They take slots 2 and 3 of levelMeters,
  // matching the effect's numbering, where channels 0 and 1 are the inputs and 2 and 3 the
  // outputs.
  for (int c = 0; c < 2; ++c) {
    const CCoord x = 300 + 14 * c;
    outputMeters[c] = new CVuMeter(CRect(x, 100, x + 9, 160), meterOn, meterOff, 11, kVertical);
    outputMeters[c]->setDecreaseStepValue(0.08f);
    levelMeters[2 + c] = outputMeters[c];
    viewContainer->addView(outputMeters[c]);
  }
  finishOpen();
  // The gain's label starts filled in.
  setParameter(PartnerTestEffect::kGain, effect->getParameter(PartnerTestEffect::kGain));
  return true;
}

// The pointers are cleared before the base closes, so that idle and updateStatusTexts, which test
// theirs for null, can't reach a view that is gone.
void PartnerTestEditor::close() {
  gainKnob = nullptr;
  ceilingSlider = nullptr;
  nameText = nullptr;
  outputMeters[0] = outputMeters[1] = nullptr;
  CTemplateEditor::close();
}

// Turns each output peak into a meter position on a logarithmic scale: a reading of 1 gives 0.95,
// 0.5 gives about 0.65, and readings below about 0.11 give a negative value. The values are set
// after the base's idle, so they are the ones that stand.
void PartnerTestEditor::idle() {
  if (!isEditorOpen()) return;
  CTemplateEditor::idle();
  for (int c = 0; c < 2; ++c)
    if (outputMeters[c])
      outputMeters[c]->setValue((float)std::log10(getTemplateEffect()->getMeterValue(PartnerTestEffect::kFirstMeterId + 2 + c)) + 0.95f);
}

// The base sees the change first, whatever the control. The texts are refreshed here only when
// presetCommands returns true for it.
void PartnerTestEditor::valueChanged(CControl* control) {
  CTemplateEditor::valueChanged(control);
  if (!presetCommands(control, kPresetTags)) return;
  updateStatusTexts();
}

// The count goes up before the null test, so calls made while the editor has no name text are
// counted too.
void PartnerTestEditor::updateStatusTexts() {
  ++statusCount;
  if (!nameText) return;
  char name[TemplateProgram::kNameSize];
  getTemplateEffect()->getProgramName(name);
  nameText->setText(name);
}
