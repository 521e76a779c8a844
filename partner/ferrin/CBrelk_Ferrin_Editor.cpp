/*
 * Builds the editor's views from constant layout tables and keeps them in step with the effect.
 * Opening creates the controls, gives each parameter control the effect's present value and
 * registers it under its parameter index for later updates. A model has two views, a button that
 * is a parameter control and a menu with a tag of its own, so changes from either side are mapped
 * between parameter, model and tag. The idle call polls the effect's meters for the needle and the
 * LEDs. Closing drops the view pointers, and the other methods test for null or for an open editor
 * before they use them.
 */
#include "CBrelk_Ferrin_Editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CAboutScreen.h"
#include "CBitmap.h"
#include "CBrelkAnimKnob.h"
#include "CBrelk_Ferrin_Effect.h"
#include "CButtonMenu.h"
#include "CColor.h"
#include "CFontDesc.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "CMultiButton.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CViewContainer.h"
#include "CVuMeter.h"

using namespace ferrin;

namespace {

// A strip stacks its frames vertically, and one frame's height is the bitmap's height divided by
// its count, so these counts must agree with the pictures.
constexpr long kKnobFrames = 101;
constexpr long kSwitchFrames = 2;
constexpr long kModelFrames = 3;
constexpr long kNeedleFrames = 151;
constexpr long kMeterLeds = 11;
constexpr float kMeterFall = 0.08f;
// The LED meters show log10(level) + 0.95: full scale lights all but the
// top LED's last twentieth.
constexpr float kMeterOffset = 0.95f;
// Keeps log10 away from zero: a silent meter gives -24 + 0.95 = -23.05, far below the bottom,
// instead of minus infinity.
constexpr float kQuietestLevel = 1e-24f;
constexpr int kColumn = 115;

const CColor kCaptionColour{160, 160, 160, 255};
const CColor kNameColour{126, 147, 158, 255};
const CColor kVersionColour{127, 127, 127, 255};
const char kVersion[] = "5.1r3 (08/2015)";

struct KnobRow {
  VstInt32 parameter;
  CCoord x, y;
};
// The order matters: open places the first two rows before the switches and the other five after
// them, so the row position also fixes the order of the views.
constexpr KnobRow kKnobs[] = {
    {kGain, 147, 79},       {kCeiling, 487, 79},          {kLows, 86, 336},
    {kHighs, 86 + kColumn, 336}, {kReelSpeed, 86 + 2 * kColumn, 336}, {kSaturation, 86 + 3 * kColumn, 336},
    {kTapeColor, 86 + 4 * kColumn, 336},
};

struct SwitchRow {
  VstInt32 parameter;
  CCoord x, y;
};
// The x values follow the same 115-pixel columns from 72: 187, 417 and 532 are columns 1, 3 and 4.
// Column 2, the reel speed, has no section switch.
constexpr SwitchRow kSectionSwitches[] = {
    {kLowsOn, 72, 305}, {kHighsOn, 187, 305}, {kSaturationOn, 417, 305}, {kTapeColorOn, 532, 305}};

struct CaptionRow {
  const char* text;
  CCoord left, top, right, bottom;
};
constexpr CaptionRow kCaptions[7] = {
    {"GAIN", 143, 162, 229, 179},
    {"CEILING", 483, 162, 569, 179},
    {"LOWS", 81, 421, 168, 439},
    {"HIGHS", 81 + kColumn, 421, 168 + kColumn, 439},
    {"REEL SPEED", 81 + 2 * kColumn, 421, 168 + 2 * kColumn, 439},
    {"SATURATION", 81 + 3 * kColumn, 421, 168 + 3 * kColumn, 439},
    {"TAPE COLOR", 81 + 4 * kColumn, 421, 168 + 4 * kColumn, 439},
};

// The four models: the column they sit in (the parameter is 14 + column,
// the menu's tag 20 + column), the button's film strip and the menu's
// entries in model order.
struct ModelRow {
  // Columns are 0, 1, 3 and 4, so a model's number and its column differ from the third row on.
  int column;
  const char* strip;
  const char* entries[3];
};
constexpr ModelRow kModelRows[CBrelk_Ferrin_Editor::kModels] = {
    {0, "low_type_2.png", {"Body", "Warm", "Lush"}},
    {1, "hi_type_1.png", {"Detail", "Focus", "Brilliance"}},
    {3, "character_type.png", {"Tube", "Tape", "Tube-Tape"}},
    {4, "compress_type.png", {"Natural", "Vintage", "Modern"}},
};
// This works because the model parameters and the menu tags are both spaced by column. Model 2
// sits in column 3, so its parameter is kLowsModel + 3 and its menu tag 20 + 3 = 23, which is
// kSaturationMenuTag.
constexpr VstInt32 modelParameter(int model) { return kLowsModel + kModelRows[model].column; }
constexpr long modelMenuTag(int model) { return CBrelk_Ferrin_Editor::kLowsMenuTag + kModelRows[model].column; }

// The position in this table is also the meter's offset from kFirstMeterId: the left pair shows
// the input peaks, the right pair the output peaks.
constexpr CCoord kMeterX[4] = {75, 88, 614, 627};
constexpr CCoord kMeterY = 84;

const CRect kAboutArea(57, 244, 303, 271);
const CRect kNameRect(249, 10, 439, 29);
const CRect kVersionRect(15, 10, 170, 26);
const CRect kSaveMenuRect(168, 10, 237, 29);
const CRect kPresetMenuRect(249, 10, 439, 28);
const CPoint kResetAt(471, 10), kPreviousAt(441, 11), kNextAt(450, 11), kNeedleAt(290, 58), kPowerAt(558, 195),
    kBoostAt(313, 209);

// A control's rectangle at a point: its bitmap's width and one frame's height.
CRect frameAt(const CPoint& at, CBitmap* bitmap, long frames) {
  return CRect(at.x, at.y, at.x + bitmap->getWidth(), at.y + bitmap->getHeight() / frames);
}

}  // namespace

