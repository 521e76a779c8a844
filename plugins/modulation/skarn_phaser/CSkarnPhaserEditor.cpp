/*
 * Builds the phaser's window from a table of controls, adds a wave button and a moving LFO
 * indicator by hand, and words the status line. The base class does the general work, so open
 * calls it first to have a frame to add views to. The indicator is driven by idle, which polls the
 * effect, while parameter changes arrive through setParameter. Values are normalized throughout,
 * and statusText scales them for reading.
 */
#include "CSkarnPhaserEditor.h"

#include <cstdio>

#include "CBitmap.h"
#include "CFrame.h"
#include "CMultiButton.h"
#include "CSkarnPhaserEffect.h"
#include "CVerticalSlider.h"
#include "SkarnPhaserTexts.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnPhaserEffect;

enum : long {
  kKnob = 10002,
  kSmallKnob = 10003,
  kBypassButton = 10200,
  kLimiterButton = 10201,
  kSyncButton = 10202,
  kStageSwitch = 20000,
  kWaveFilm = 20001,
  kIndicatorTrack = 30000,
  kIndicatorHandle = 30001,
};

// Converts position and size to the edges CRect wants: at(634, 216, 60, 15) spans 634 to 694
// across and 216 to 231 down.
CRect at(CCoord x, CCoord y, CCoord w, CCoord h) { return CRect(x, y, x + w, y + h); }

// Creation order; the wave button and the LFO indicator are added by open.
const SkarnChannelControlRow kControls[] = {
    {E::kBypass, K::kOnOffButton, kBypassButton, at(634, 216, 60, 15), 2},
    {E::kLimiter, K::kOnOffButton, kLimiterButton, at(505, 216, 61, 15), 2},
    {E::kStage, K::kHorizontalSwitch, kStageSwitch, at(144, 47, 130, 33), 4},
    {E::kSync, K::kOnOffButton, kSyncButton, at(128, 218, 43, 13), 2},
    {E::kRate, K::kKnob, kKnob, at(110, 119, 67, 67), 65},
    {E::kDepth, K::kKnob, kKnob, at(240, 119, 67, 67), 65},
    {E::kMix, K::kKnob, kKnob, at(494, 119, 67, 67), 65},
    {E::kOutput, K::kKnob, kKnob, at(624, 119, 67, 67), 65},
    {E::kResonance, K::kKnob, kKnob, at(367, 57, 67, 67), 65},
    {E::kWidth, K::kKnob, kKnob, at(367, 170, 67, 67), 65},
    {E::kColor, K::kKnob, kSmallKnob, at(577, 53, 34, 34), 65},
};

// The count comes from the array itself, so a new row needs no other change here.
const SkarnChannelLayout kLayout = {kControls, sizeof(kControls) / sizeof(kControls[0])};

}  // namespace

CSkarnPhaserEditor::CSkarnPhaserEditor(CSkarnPhaserEffect* effect)
    : CSkarnChannelEditor(effect, kLayout), phaser(effect) {}

bool CSkarnPhaserEditor::open(void* ptr) {
  CSkarnChannelEditor::open(ptr);
  const BitmapHandle track(kIndicatorTrack);
  const BitmapHandle handle(kIndicatorHandle);
  // The indicator is not entered in parameterControls; idle alone moves it after this first value.
  lfoIndicator = new CVerticalSlider(at(205, 121, 9, 53), this, E::kLfoIndicator, 123, 169, handle, track);
  lfoIndicator->setValue(phaser->getParameter(E::kLfoIndicator));
  frame->addView(lfoIndicator);

  const BitmapHandle wave(kWaveFilm);
  // Five pictures, 13 pixels high each, one for each wave that statusText can name.
  waveButton = new CMultiButton(at(196, 218, 27, 13), this, E::kWave, 5, 13, wave);
  waveButton->setValue(phaser->getParameter(E::kWave));
  // Enters the button under its parameter index, which the table rows do not cover.
  parameterControls[E::kWave] = waveButton;
  frame->addView(waveButton);
  return true;
}

void CSkarnPhaserEditor::close() {
  CSkarnChannelEditor::close();
  // The controls went with the base class's close, so the pointers are only cleared, not deleted.
  // idle tests lfoIndicator and must not find a stale one.
  waveButton = nullptr;
  lfoIndicator = nullptr;
}

void CSkarnPhaserEditor::idle() {
  if (!editorOpen) return;
  CSkarnChannelEditor::idle();
  if (!lfoIndicator) return;
  const float v = phaser->getParameter(E::kLfoIndicator);
  // Redraws only when the LFO has moved since the last poll.
  if (v != lfoIndicator->getValue()) {
    lfoIndicator->setValue(v);
    lfoIndicator->setDirty();
  }
}

void CSkarnPhaserEditor::setParameter(VstInt32 index, float value) {
  if (!editorOpen || !frame) return;
  // Set before the base class handles the change, because statusText chooses between a division
  // name and a number by this flag.
  if (index == E::kSync) phaser->syncStatusFlag = value != 0.f;
  CSkarnChannelEditor::setParameter(index, value);
}

// The buffer must hold kStatusTextSize characters. Where a name is looked up and the value is out
// of range, text keeps what it held before the call.
void CSkarnPhaserEditor::statusText(VstInt32 index, float v, char* text) {
  const char* name = nullptr;
  const int n = kStatusTextSize;
  switch (index) {
    case E::kBypass: std::snprintf(text, n, "Bypass : %s", v >= 0.5f ? "On" : "Off"); break;
    case E::kRate:
      if (phaser->syncStatusFlag) {
        // Truncation picks the division: 0.5 gives 11. The range test comes before the cast so
        // that a NaN or an outlying value never reaches it.
        const float step = 22.f * v;
        if (step >= 0.f && step < 23.f) name = skarnPhaserDivisionName((int)step);
        if (name) std::snprintf(text, n, "Rate : %s", name);
      } else {
        std::snprintf(text, n, "Rate : %.1f", 10.f * v);
      }
      break;
    case E::kDepth: std::snprintf(text, n, "Depth : %.1f %%", 100.f * v); break;
    case E::kWave:
      if (4.f * v >= 0.f && 4.f * v < 5.f) name = skarnPhaserWaveName((int)(4.f * v));
      if (name) std::snprintf(text, n, "Wave : %s", name);
      break;
    case E::kStage:
      if (3.f * v >= 0.f && 3.f * v < 4.f) name = skarnPhaserStageName((int)(3.f * v));
      if (name) std::snprintf(text, n, "%s", name);
      break;
    // Centred on zero: 0.5 shows 0.0 and 0.75 shows 50.0.
    case E::kResonance: std::snprintf(text, n, "Resonance : %.1f", 200.f * v - 100.f); break;
    case E::kWidth: std::snprintf(text, n, "Width : %.1f %%", 100.f * v); break;
    case E::kColor: std::snprintf(text, n, "Color : %.1f", 10.f * v); break;
    case E::kMix: std::snprintf(text, n, "Mix : %.1f %%", 100.f * v); break;
    case E::kOutput: std::snprintf(text, n, "Output : %.1f", 10.f * v); break;
    case E::kLimiter: std::snprintf(text, n, "Limiter : %s", v >= 0.5f ? "On" : "Off"); break;
    default: text[0] = 0; break;
  }
}
