/*
 * Builds the plug-in window and keeps its controls in step with the effect. open creates the views
 * and files the parameter controls by tag in parameterControls. Afterwards a host change comes in
 * through setParameter, a user's action through valueChanged, and the meters and needle are polled
 * in idle. The model menus carry tags of their own, so this class links menu, picture and
 * parameter itself. updateStatusTexts redraws whatever depends on the effect's state and takes two
 * controls in or out of the container. close clears the view pointers, and the null pointers are
 * what the other methods test.
 */
#include "CBrelk_Ferrin2_Editor.h"

#include <cmath>

#include "CAboutScreen.h"
#include "CBitmap.h"
#include "CBrelkAnimKnob.h"
#include "CBrelk_Ferrin2_Effect.h"
#include "CButtonMenu.h"
#include "CColor.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "CMultiButton.h"
#include "COnOffButton.h"
#include "CStaticText.h"
#include "CVerticalSwitch.h"
#include "CViewContainer.h"
#include "CVuMeter.h"

using namespace ferrin2;

const CTemplateEditor::PresetTags CBrelk_Ferrin2_Editor::kPresetTags = {kResetTag, kSaveTag, kPresetTag, kNextTag,
                                                                        kPreviousTag};
// The position in this list is shared: the menu tags, the entries, modelStrips and kModelOffsets
// follow the same order, so a model added or moved in one has to be moved in all of them.
const VstInt32 CBrelk_Ferrin2_Editor::kModelParameters[kModelMenus] = {kLowsModel, kHighsModel, kSaturationModel,
                                                                       kTapeColorModel};
const long CBrelk_Ferrin2_Editor::kModelMenuTags[kModelMenus] = {kLowsMenuTag, kHighsMenuTag, kSaturationMenuTag,
                                                                 kTapeColorMenuTag};
// The column is the menu index and stands for the parameter values 0, 0.5 and 1, so reordering the
// entries changes which sound a name selects.
const char* const CBrelk_Ferrin2_Editor::kModelEntries[kModelMenus][3] = {{"Body", "Warm", "Lush"},
                                                                          {"Detail", "Focus", "Brilliance"},
                                                                          {"Tube", "Tape", "Tube-Tape"},
                                                                          {"Natural", "Vintage", "Modern"}};
const char* const CBrelk_Ferrin2_Editor::kVersionText = "Version 5.1r3 (08/2015) AAX";
const char* const CBrelk_Ferrin2_Editor::kSpeed6Background = "bmp10001.png";

namespace {

constexpr long kKnobFrames = 101;
constexpr long kSelectorPositions = 10;
constexpr long kModelFrames = 3;
constexpr long kNeedleFrames = 151;
constexpr long kMeterLeds = 11;
constexpr float kMeterFallStep = 0.08f;
constexpr long kModelMenuStyle = 1024;
// Knobs and captions of the lower row stand this far apart. The model offsets are 0, 1, 3 and 4 of
// these steps; the reel-speed column in between has no model menu.
constexpr CCoord kRowStep = 115;
// Model pictures and menus, moved right from the Lows position.
const CCoord kModelOffsets[CBrelk_Ferrin2_Editor::kModelMenus] = {0, 115, 345, 460};
const CColor kCaptionGrey{160, 160, 160, 255};
const CColor kNameColour{126, 147, 158, 255};
const CColor kVersionGrey{127, 127, 127, 255};
const char* const kRowCaptions[5] = {"LOWS", "HIGHS", "REEL SPEED", "SATURATION", "TAPE COLOR"};
const CPoint kMeterPositions[CTemplateEditor::kMeters] = {{176, 84}, {189, 84}, {715, 84}, {728, 84}};
const CPoint kSwitchPositions[4] = {{173, 305}, {288, 305}, {518, 305}, {633, 305}};
const VstInt32 kSwitchParameters[4] = {kLowsOn, kHighsOn, kSaturationOn, kTapeColorOn};

// One frame of a strip at left, top.
CRect frameAt(CCoord left, CCoord top, CBitmap* strip, long frames) {
  // The frames lie one below the other in the strip, so a strip 200 high with 2 frames gives a
  // rectangle 100 high. A count of zero or less is taken as one frame and avoids the division by
  // zero.
  return CRect(left, top, left + strip->getWidth(), top + strip->getHeight() / (frames > 0 ? frames : 1));
}

// Truncates: 0.49 gives 0, 0.5 to just under 1 gives 1, and 1 gives 2. The clamp keeps the result
// an index of the three entries for values out of range.
int modelStep(float value) {
  const int step = (int)(value * 2.f);
  return step < 0 ? 0 : (step > 2 ? 2 : step);
}

}  // namespace