// Filled by position, with next ahead of previous; swapping two entries would swap what the
// buttons do.
const CTemplateEditor::PresetTags CBrelk_Ferrin_Editor::kPresetTags = {kResetTag, kSaveTag, kPresetTag, kNextTag,
                                                                       kPreviousTag};
// A reduction level of 0 puts the needle at 0.6531, a level of 0.2 at 0.6531 - 0.1337 = 0.5194,
// and a level of 1 at -0.0152, just under the bottom of the range.
const float CBrelk_Ferrin_Editor::kNeedleRest = 0.6531305526f;
const float CBrelk_Ferrin_Editor::kNeedleTravel = 0.6683439176f;

CBrelk_Ferrin_Editor::CBrelk_Ferrin_Editor(CTemplateEffect* effect) : CTemplateEditor(effect) {
  // The strips are loaded here in model order and belong to the editor, so they are there each
  // time the window opens.
  for (int k = 0; k < kModels; ++k) modelStrips[k] = BitmapHandle(kModelRows[k].strip);
}

CBrelk_Ferrin_Editor::~CBrelk_Ferrin_Editor() = default;

// Gives null for an index out of range. The downcast holds because open puts CVuMeter objects into
// these slots.
CVuMeter* CBrelk_Ferrin_Editor::getLevelMeter(int k) const {
  return k >= 0 && k < kMeters ? static_cast<CVuMeter*>(levelMeters[k]) : nullptr;
}

