/*
 * Lays out the chorus panel and words its status line. The constructor hands the base class a
 * static table of knobs and switches; open then adds the wave selectors and the moving LFO
 * indicators, which need the frame the base class provides. While the editor is open, idle polls
 * the effect for the indicator values, and close drops the pointers that idle tests. statusText
 * turns a normalised 0..1 value into display text through the small formatters, all bounded by
 * kStatusTextSize.
 */
#include "CSkarnChorusEditor.h"

#include <cstdio>

#include "CBitmap.h"
#include "CFrame.h"
#include "CMultiButton.h"
#include "CSkarnChorusEffect.h"
#include "CVerticalSlider.h"
#include "SkarnChorusTexts.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnChorusEffect;

enum : long {
  kKnob = 10002,
  kSmallKnob = 10003,
  kBypassButton = 10200,
  kLimiterButton = 10201,
  kInButton = 10202,
  kSyncButton = 10203,
  kWaveFilm = 20001,
  kIndicatorTrack = 30000,
  kIndicatorHandle = 30001,
};

// Takes a position and a size, whereas CRect takes two corners: at(644, 168, 60, 15) becomes 644,
// 168, 704, 183.
CRect at(CCoord x, CCoord y, CCoord w, CCoord h) { return CRect(x, y, x + w, y + h); }
CRect knob(CCoord x, CCoord y) { return at(x, y, 67, 67); }
CRect smallKnob(CCoord x, CCoord y) { return at(x, y, 34, 34); }
CRect inSwitch(CCoord x, CCoord y) { return at(x, y, 33, 13); }
CRect syncSwitch(CCoord x, CCoord y) { return at(x, y, 43, 13); }

// Creation order; the wave selectors and LFO indicators are added by open.
const SkarnChannelControlRow kControls[] = {
    {E::kBypass, K::kOnOffButton, kBypassButton, at(644, 168, 60, 15), 2},
    {E::kLimiter, K::kOnOffButton, kLimiterButton, at(644, 147, 61, 15), 2},
    {E::kInputLevel, K::kKnob, kKnob, knob(98, 58), 65},
    {E::kOutputLevel, K::kKnob, kKnob, knob(635, 58), 65},
    {E::kMix, K::kKnob, kKnob, knob(367, 58), 65},
    {E::kLowEqGain, K::kKnob, kKnob, knob(233, 97), 65},
    {E::kHighEqGain, K::kKnob, kKnob, knob(500, 97), 65},
    {E::kLowEqIn, K::kOnOffButton, kInButton, inSwitch(255, 57), 2},
    {E::kHighEqIn, K::kOnOffButton, kInButton, inSwitch(522, 57), 2},
    {E::kChorusASync, K::kOnOffButton, kSyncButton, syncSwitch(150, 313), 2},
    {E::kChorusAIn, K::kOnOffButton, kInButton, inSwitch(155, 218), 2},
    {E::kRateA, K::kKnob, kKnob, knob(66, 238), 65},
    {E::kDepthA, K::kKnob, kKnob, knob(196, 238), 65},
    {E::kDelayA, K::kKnob, kSmallKnob, smallKnob(75, 345), 65},
    {E::kHpfA, K::kKnob, kSmallKnob, smallKnob(119, 372), 65},
    {E::kLpfA, K::kKnob, kSmallKnob, smallKnob(175, 372), 65},
    {E::kPanA, K::kKnob, kSmallKnob, smallKnob(219, 345), 65},
    {E::kChorusBSync, K::kOnOffButton, kSyncButton, syncSwitch(621, 313), 2},
    {E::kChorusBIn, K::kOnOffButton, kInButton, inSwitch(626, 218), 2},
    {E::kRateB, K::kKnob, kKnob, knob(537, 238), 65},
    {E::kDepthB, K::kKnob, kKnob, knob(667, 238), 65},
    {E::kDelayB, K::kKnob, kSmallKnob, smallKnob(546, 345), 65},
    {E::kHpfB, K::kKnob, kSmallKnob, smallKnob(590, 372), 65},
    {E::kLpfB, K::kKnob, kSmallKnob, smallKnob(646, 372), 65},
    {E::kPanB, K::kKnob, kSmallKnob, smallKnob(690, 345), 65},
    {E::kPannerSync, K::kOnOffButton, kSyncButton, syncSwitch(384, 383), 2},
    {E::kPannerIn, K::kOnOffButton, kInButton, inSwitch(389, 288), 2},
    {E::kPannerRate, K::kKnob, kKnob, knob(300, 308), 65},
    {E::kPannerDepth, K::kKnob, kKnob, knob(430, 308), 65},
};

// The count comes from the array itself, so a row can be added to kControls without touching this
// line.
const SkarnChannelLayout kLayout = {kControls, sizeof(kControls) / sizeof(kControls[0])};

