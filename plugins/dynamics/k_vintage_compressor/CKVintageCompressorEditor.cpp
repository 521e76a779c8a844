/*
 * Builds the compressor's window from fixed skin coordinates and keeps it in step with the effect.
 * open creates the views in a fixed order, gives them their current values and records them by tag
 * through add and addText. User changes leave through valueChanged as automated parameters, host
 * changes come back through setParameter, and idle polls the meters. The recorded pointers are
 * valid only while the window is open, so close drops them.
 */
#include "CKVintageCompressorEditor.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "CHorizontalRangeSlider.h"
#include "CHorizontalSwitch.h"
#include "CKVintageCompressorEffect.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTarnwellSlider.h"
#include "CVuMeter.h"
#include "KEditorParts.h"

namespace {

using Fx = CKVintageCompressorEffect;

// Left edges of the three compressor panels; the four tops after it are the threshold, ratio,
// attack and release rows within a panel.
const int kBandLeft[Fx::kBands] = {70, 307, 544};
const int kFaderTop[4] = {311, 338, 357, 376};
const int kTextTop[4] = {308, 335, 354, 373};
// In the same order as the parameters from kThreshold on, because open uses one counter for the
// tag, the row and the function.
const CParamDisplay::StringConvert kCompressorTexts[4] = {Fx::formatThreshold, Fx::formatRatio, Fx::formatAttack,
                                                          Fx::formatRelease};

struct SwitchRow {
  VstInt32 tag;
  CRect rect;
  long bitmap;
};

// Meter rows in the order of their getParameter indices 38..47.
struct MeterRow {
  CRect rect;
  long lit, unlit, style;
};
// The position in this table is also the offset from kMeterGain1, so row 3, the first level meter,
// reads index 41. Reordering rows would connect meters to the wrong readings.
const MeterRow kMeterRows[CKVintageCompressorEditor::kMeters] = {
    {CRect(34, 212, 135, 220), 502, 503, kHorizontal},  {CRect(164, 212, 265, 220), 502, 503, kHorizontal},
    {CRect(294, 212, 395, 220), 502, 503, kHorizontal}, {CRect(610, 43, 616, 174), 501, 500, kVertical},
    {CRect(628, 43, 634, 174), 501, 500, kVertical},    {CRect(678, 43, 684, 174), 501, 500, kVertical},
    {CRect(696, 43, 702, 174), 501, 500, kVertical},    {CRect(70, 327, 171, 330), 505, 504, kHorizontal},
    {CRect(307, 327, 408, 330), 505, 504, kHorizontal}, {CRect(544, 327, 645, 330), 505, 504, kHorizontal},
};
// open adds the level meters, gain meters and band meters at their places
// in the skin's order; these are the rows of each group.
const int kGainMeters[3] = {0, 1, 2};
const int kLevelMeters[4] = {3, 4, 5, 6};
const int kBandMeters[3] = {7, 8, 9};

}  // namespace

CKVintageCompressorEditor::CKVintageCompressorEditor(CKVintageCompressorEffect* effect) : CVSTEditor(effect) {}

// An editor deleted while its frame still exists is closed first.
CKVintageCompressorEditor::~CKVintageCompressorEditor() {
  if (frame) close();
}

// The first control added for a parameter becomes its entry in parameterControls; a later one with
// the same tag goes only into the list. The frame must exist by now.
void CKVintageCompressorEditor::add(VstInt32 tag, CControl* control) {
  controls.emplace_back(tag, control);
  if (tag >= 0 && tag < numParams() && !parameterControls[(size_t)tag]) parameterControls[(size_t)tag] = control;
  frame->addView(control);
}

// Texts have their own list, so controlsOf does not return them and setParameter updates them
// separately.
void CKVintageCompressorEditor::addText(VstInt32 tag, CParamDisplay* text) {
  texts.emplace_back(tag, text);
  frame->addView(text);
}