// The base opens first, before the views are added to viewContainer. Views added later lie above
// earlier ones, so the order of the blocks below is also the drawing order.
bool CBrelk_Ferrin_Editor::open(void* parentWindow) {
  CTemplateEditor::open(parentWindow);
  CTemplateEffect* effect = getTemplateEffect();
  // For controls whose tag is a parameter. The value the parameter has at opening also becomes the
  // control's default, and the entry in parameterControls ties the control to its index. Reset,
  // needle, menus and meters have no parameter and are added directly.
  auto place = [&](CControl* control, VstInt32 parameter) {
    const float value = effect->getParameter(parameter);
    control->setValue(value);
    control->setDefaultValue(value);
    parameterControls[(size_t)parameter] = control;
    controlShown[(size_t)parameter] = true;
    viewContainer->addView(control);
  };
  const CCoord knobFrame = knobStrip->getHeight() / kKnobFrames;

  for (int k = 0; k < 2; ++k) {
    const KnobRow& row = kKnobs[k];
    place(new CBrelkAnimKnob(frameAt(CPoint(row.x, row.y), knobStrip, kKnobFrames), this, row.parameter, kKnobFrames,
                             knobFrame, knobStrip),
          row.parameter);
  }
  place(new COnOffButton(frameAt(kPowerAt, powerStrip, kSwitchFrames), this, kPower, powerStrip), kPower);
  for (const SwitchRow& row : kSectionSwitches)
    place(new COnOffButton(frameAt(CPoint(row.x, row.y), sectionStrip, kSwitchFrames), this, row.parameter,
                           sectionStrip),
          row.parameter);
  for (int k = 2; k < 7; ++k) {
    const KnobRow& row = kKnobs[k];
    place(new CBrelkAnimKnob(frameAt(CPoint(row.x, row.y), knobStrip, kKnobFrames), this, row.parameter, kKnobFrames,
                             knobFrame, knobStrip),
          row.parameter);
  }
  place(new COnOffButton(frameAt(kBoostAt, boostStrip, kSwitchFrames), this, kBoost, boostStrip), kBoost);

  CKickButton* reset = new CKickButton(frameAt(kResetAt, resetStrip, kSwitchFrames), this, kResetTag, resetStrip);
  reset->setValue(0.f);
  viewContainer->addView(reset);

  needle = new CMovieBitmap(frameAt(kNeedleAt, needleStrip, kNeedleFrames), this, kNeedleTag, kNeedleFrames,
                            needleStrip->getHeight() / kNeedleFrames, needleStrip);
  needle->setValue(0.f);
  viewContainer->addView(needle);

  const BitmapHandle aboutPicture("aboutpanel.png");
  viewContainer->addView(new CAboutScreen(kAboutArea, this, kAboutTag, aboutPicture,
                                          CRect(0, 0, aboutPicture->getWidth(), aboutPicture->getHeight())));

  for (int k = 0; k < 7; ++k) {
    const CaptionRow& row = kCaptions[k];
    captions[k] = new CStaticText(CRect(row.left, row.top, row.right, row.bottom), labelPlate);
    captions[k]->setFont(kNormalFontVerySmall);
    captions[k]->setFontColor(kCaptionColour);
    captions[k]->setText(row.text);
    viewContainer->addView(captions[k]);
  }

  // Every model button's frames are as tall as the Lows-Model strip's.
  const CCoord modelFrame = modelStrips[0]->getHeight() / kModelFrames;
  // The button takes 56 pixels and its menu starts where it ends: in column 3 the button spans 435
  // to 491 and the menu 491 to 506.
  for (int k = 0; k < kModels; ++k) {
    const CCoord x = 90 + kColumn * kModelRows[k].column;
    modelButtons[k] = new CMultiButton(CRect(x, 294, x + 56, 311), this, modelParameter(k), kModelFrames, modelFrame,
                                       modelStrips[k]);
    place(modelButtons[k], modelParameter(k));
  }
  for (int k = 0; k < kModels; ++k) {
    const CCoord x = 146 + kColumn * kModelRows[k].column;
    modelMenus[k] = new CButtonMenu(CRect(x, 294, x + 15, 310), this, modelMenuTag(k), nullptr, nullptr, kMenuStyle);
    // The entries must be in the menu before showModel runs, as it selects one of them and reads
    // the selection back to set the button.
    for (const char* entry : kModelRows[k].entries) modelMenus[k]->addEntry(entry);
    viewContainer->addView(modelMenus[k]);
    showModel(k, effect->getParameter(modelParameter(k)));
  }

  for (int k = 0; k < kMeters; ++k) {
    CVuMeter* meter = new CVuMeter(CRect(kMeterX[k], kMeterY, kMeterX[k] + meterOn->getWidth(),
                                         kMeterY + meterOn->getHeight()),
                                   meterOn, meterOff, kMeterLeds, kVertical);
    meter->setValue(0.f);
    meter->setDecreaseStepValue(kMeterFall);
    levelMeters[k] = meter;
    viewContainer->addView(meter);
  }

  nameText = new CStaticText(kNameRect);
  nameText->setFont(kNormalFontSmall);
  nameText->setFontColor(kNameColour);
  nameText->setTransparency(true);
  viewContainer->addView(nameText);

  versionText = new CStaticText(kVersionRect);
  versionText->setFont(kNormalFontSmall);
  versionText->setHoriAlign(kLeftText);
  versionText->setFontColor(kVersionColour);
  versionText->setTransparency(true);
  char version[64];
  // The text takes 27 characters and the terminator; a longer kVersion would be cut at 63
  // characters.
  std::snprintf(version, sizeof version, "Version %s AAX", kVersion);
  versionText->setText(version);
  viewContainer->addView(versionText);

  saveMenu = new CButtonMenu(kSaveMenuRect, this, kSaveTag, nullptr, nullptr, kMenuStyle);
  addSaveEntries(saveMenu);
  viewContainer->addView(saveMenu);
  presetMenu = new CButtonMenu(kPresetMenuRect, this, kPresetTag, nullptr, nullptr, kMenuStyle);
  viewContainer->addView(presetMenu);
  CKickButton* previous =
      new CKickButton(frameAt(kPreviousAt, previousStrip, kSwitchFrames), this, kPreviousTag, previousStrip);
  previous->setValue(0.f);
  viewContainer->addView(previous);
  CKickButton* next = new CKickButton(frameAt(kNextAt, nextStrip, kSwitchFrames), this, kNextTag, nextStrip);
  next->setValue(0.f);
  viewContainer->addView(next);

  // Comes last, when the controls are in the container and the pointers are set, so
  // updateStatusTexts can write to nameText from here on.
  finishOpen();
  return true;
}