// One row for each wave selector, in the order of waveSelectors. The positions follow the sync
// switches, 1 to the right and 19 down: 150, 313 leads to 151, 332.
struct WaveRow { VstInt32 tag; CCoord x, y; };
const WaveRow kWaveRows[CSkarnChorusEditor::kWaveSelectors] = {
    {E::kWaveA, 151, 332}, {E::kWaveB, 622, 332}, {E::kPannerWave, 385, 402}};

// The row index ties a slider in lfoIndicators to its tag, and both open and idle depend on that
// order. first and last are the slider's end positions and follow the rectangle, 2 below its top
// and 5 above its bottom, so they have to move with it.
struct IndicatorRow { VstInt32 tag; CRect rect; long first, last; };
const IndicatorRow kIndicatorRows[CSkarnChorusEditor::kLfoIndicators] = {
    {E::kLfoValueA, CRect(160, 240, 169, 293), 242, 288},
    {E::kLfoValueB, CRect(631, 240, 640, 293), 242, 288},
    {E::kLfoValuePanner, CRect(394, 310, 403, 363), 312, 358}};

constexpr long kIndicatorStyle = 66;

// "Name : In/Off"-style switch text.
void switchText(char* text, const char* name, const char* on, float v) {
  std::snprintf(text, CSkarnChannelEditor::kStatusTextSize, "%s : %s", name, v >= 0.5f ? on : "Off");
}

// Unsynced, the value is shown on a 0 to 10 scale, so 0.37 reads 3.7. Synced, 22 * v is truncated
// to one of 23 division steps: 0.52 gives 11.44 and so step 11, and 22 is reached only at v = 1.
void rateText(char* text, const char* name, bool synced, float v) {
  if (!synced) {
    std::snprintf(text, CSkarnChannelEditor::kStatusTextSize, "%s : %.1f", name, 10.f * v);
    return;
  }
  const float step = 22.f * v;
  // The range is tested on the float before the cast, so NaN and values outside the table give a
  // null name. In that case text is left as the caller passed it.
  const char* division = step >= 0.f && step < 23.f ? skarnChorusDivisionName((int)step) : nullptr;
  if (division) std::snprintf(text, CSkarnChannelEditor::kStatusTextSize, "%s : %s", name, division);
}

// Five waves, picked by truncating 4 * v just as the engine's waveIndex does, so the name matches
// the wave that plays: 0.6 gives 2.4 and so wave 2. Out of range, text is left untouched.
void waveText(char* text, const char* name, float v) {
  const float step = 4.f * v;
  const char* wave = step >= 0.f && step < 5.f ? skarnChorusWaveName((int)step) : nullptr;
  if (wave) std::snprintf(text, CSkarnChannelEditor::kStatusTextSize, "%s : %s", name, wave);
}

// Shows the distance from the centre in percent: 0.75 reads 50.0 R, 0.25 reads 50.0 L and 0 reads
// 100.0 L. The centre mark needs exactly 0.5; a value just below it reads 0.0 L.
void panText(char* text, const char* name, float v) {
  const int n = CSkarnChannelEditor::kStatusTextSize;
  if (v > 0.5f)
    std::snprintf(text, n, "%s : %.1f R", name, 200.f * v - 100.f);
  else if (v == 0.5f)
    std::snprintf(text, n, "%s : < C >", name);
  else
    std::snprintf(text, n, "%s : %.1f L", name, 100.f - 200.f * v);
}

// percent only adds the sign; the caller has already scaled the number.
void numberText(char* text, const char* name, float number, bool percent) {
  std::snprintf(text, CSkarnChannelEditor::kStatusTextSize, percent ? "%s : %.1f %%" : "%s : %.1f", name, number);
}

}  // namespace

CSkarnChorusEditor::CSkarnChorusEditor(CSkarnChorusEffect* effect)
    : CSkarnChannelEditor(effect, kLayout), chorus(effect) {}

// The base class opens first, because the views below are added to frame.
bool CSkarnChorusEditor::open(void* ptr) {
  CSkarnChannelEditor::open(ptr);
  const BitmapHandle wave(kWaveFilm);
  for (int i = 0; i < kWaveSelectors; ++i) {
    const WaveRow& row = kWaveRows[i];
    // Five positions, one for each step that waveText can name. The current value is set before
    // the view joins the frame.
    waveSelectors[i] = new CMultiButton(at(row.x, row.y, 27, 13), this, row.tag, 5, 13, wave);
    waveSelectors[i]->setValue(chorus->getParameter(row.tag));
    // The selectors are entered under their parameter tag like other parameter controls; the
    // indicators below are not, and idle refreshes them instead.
    parameterControls[(size_t)row.tag] = waveSelectors[i];
    frame->addView(waveSelectors[i]);
  }

  const BitmapHandle track(kIndicatorTrack);
  const BitmapHandle handle(kIndicatorHandle);
  for (int i = 0; i < kLfoIndicators; ++i) {
    const IndicatorRow& row = kIndicatorRows[i];
    // Display only: the indicators' tags set no parameter.
    lfoIndicators[i] =
        new CVerticalSlider(row.rect, this, row.tag, row.first, row.last, handle, track, CPoint(0, 0), kIndicatorStyle);
    lfoIndicators[i]->setValue(chorus->getParameter(row.tag));
    frame->addView(lfoIndicators[i]);
  }
  return true;
}

