/*
 * Builds the plug-in's window from a constant table of control rows handed to the base class, adds
 * a tempo field of its own and words the status line for each parameter. Tempo reaches the field
 * by polling: idle compares the effect's tempoValue with shownTempo and redraws on a difference.
 * In the other direction valueChanged parses the typed text, clamps and normalises it, then
 * reports it as an automated parameter change. The tap rows and the status texts both rely on
 * every tap having six consecutive parameters in the same order.
 */
#include "CSkarnTempoDelayEditor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CFontDesc.h"
#include "CFrame.h"
#include "CSkarnTempoDelayEffect.h"
#include "CTextEdit.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnTempoDelayEffect;

enum : long {
  kKnob = 10002,
  kMixKnob = 10003,
  kNoteSwitch = 10100,
  kDotButton = 10101,
  kTriButton = 10102,
  kBypassButton = 10200,
  kInButton = 10201,
  kSyncButton = 10202,
  kPanTrack = 10400,
  kPanHandle = 10401,
};

// Picture sizes of the skin (one frame).
constexpr CCoord kKnobSize = 67, kMixKnobSize = 50;
constexpr CCoord kPanWidth = 100, kPanHeight = 10, kHandleWidth = 10;

CRect at(CCoord x, CCoord y, CCoord w, CCoord h) { return CRect(x, y, x + w, y + h); }

// The six rows of one tap: n shifts the parameter by whole taps and x is the tap's left edge.
// TAP_ROWS(1, 263) turns kDly1Pan into kDly2Pan and puts the pan track at 303; the handle's left
// edge then runs from 303 to 393, so its right edge stops at the track's end, 403.
#define TAP_ROWS(n, x)                                                                                   \
  {E::kDly1In + 6 * (n), K::kOnOffButton, kInButton, at((x), 37, 40, 13), 2},                            \
      {E::kDly1Note + 6 * (n), K::kHorizontalSwitch, kNoteSwitch, at((x) + 18, 55, 100, 30), 5},         \
      {E::kDly1Tri + 6 * (n), K::kOnOffButton, kTriButton, at((x) + 43, 92, 16, 12), 2},                 \
      {E::kDly1Dot + 6 * (n), K::kOnOffButton, kDotButton, at((x) + 61, 92, 16, 12), 2},                 \
      {E::kDly1Pan + 6 * (n), K::kHorizontalSlider, kPanTrack, at((x) + 40, 131, kPanWidth, kPanHeight), 1, \
       kPanHandle, (x) + 40, (x) + 40 + kPanWidth - kHandleWidth},                                        \
      {E::kDly1Level + 6 * (n), K::kKnob, kKnob, at((x) + 25, 170, kKnobSize, kKnobSize), 65}

// Creation order; the tempo field is added by open.
const SkarnChannelControlRow kControls[] = {
    {E::kBypass, K::kOnOffButton, kBypassButton, at(66, 227, 60, 15), 2},
    {E::kSync, K::kOnOffButton, kSyncButton, at(73, 66, 43, 13), 2},
    {E::kMix, K::kKnob, kMixKnob, at(72, 157, kMixKnobSize, kMixKnobSize), 65},
    TAP_ROWS(0, 141),
    TAP_ROWS(1, 263),
    TAP_ROWS(2, 385),
    {E::kFeedback, K::kKnob, kKnob, at(533, 57, kKnobSize, kKnobSize), 65},
    {E::kMasterLevel, K::kKnob, kKnob, at(533, 170, kKnobSize, kKnobSize), 65},
    {E::kFiltersIn, K::kOnOffButton, kInButton, at(619, 137, 40, 13), 2},
    {E::kHpf, K::kKnob, kKnob, at(656, 57, kKnobSize, kKnobSize), 65},
    {E::kLpf, K::kKnob, kKnob, at(656, 170, kKnobSize, kKnobSize), 65},
};

#undef TAP_ROWS

const SkarnChannelLayout kLayout = {kControls, sizeof(kControls) / sizeof(kControls[0])};

const CRect kTempoField(67, 104, 109, 117);

void onOff(char* text, int n, const char* name, float v, const char* on = "On") {
  std::snprintf(text, n, "%s : %s", name, v >= 0.5f ? on : "Off");
}

}  // namespace

CSkarnTempoDelayEditor::CSkarnTempoDelayEditor(CSkarnTempoDelayEffect* effect)
    : CSkarnChannelEditor(effect, kLayout), delay(effect) {}

bool CSkarnTempoDelayEditor::open(void* ptr) {
  // The base has to open first, because the new field is added to frame below.
  CSkarnChannelEditor::open(ptr);
  tempoField = new CTextEdit(kTempoField, this, E::kTempo);
  tempoField->setFont(kNormalFontSmaller);
  tempoField->setFontColor(kStatusColour);
  tempoField->setHoriAlign(kLeftText);
  frame->addView(tempoField);
  showTempo();
  // Marks the value as already shown, so the next idle doesn't draw it again.
  delay->shownTempo = delay->tempoValue;
  return true;
}

void CSkarnTempoDelayEditor::close() {
  CSkarnChannelEditor::close();
  // With a null pointer showTempo does nothing and valueChanged passes every control to the base,
  // so neither touches a field of the closed window.
  tempoField = nullptr;
}