CBrelk_Ferrin2_Editor::CBrelk_Ferrin2_Editor(CTemplateEffect* effect) : CTemplateEditor(effect) {}

// close must run here if the window is still up, because it releases the controls that are outside
// the container. In a destructor the call reaches this class's own close.
CBrelk_Ferrin2_Editor::~CBrelk_Ferrin2_Editor() {
  if (frame) close();
}

CStaticText* CBrelk_Ferrin2_Editor::addText(const CRect& r, const char* text, const CColor& colour, bool leftAligned) {
  CStaticText* t = new CStaticText(r);
  t->setTransparency(true);
  t->setFontColor(colour);
  if (leftAligned) t->setHoriAlign(kLeftText);
  t->setText(text);
  viewContainer->addView(t);
  return t;
}

bool CBrelk_Ferrin2_Editor::open(void* parentWindow) {
  // The base open goes first: the views below are added to viewContainer, which this method uses
  // but does not create.
  CTemplateEditor::open(parentWindow);
  CTemplateEffect* effect = getTemplateEffect();
  // Gives a parameter's control its present value, which also becomes its default, and files it
  // under its tag. The tag must therefore be a parameter index. With add false the control stays
  // out of the container and parameterControls holds the pointer to it.
  auto place = [&](CControl* control, VstInt32 tag, bool add = true) {
    const float value = effect->getParameter(tag);
    control->setValue(value);
    control->setDefaultValue(value);
    parameterControls[(size_t)tag] = control;
    if (tag <= kTapeColor) controlShown[(size_t)tag] = true;
    if (add) viewContainer->addView(control);
  };
  auto knob = [&](VstInt32 tag, CCoord left, CCoord top, CBitmap* strip) {
    const CRect r = frameAt(left, top, strip, kKnobFrames);
    place(new CBrelkAnimKnob(r, this, tag, kKnobFrames, r.getHeight(), strip), tag);
  };
  auto onOff = [&](VstInt32 tag, CCoord left, CCoord top, CBitmap* strip) {
    place(new COnOffButton(frameAt(left, top, strip, 2), this, tag, strip), tag);
  };

  onOff(kPower, 170, 196, powerStrip);
  knob(kGain, 248, 79, knobStrip);
  knob(kCeiling, 588, 79, knobStrip);
  onOff(kBoost, 414, 209, clipperStrip);
  for (int i = 0; i < 4; ++i) onOff(kSwitchParameters[i], kSwitchPositions[i].x, kSwitchPositions[i].y, ledStrip);
  // The tag doubles as the column number, so the parameters from kLows to kTapeColor must stay
  // consecutive and in panel order. The one at kLows + 2 lands at 187 + 2 * 115 = 417.
  for (VstInt32 tag = kLows; tag <= kTapeColor; ++tag) knob(tag, 187 + kRowStep * (tag - kLows), 336, knobStrip);
  {
    // Added to the editor by updateStatusTexts, below the highest reel speed.
    const CRect r = frameAt(709, 206, smallKnobStrip, kKnobFrames);
    place(new CBrelkAnimKnob(r, this, kWowFlutter, kKnobFrames, r.getHeight(), smallKnobStrip), kWowFlutter, false);
  }

  viewContainer->addView(new CKickButton(frameAt(572, 10, resetStrip, 2), this, kResetTag, resetStrip));
  {
    const CRect r = frameAt(9, 60, selectorStrip, kSelectorPositions);
    CVerticalSwitch* selector =
        new CVerticalSwitch(r, this, kModels, kSelectorPositions, r.getHeight(), kSelectorPositions, selectorStrip);
    selector->setTransparency(true);
    // Held back like the small knob; updateStatusTexts adds it if the reel speed allows.
    place(selector, kModels, false);
  }
  needle = new CMovieBitmap(frameAt(391, 58, needleStrip, kNeedleFrames), this, kNeedleTag, kNeedleFrames,
                            needleStrip->getHeight() / kNeedleFrames, needleStrip);
  viewContainer->addView(needle);
  const BitmapHandle aboutPanel("aboutpanel.png");
  viewContainer->addView(new CAboutScreen(CRect(156, 244, 419, 271), this, kAboutTag, aboutPanel,
                                          CRect(0, 0, aboutPanel->getWidth(), aboutPanel->getHeight())));

  gainText = addText(CRect(244, 165, 330, 180), "GAIN", kCaptionGrey);
  ceilingText = addText(CRect(584, 165, 670, 180), "CEILING", kCaptionGrey);
  for (int i = 0; i < 5; ++i)
    addText(CRect(182 + kRowStep * i, 422, 269 + kRowStep * i, 439), kRowCaptions[i], kCaptionGrey);

  for (int p = 0; p < kModelMenus; ++p) {
    const CCoord dx = kModelOffsets[p];
    CBitmap* strip = modelStrips[p];
    modelButtons[p] = new CMultiButton(CRect(191 + dx, 294, 247 + dx, 311), this, kModelParameters[p], kModelFrames,
                                       strip->getHeight() / kModelFrames, strip);
    place(modelButtons[p], kModelParameters[p]);
    // The menu's tag is no parameter index, so the menu goes to the container directly and not
    // through place; valueChanged translates its choice.
    modelMenus[p] = new CButtonMenu(CRect(247 + dx, 294, 262 + dx, 310), this, kModelMenuTags[p], nullptr, nullptr,
                                    kModelMenuStyle);
    for (const char* entry : kModelEntries[p]) modelMenus[p]->addEntry(entry);
    viewContainer->addView(modelMenus[p]);
    // Comes after the entries are in, since showModel selects one of them and reads the selection
    // back for the picture.
    showModel(p, effect->getParameter(kModelParameters[p]));
  }

  for (int i = 0; i < kMeters; ++i) {
    const CCoord x = kMeterPositions[i].x, y = kMeterPositions[i].y;
    vuMeters[i] = new CVuMeter(CRect(x, y, x + meterOn->getWidth(), y + meterOn->getHeight()), meterOn, meterOff,
                               kMeterLeds, kVertical);
    vuMeters[i]->setDecreaseStepValue(kMeterFallStep);
    levelMeters[i] = vuMeters[i];
    viewContainer->addView(vuMeters[i]);
  }
  // Starts empty; updateStatusTexts writes the program name. The preset menu is added later over
  // nearly the same area.
  nameText = addText(CRect(346, 10, 541, 29), "", kNameColour);
  addText(CRect(15, 10, 170, 26), kVersionText, kVersionGrey, true);

  saveMenu = new CButtonMenu(CRect(269, 10, 338, 29), this, kSaveTag, nullptr, nullptr, kMenuStyle);
  addSaveEntries(saveMenu);
  viewContainer->addView(saveMenu);
  presetMenu = new CButtonMenu(CRect(350, 10, 541, 28), this, kPresetTag, nullptr, nullptr, kMenuStyle);
  viewContainer->addView(presetMenu);
  viewContainer->addView(new CKickButton(frameAt(542, 11, previousStrip, 2), this, kPreviousTag, previousStrip));
  viewContainer->addView(new CKickButton(frameAt(551, 11, nextStrip, 2), this, kNextTag, nextStrip));
  finishOpen();
  return true;
}