bool CKVintageCompressorEditor::open(void* ptr) {
  CVSTEditor::open(ptr);
  setKnobMode(2);
  // Has to come before the helpers below run, since add, addText and meter all put views into this
  // frame.
  frame = new CFrame(CRect(0, 0, 726, 442), ptr, this);
  frame->setBackground(backgroundBitmap);
  CTarnwellVST* fx = tarnwellEffect;
  // Reads settings and meter levels alike, as getParameter answers for both.
  auto value = [fx](VstInt32 tag) { return fx->getParameter(tag); };
  auto text = [&](VstInt32 tag, const CRect& r, CHoriTxtAlign align, CParamDisplay::StringConvert convert) {
    addText(tag, kedit::makeValueText(r, backgroundBitmap, align, convert, value(tag)));
  };
  auto fader = [&](const kedit::FaderRow& row) {
    add(row.tag, kedit::makeFader(row, this, backgroundBitmap, value(row.tag)));
  };
  auto onOff = [&](const SwitchRow& row) {
    const BitmapHandle bitmap(row.bitmap);
    COnOffButton* button = new COnOffButton(row.rect, this, row.tag, bitmap);
    button->setValue(value(row.tag));
    add(row.tag, button);
  };
  auto meter = [&](int k) {
    const MeterRow& row = kMeterRows[k];
    const BitmapHandle lit(row.lit);
    const BitmapHandle unlit(row.unlit);
    meters[k] = new CVuMeter(row.rect, lit, unlit, 100, row.style);
    meters[k]->setValue(value(Fx::kMeterGain1 + k));
    frame->addView(meters[k]);
  };

  // 1, 2: the crossover and its two frequencies.
  const BitmapHandle first(201);
  const BitmapHandle second(202);
  crossover =
      new CHorizontalRangeSlider(CRect(31, 61, 406, 113), this, Fx::kLowMidFreq, Fx::kHiMidFreq, 31, 398, first,
                                 backgroundBitmap, CPoint(31, 61), kLeft, CHorizontalRangeSlider::kPushUpper, second);
  crossover->setValueOfTag(Fx::kHiMidFreq, value(Fx::kHiMidFreq));
  crossover->setValueOfTag(Fx::kLowMidFreq, value(Fx::kLowMidFreq));
  // The handles' defaults are the values found on opening, not those of the parameter table.
  crossover->setDefaultValueOfTag(Fx::kHiMidFreq, value(Fx::kHiMidFreq));
  crossover->setDefaultValueOfTag(Fx::kLowMidFreq, value(Fx::kLowMidFreq));
  add(Fx::kLowMidFreq, crossover);
  // One slider serves two tags. The second is recorded by hand, because another add would put the
  // same view into the frame twice.
  controls.emplace_back(Fx::kHiMidFreq, crossover);
  parameterControls[Fx::kHiMidFreq] = crossover;
  text(Fx::kLowMidFreq, CRect(152, 35, 197, 46), kCenterText, Fx::formatFrequency);
  text(Fx::kHiMidFreq, CRect(232, 35, 277, 46), kCenterText, Fx::formatFrequency);

  // 3 to 6: the bands.
  const VstInt32 gainTags[Fx::kBands] = {Fx::kLowGain, Fx::kMidGain, Fx::kHiGain};
  const int bandX[Fx::kBands] = {0, 130, 260};
  // The band columns are 130 pixels apart, so the mid text starts at 33 + 130 = 163.
  for (int b = 0; b < Fx::kBands; ++b)
    text(gainTags[b], CRect(33 + bandX[b], 171, 72 + bandX[b], 184), kRightText, Fx::formatBandGain);
  for (int b = 0; b < Fx::kBands; ++b)
    fader({gainTags[b], true, CRect(83 + bandX[b], 152, 136 + bandX[b], 205), 154, 198, 204, 203, CPoint(0, 0), kBottom,
           true});
  // A solo parameter directly follows its band's gain, hence the tag plus 1.
  for (int b = 0; b < Fx::kBands; ++b) onOff({gainTags[b] + 1, CRect(32 + bandX[b], 192, 44 + bandX[b], 204), 135});
  for (int k : kGainMeters) meter(k);

  // 7 to 11: the compressors.
  const int activeLeft[Fx::kBands] = {160, 397, 634};
  const int modeLeft[Fx::kBands] = {90, 327, 564};
  // Each compressor has six consecutive parameters, so band b starts 6 times b after the first.
  // The mode switches, faders and texts below count the same way.
  for (int b = 0; b < Fx::kBands; ++b)
    onOff({Fx::kCp1Active + 6 * b, CRect(activeLeft[b], 284, activeLeft[b] + 12, 296), 134});
  for (int b = 0; b < Fx::kBands; ++b)
    onOff({Fx::kCp1Active + 6 * b + Fx::kMode, CRect(modeLeft[b], 278, modeLeft[b] + 59, 297), 136});
  for (int b = 0; b < Fx::kBands; ++b) {
    const int left = kBandLeft[b];
    // k runs over threshold, ratio, attack and release: band 2 with k = 3 is the release of the
    // third compressor.
    for (int k = 0; k < 4; ++k)
      fader({Fx::kCp1Active + 6 * b + Fx::kThreshold + k, false,
             CRect(left, kFaderTop[k], left + 101, kFaderTop[k] + 8), left, left + 97, 129, 131, CPoint(0, 0), kLeft,
             false});
    for (int k = 0; k < 4; ++k)
      text(Fx::kCp1Active + 6 * b + Fx::kThreshold + k, CRect(left + 112, kTextTop[k], left + 156, kTextTop[k] + 13),
           kRightText, kCompressorTexts[k]);
  }

  // 12: the gains.
  fader({Fx::kInputGain, false, CRect(433, 68, 534, 76), 433, 530, 129, 133, CPoint(0, 0), kLeft, false});
  fader({Fx::kOutputGain, false, CRect(433, 92, 534, 100), 433, 530, 129, 133, CPoint(0, 0), kLeft, false});
  text(Fx::kInputGain, CRect(544, 66, 587, 77), kRightText, Fx::formatLevel);
  text(Fx::kOutputGain, CRect(544, 91, 587, 102), kRightText, Fx::formatLevel);

  // 13: the curve selector and its picture.
  const BitmapHandle selectorBitmap(401);
  CHorizontalSwitch* selector =
      new CHorizontalSwitch(CRect(451, 217, 567, 230), this, Fx::kCurveMode, 7, 13, 7, selectorBitmap);
  selector->setValue(value(Fx::kCurveMode));
  add(Fx::kCurveMode, selector);
  const BitmapHandle pictureBitmap(400);
  // The picture shares the selector's tag. Being added second, it leaves the selector as the
  // parameter's main control, while setParameter still moves both.
  CMovieBitmap* picture = new CMovieBitmap(CRect(462, 140, 557, 187), this, Fx::kCurveMode, 7, 47, pictureBitmap);
  picture->setValue(value(Fx::kCurveMode));
  add(Fx::kCurveMode, picture);

  // 14 to 16: the output switches and the meters.
  onOff({Fx::kLimit, CRect(485, 238, 534, 253), 143});
  onOff({Fx::kSwap, CRect(632, 203, 681, 218), 142});
  onOff({Fx::kMono, CRect(632, 223, 681, 238), 144});
  onOff({Fx::kMasterBypass, CRect(632, 243, 681, 258), 145});
  for (int k : kLevelMeters) meter(k);
  for (int k : kBandMeters) meter(k);

  finishOpen();
  return true;
}