void CSkarnTempoDelayEditor::showTempo() {
  if (!tempoField) return;
  char text[32];
  // The default value 0.10214505 shows as 120.00.
  std::snprintf(text, sizeof text, "%.2f", 20.0 + 979.0 * delay->tempoValue);
  tempoField->setText(text);
  tempoField->setDirty();
}

void CSkarnTempoDelayEditor::idle() {
  if (!editorIsOpen()) return;
  CSkarnChannelEditor::idle();
  if (delay->tempoValue != delay->shownTempo) {
    showTempo();
    delay->shownTempo = delay->tempoValue;
  }
}

void CSkarnTempoDelayEditor::valueChanged(CControl* control) {
  // Only the tempo field is handled here; every other control takes the base path.
  if (!control || control->getTag() != E::kTempo || control != tempoField) {
    CSkarnChannelEditor::valueChanged(control);
    return;
  }
  // The tempo is the host's while Sync is on.
  if (delay->getParameter(E::kSync) >= 0.5f) {
    // Puts the current tempo back over whatever was typed.
    showTempo();
    return;
  }
  char text[CTextEdit::kMaxLength + 1];
  tempoField->getText(text);
  char* end = nullptr;
  // strtod stops at the first character it can't use, so "120 bpm" gives 120. Text without a
  // leading number leaves end at text. NaN has to be refused here because it would pass both
  // comparisons of the clamp.
  double bpm = std::strtod(text, &end);
  if (end == text || !std::isfinite(bpm)) {
    showTempo();
    return;
  }
  bpm = bpm < 20.0 ? 20.0 : (bpm > 999.0 ? 999.0 : bpm);
  // The factor is 1/979, the inverse of showTempo's formula: 120 becomes 0.10214505 and 999
  // becomes 1.
  delay->tempoValue = (float)((bpm - 20.0) * 0.0010214505);
  delay->setParameterAutomated(E::kTempo, delay->tempoValue);
  // Rewrites the field with the accepted value, so a typed 1200 turns into 999.00.
  showTempo();
  if (frame) frame->setDirty();
}

void CSkarnTempoDelayEditor::statusText(VstInt32 index, float v, char* text) {
  const int n = kStatusTextSize;
  // An index without a case below leaves the text empty. The caller's buffer must hold
  // kStatusTextSize characters.
  text[0] = 0;
  if (index >= E::kDly1In && index <= E::kDly3Dot) {
    // kDly2Pan is 13 and kDly1In is 5: 8 / 6 + 1 gives tap 2, and 8 % 6 gives case 2, the pan.
    const int tap = (index - E::kDly1In) / 6 + 1;
    char name[32];
    switch ((index - E::kDly1In) % 6) {
      case 0:
        std::snprintf(name, sizeof name, "Delay %d", tap);
        onOff(text, n, name, v, "In");
        break;
      case 1: std::snprintf(text, n, "Delay %d Level : %.1f", tap, 100.f * v); break;
      case 2:
        // The centre is 0.5, so 0.75 reads 50.0 R and 0.25 reads 50.0 L.
        if (v > 0.5f)
          std::snprintf(text, n, "Delay %d Pan : %.1f R", tap, 200.f * v - 100.f);
        else if (v < 0.5f)
          std::snprintf(text, n, "Delay %d Pan : %.1f L", tap, 100.f - 200.f * v);
        else
          std::snprintf(text, n, "Delay %d Pan : < C >", tap);
        break;
      case 3: {
        static const char* const kNotes[5] = {"1/1", "1/2", "1/4", "1/8", "1/16"};
        const float step = 4.f * v;
        // The range check keeps the index inside kNotes; 0.5 gives step 2, "1/4". A value outside
        // 0..1 leaves the text empty.
        if (step >= 0.f && step < 5.f) std::snprintf(text, n, "Delay %d Note : %s", tap, kNotes[(int)step]);
        break;
      }
      case 4:
        std::snprintf(name, sizeof name, "Delay %d Tri", tap);
        onOff(text, n, name, v);
        break;
      case 5:
        std::snprintf(name, sizeof name, "Delay %d Dot", tap);
        onOff(text, n, name, v);
        break;
    }
    return;
  }
  switch (index) {
    case E::kBypass: onOff(text, n, "Bypass", v); break;
    case E::kSync: onOff(text, n, "Sync", v); break;
    case E::kMix: std::snprintf(text, n, "Mix : %.1f %%", 100.f * v); break;
    case E::kFeedback: std::snprintf(text, n, "Feedback : %.1f %%", 100.f * v); break;
    case E::kMasterLevel: std::snprintf(text, n, "Output : %.1f dB", 40.f * v - 20.f); break;
    case E::kFiltersIn: onOff(text, n, "Filters", v); break;
    // Spans the table's 20 to 4000 Hz logarithmically; the low-pass below uses 800 to end at 16000
    // Hz.
    case E::kHpf: std::snprintf(text, n, "HP Filter : %.1f Hz", 20.0 * std::pow(200.0, (double)v)); break;
    case E::kLpf: std::snprintf(text, n, "LP Filter : %.1f Hz", 20.0 * std::pow(800.0, (double)v)); break;
    default: break;
  }
}