// The order matters. Controls outside the container are released while it can still be asked for
// its children, then the pointers are cleared, and the base class takes the window down last.
void CBrelk_Ferrin2_Editor::close() {
  // The selector and the small knob may be out of the container; they are
  // the editor's then.
  if (frame && viewContainer)
    for (VstInt32 tag : {kModels, kWowFlutter}) {
      CControl* c = parameterControls[(size_t)tag];
      // A child goes with its container, so forgetting it here as well would release it twice.
      if (c && !viewContainer->isChild(c)) c->forget();
    }
  for (int p = 0; p < kModelMenus; ++p) modelMenus[p] = nullptr, modelButtons[p] = nullptr;
  for (CVuMeter*& m : vuMeters) m = nullptr;
  gainText = ceilingText = nameText = nullptr;
  needle = nullptr;
  CTemplateEditor::close();
}

// The picture takes its value from the menu's index and not from the parameter, so both show the
// same step: 0.6 selects entry 1 and sets the picture to 0.5. With the window closed there is no
// menu and nothing happens.
void CBrelk_Ferrin2_Editor::showModel(int position, float value) {
  if (!modelMenus[position]) return;
  modelMenus[position]->setCurrent(modelStep(value));
  modelButtons[position]->setValue((float)modelMenus[position]->getCurrent() * 0.5f);
}