// The lists and pointers refer to views of the closed window, so they are emptied once the base
// has closed it; a later getText then returns null instead of an old pointer.
void CKVintageCompressorEditor::close() {
  CVSTEditor::close();
  crossover = nullptr;
  controls.clear();
  texts.clear();
  for (auto& m : meters) m = nullptr;
}

// Forwards a user's change to the effect. Tags beyond the last parameter are ignored.
void CKVintageCompressorEditor::valueChanged(CControl* control) {
  if (!control || !tarnwellEffect) return;
  const long tag = control->getTag();
  if (tag < 0 || tag > Fx::kMasterBypass) return;
  // The slider holds two values, which a single getValue could not deliver, so both frequencies
  // are sent whichever handle moved.
  if (tag <= Fx::kHiMidFreq && control == crossover) {
    tarnwellEffect->setParameterAutomated(Fx::kLowMidFreq, crossover->getValueOfTag(Fx::kLowMidFreq));
    tarnwellEffect->setParameterAutomated(Fx::kHiMidFreq, crossover->getValueOfTag(Fx::kHiMidFreq));
    crossover->setDirty();
    return;
  }
  tarnwellEffect->setParameterAutomated(static_cast<VstInt32>(tag), control->getValue());
}

// Does nothing while the window is closed; open reads the values afresh.
void CKVintageCompressorEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || !frame) return;
  if (index == Fx::kLowMidFreq || index == Fx::kHiMidFreq) {
    // The host's value itself, on the one handle it belongs to.
    if (crossover) crossover->setValueOfTag(index, value);
    if (CParamDisplay* t = getText(index)) t->setValue(value);
  } else {
    // The value is read back because the effect can store something other than what it was given:
    // a solo switch set to 0.3 is kept as 1.
    const float kept = tarnwellEffect->getParameter(index);
    for (CControl* c : controlsOf(index)) c->setValue(kept);
    if (CParamDisplay* t = getText(index)) t->setValue(kept);
  }
  frame->setDirty();
}

void CKVintageCompressorEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  // Uses the same offset from kMeterGain1 as open did, so meter k keeps its source.
  for (int k = 0; k < kMeters; ++k)
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(Fx::kMeterGain1 + k));
}

// Returns matches in the order they were added: Curve Mode yields the selector, then the picture,
// and the crossover is found under both of its tags.
std::vector<CControl*> CKVintageCompressorEditor::controlsOf(VstInt32 tag) const {
  std::vector<CControl*> found;
  for (const auto& c : controls)
    if (c.first == tag) found.push_back(c.second);
  return found;
}

// Null is a normal answer, since switches and the curve selector have no text; callers test for
// it.
CParamDisplay* CKVintageCompressorEditor::getText(VstInt32 tag) const {
  for (const auto& t : texts)
    if (t.first == tag) return t.second;
  return nullptr;
}