// These pointers do not own the views, which belong to the container. They are cleared before the
// base closes, so that a late call to showModel or updateStatusTexts finds null rather than a
// destroyed view.
void CBrelk_Ferrin_Editor::close() {
  std::fill(std::begin(modelButtons), std::end(modelButtons), nullptr);
  std::fill(std::begin(modelMenus), std::end(modelMenus), nullptr);
  std::fill(std::begin(captions), std::end(captions), nullptr);
  needle = nullptr;
  nameText = versionText = nullptr;
  CTemplateEditor::close();
}

void CBrelk_Ferrin_Editor::idle() {
  if (!getFrame() || !isEditorOpen()) return;
  CTemplateEditor::idle();
  CTemplateEffect* effect = getTemplateEffect();
  if (needle)
    needle->setValue(kNeedleRest - kNeedleTravel * effect->getExtraMeterValue(CBrelk_Ferrin_Effect::kReductionMeterId));
  for (int k = 0; k < kMeters; ++k) {
    if (!levelMeters[k]) continue;
    const float level = effect->getMeterValue(CBrelk_Ferrin_Effect::kFirstMeterId + k);
    // A level of 1 gives 0.95, 0.5 gives -0.30 + 0.95 = 0.65, and 0.1 gives -0.05, already below
    // the lowest LED.
    levelMeters[k]->setValue(std::log10(std::max(level, kQuietestLevel)) + kMeterOffset);
  }
}

// Gives -1 for a parameter that selects no model; that includes kLowsModel + 2, since no row has
// column 2.
int CBrelk_Ferrin_Editor::modelOfParameter(VstInt32 index) const {
  for (int k = 0; k < kModels; ++k)
    if (modelParameter(k) == index) return k;
  return -1;
}

// The same search over menu tags: 23 gives model 2, while 22 and the preset tags give -1.
int CBrelk_Ferrin_Editor::modelOfMenuTag(long tag) const {
  for (int k = 0; k < kModels; ++k)
    if (modelMenuTag(k) == tag) return k;
  return -1;
}

// Selects the menu entry first and derives the button from it, so the two views agree: 0, 0.5 and
// 1 select entries 0, 1 and 2, and the button gets 0, 0.5 and 1 back. The model must be 0 to 3; it
// is not checked here.
void CBrelk_Ferrin_Editor::showModel(int model, float normalized) {
  if (!modelMenus[model]) return;
  modelMenus[model]->setValue(std::trunc(2.f * normalized));
  if (modelButtons[model]) modelButtons[model]->setValue(modelMenus[model]->getCurrent() * 0.5f);
}

// A model's menu is not in parameterControls, so it is brought up to date here. With the editor
// closed there are no views to change and the call ends after the base.
void CBrelk_Ferrin_Editor::setParameter(VstInt32 index, float value) {
  CTemplateEditor::setParameter(index, value);
  if (!getFrame() || !isEditorOpen()) return;
  const int model = modelOfParameter(index);
  if (model >= 0) showModel(model, value);
}

void CBrelk_Ferrin_Editor::valueChanged(CControl* control) {
  CTemplateEditor::valueChanged(control);
  // A false result ends the call here, with neither a model change nor new status texts.
  if (!presetCommands(control, kPresetTags)) return;
  const int model = control ? modelOfMenuTag(control->getTag()) : -1;
  if (model >= 0) {
    // The menu's tag is no parameter index, so the choice is translated: entry 2 of model 3
    // becomes 1.0 for kTapeColorModel. The button is set directly, then setParameterAutomated
    // passes the value to the effect and the host.
    const float chosen = static_cast<float>(modelMenus[model]->getCurrent());
    if (modelButtons[model]) modelButtons[model]->setValue(chosen * 0.5f);
    getTemplateEffect()->setParameterAutomated(modelParameter(model), chosen * 0.5f);
  }
  updateStatusTexts();
}

void CBrelk_Ferrin_Editor::updateStatusTexts() {
  // nameText is null before open creates it and again after close.
  if (!getFrame() || !nameText) return;
  char name[TemplateProgram::kNameSize];
  getTemplateEffect()->getProgramName(name);
  nameText->setText(name);
}