void CBrelk_Ferrin2_Editor::setParameter(VstInt32 index, float value) {
  CTemplateEditor::setParameter(index, value);
  if (!isEditorOpen()) return;
  for (int p = 0; p < kModelMenus; ++p)
    if (kModelParameters[p] == index) showModel(p, value);
}

void CBrelk_Ferrin2_Editor::idle() {
  if (!isEditorOpen()) return;
  CTemplateEditor::idle();
  CTemplateEffect* effect = getTemplateEffect();
  if (needle) {
    // The needle moves against the reduction. None leaves it at about 0.653, a reduction of 0.5
    // gives 0.653 - 0.668 * 0.5 = 0.319, and a full 1 gives about -0.015, which the clamp below
    // turns into 0.
    static const float kRest = (float)std::pow(10.0, -3.7 / 20.0), kScale = (float)std::pow(10.0, -3.5 / 20.0);
    // Full reduction would swing it a little past its stop.
    const float v = kRest - kScale * effect->getExtraMeterValue(CBrelk_Ferrin2_Effect::kGainReductionMeterId);
    needle->setValue(v > 0.f ? (v < 1.f ? v : 1.f) : 0.f);
  }
  // Adding 0.95 to the logarithm puts level 1 at 0.95 and level 0.5 at about 0.65; below about
  // 0.112 the value is negative.
  for (int i = 0; i < kMeters; ++i)
    if (vuMeters[i])
      vuMeters[i]->setValue((float)std::log10(effect->getMeterValue(effect->getProduct().firstMeterId + i)) + 0.95f);
}

void CBrelk_Ferrin2_Editor::valueChanged(CControl* control) {
  CTemplateEditor::valueChanged(control);
  // A false result ends the handling here, before the model menus and the status texts.
  if (!presetCommands(control, kPresetTags)) return;
  if (control) {
    for (int p = 0; p < kModelMenus; ++p)
      if (control == modelMenus[p]) {
        // The reverse of modelStep: entry 1 becomes 0.5 and entry 2 becomes 1.
        // setParameterAutomated passes the change to the host too, so it can be recorded.
        const float value = (float)modelMenus[p]->getCurrent() * 0.5f;
        modelButtons[p]->setValue(value);
        getTemplateEffect()->setParameterAutomated(kModelParameters[p], value);
      }
  }
  updateStatusTexts();
}

void CBrelk_Ferrin2_Editor::updateStatusTexts() {
  if (!viewContainer) return;
  CTemplateEffect* effect = getTemplateEffect();
  if (nameText) {
    char name[TemplateProgram::kNameSize];
    effect->getProgramName(name);
    nameText->setText(name);
  }
  const bool boost = effect->getParameter(kBoost) >= 0.5f;
  if (gainText) gainText->setText(boost ? "GAIN BOOST" : "BYPASSED");
  if (ceilingText) ceilingText->setText(boost ? "OUT CEILING" : "OUTPUT");
  // The exact comparison agrees with the effect's reelIndex, which truncates and so reaches its
  // last index only at 1.
  const bool topSpeed = effect->getParameter(kReelSpeed) == 1.f;
  viewContainer->setBackground(topSpeed ? speed6Background : backgroundBitmap);
  // Removing with false keeps the control alive for its return. The isChild tests make repeated
  // calls harmless, as a control is neither added nor removed twice.
  for (VstInt32 tag : {kModels, kWowFlutter}) {
    CControl* c = parameterControls[(size_t)tag];
    if (!c) continue;
    if (topSpeed && viewContainer->isChild(c))
      viewContainer->removeView(c, false);
    else if (!topSpeed && !viewContainer->isChild(c))
      viewContainer->addView(c);
    controlShown[(size_t)tag] = !topSpeed;
  }
  // The background may have changed, so the whole frame is redrawn.
  if (frame) frame->setDirty(true);
}