// Nothing is deleted here: the views were handed to the frame by addView, and only the pointers
// are cleared so that idle skips them. The loop variables are references to pointers, since a copy
// would leave the arrays unchanged.
void CSkarnChorusEditor::close() {
  CSkarnChannelEditor::close();
  for (CMultiButton*& w : waveSelectors) w = nullptr;
  for (CVerticalSlider*& s : lfoIndicators) s = nullptr;
}

// Returns at once while the editor is closed. An indicator is marked for redrawing only when its
// value differs from the one it shows, so a resting LFO causes no repainting.
void CSkarnChorusEditor::idle() {
  if (!editorOpen) return;
  CSkarnChannelEditor::idle();
  for (int i = 0; i < kLfoIndicators; ++i) {
    if (!lfoIndicators[i]) continue;
    const float v = chorus->getParameter(kIndicatorRows[i].tag);
    if (v != lfoIndicators[i]->getValue()) {
      lfoIndicators[i]->setValue(v);
      lfoIndicators[i]->setDirty();
    }
  }
}

// Formats the v it is given instead of reading the parameter back, but the three rate cases ask
// the effect for the current sync state: 0 for A, 1 for B and 2 for the panner. The scaling is for
// display only; an EQ gain of 0.5 reads 0.0 on a scale of -10 to 10. An index without a case gives
// an empty string.
void CSkarnChorusEditor::statusText(VstInt32 index, float v, char* text) {
  switch (index) {
    case E::kBypass: switchText(text, "Bypass", "On", v); break;
    case E::kInputLevel: numberText(text, "Input", 10.f * v, false); break;
    case E::kMix: numberText(text, "Mix", 100.f * v, true); break;
    case E::kOutputLevel: numberText(text, "Output", 10.f * v, false); break;
    case E::kLowEqGain: numberText(text, "Low EQ Gain", 20.f * v - 10.f, false); break;
    case E::kHighEqGain: numberText(text, "High EQ Gain", 20.f * v - 10.f, false); break;
    case E::kLowEqIn: switchText(text, "EQ Low", "In", v); break;
    case E::kHighEqIn: switchText(text, "EQ Hi", "In", v); break;
    case E::kChorusAIn: switchText(text, "Chorus A", "In", v); break;
    case E::kRateA: rateText(text, "Rate A", chorus->getSync(0) != 0.f, v); break;
    case E::kDepthA: numberText(text, "Depth A", 100.f * v, true); break;
    case E::kWaveA: waveText(text, "Wave A", v); break;
    case E::kDelayA: numberText(text, "Delay A", 10.f * v, false); break;
    case E::kHpfA: numberText(text, "HPF A", 10.f * v, false); break;
    case E::kLpfA: numberText(text, "LPF A", 10.f * v, false); break;
    case E::kPanA: panText(text, "Pan A", v); break;
    case E::kChorusBIn: switchText(text, "Chorus B", "In", v); break;
    case E::kRateB: rateText(text, "Rate B", chorus->getSync(1) != 0.f, v); break;
    case E::kDepthB: numberText(text, "Depth B", 100.f * v, true); break;
    case E::kWaveB: waveText(text, "Wave B", v); break;
    case E::kDelayB: numberText(text, "Delay B", 10.f * v, false); break;
    case E::kHpfB: numberText(text, "HPF B", 10.f * v, false); break;
    case E::kLpfB: numberText(text, "LPF B", 10.f * v, false); break;
    case E::kPanB: panText(text, "Pan B", v); break;
    case E::kPannerIn: switchText(text, "Panner", "In", v); break;
    case E::kPannerRate: rateText(text, "Panner Rate", chorus->getSync(2) != 0.f, v); break;
    case E::kPannerDepth: numberText(text, "Panner Depth", 100.f * v, true); break;
    case E::kPannerWave: waveText(text, "Panner Wave", v); break;
    case E::kLimiter: switchText(text, "Limiter", "In", v); break;
    case E::kChorusASync: switchText(text, "Sync A", "On", v); break;
    case E::kChorusBSync: switchText(text, "Sync B", "On", v); break;
    case E::kPannerSync: switchText(text, "Panner Sync", "On", v); break;
    default: text[0] = 0; break;
  }
}
