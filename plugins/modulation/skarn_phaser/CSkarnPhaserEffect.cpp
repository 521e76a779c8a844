/*
 * Connects the host's parameters, rate and audio blocks to the phaser engine. Parameter changes
 * reach the engine as normalised values in parameterChanged, which also stores the bypass and sync
 * values that processBlock reads at its next call. Each block first settles the LFO rate, then
 * works in short stretches: bypass fade values, engine, crossfade. Display texts are made from the
 * plain parameter values, except the synced rate, which is named by its tempo division.
 */
#include "CSkarnPhaserEffect.h"

#include <cstdio>

#include "CSkarnPhaserEditor.h"
#include "SkarnChannelTraits.h"
#include "SkarnPhaserTexts.h"
#include "TextBuffer.h"
#include "WetRuns.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 'f', 's', '5');
// Adding and then subtracting this rounds values far below it to exactly 0, while samples at
// audible levels come back unchanged.
constexpr float kFlush = 1e-18f;
constexpr size_t kTextSize = 32;

// The rows follow the order of the parameter enum, because the code addresses parameters by that
// index.
constexpr ParameterRow kParameters[CSkarnPhaserEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Rate", kUnitPercent, 0.f, 10.f, 2.f, kTaperLinear},
    {"Depth", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"Wave", kUnitStep, 0.f, 4.f, 1.f, kTaperInteger},
    {"Stage", kUnitStep, 0.f, 3.f, 2.f, kTaperInteger},
    {"Resonance", kUnitNone, -100.f, 100.f, 0.f, kTaperLinear},
    {"Width", kUnitPercent, 0.f, 100.f, 100.f, kTaperLinear},
    {"Color", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Mix", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"Output", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Limiter", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CSkarnPhaserEffect::CSkarnPhaserEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, skarnChannelTraits(), kNumParams, kUniqueId, "Skarn Phaser"),
      engine(getSampleRate()) {
  // Half a millisecond in whole samples: 44100 gives 22.05, so 22.
  declaredDelay = (VstInt32)(0.0005 * (double)getSampleRate());
  setInitialDelay(declaredDelay);
  defineParameters(kParameters);
  completeConstruction();
}

CSkarnPhaserEffect::~CSkarnPhaserEffect() = default;

AEffEditor* CSkarnPhaserEffect::createEditor() { return new CSkarnPhaserEditor(this); }

// Ignores which parameter changed and sends the whole set again, so the engine and the stored
// copies agree after any single change.
void CSkarnPhaserEffect::parameterChanged(VstInt32) {
  // Rate has two meanings: a tempo division here and on the next line, and the free-running speed
  // that processBlock sets while sync is off.
  setSyncDivision(toNormalized(kRate));
  engine.setTempoDivision(toNormalized(kRate));
  engine.setDepth(toNormalized(kDepth));
  engine.setStages(toNormalized(kStage));
  engine.setSweepRange(toNormalized(kColor));
  engine.setWave(toNormalized(kWave));
  engine.setWidth(toNormalized(kWidth));
  engine.setResonance(toNormalized(kResonance));
  engine.setMix(toNormalized(kMix));
  engine.setOutputGain(toNormalized(kOutput));
  engine.setLimiter(toNormalized(kLimiter));
  syncValue = toNormalized(kSync);
  syncStatusFlag = syncValue != 0.f;
  bypassTarget = getParameter(kBypass);
  engine.setSync(syncValue);
}

float CSkarnPhaserEffect::getParameter(VstInt32 index) {
  if (index >= 0 && index < kNumParams) return toNormalized(index);
  // The LFO value lies outside the parameter range and is read straight from the engine; other
  // unknown indices give 0.
  if (index == kLfoIndicator) return engine.lastLfoValue();
  return 0.f;
}

void CSkarnPhaserEffect::getParameterDisplay(VstInt32 index, char* text) {
  const ParameterDefinition* def = getDefinition(index);
  if (!def) return;
  const float p = def->value;
  const char* name = nullptr;
  switch (index) {
    case kRate:
      if (syncStatusFlag) {
        const float step = 22.f * toNormalized(kRate);
        // The range is tested before the cast, so the index stays within 0 to 22. A normalised
        // rate of 0.2 gives 4.4, so step 4, "4 bars".
        name = step >= 0.f && step < 23.f ? skarnPhaserDivisionName((int)step) : nullptr;
        if (name) TextBuffer::copyCut(text, kTextSize, name);
      } else {
        std::snprintf(text, kTextSize, "%.1f", p);
      }
      return;
    case kWave:
    case kStage:
      // The bound of 5 fits the waves; a stage of 4 gets null from its lookup, and the text is
      // then left as it was.
      if (p >= 0.f && p < 5.f) name = index == kWave ? skarnPhaserWaveName((int)p) : skarnPhaserStageName((int)p);
      if (name) TextBuffer::copyCut(text, kTextSize, name);
      return;
    default: CTarnwellVST::getParameterDisplay(index, text);
  }
}

void CSkarnPhaserEffect::setSampleRate(float rate) {
  const float r = skarnChannelRate(rate);
  AudioEffectX::setSampleRate(r);
  // The engine runs at the whole-number rate, while the base class keeps the rate before that
  // step.
  internalRate = skarnChannelWholeRate(r);
  engine.setSampleRate((float)internalRate);
}

void CSkarnPhaserEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                      VstInt32 outputCount) {
  // With no frames or fewer than two channels a side, the outputs are left untouched.
  if (frames < 1 || inputCount < 2 || outputCount < 2) return;
  bypass.beginBlock(bypassTarget, frames);
  updateTimeInfo();
  if (syncValue <= 0.5f) {
    engine.setRate(toNormalized(kRate));
  } else {
    // Bar lines count only from a complete time report: an incomplete one
    // leaves the beats to the bar at their last value.
    if (hostTime().timeInfoComplete() && hostTime().samplesToNextBar() < frames && hostTime().beatsToNextBar() == 0.0) {
      // The counter goes up after the test, so a bar line that resets the engine counts as the
      // first of the next interval. With an interval of 4, the counter reads 1 after a reset and
      // the fourth bar line after it resets again.
      if (restartCounter >= hostTime().syncInterval()) {
        engine.reset();
        restartCounter = 0;
      }
      ++restartCounter;
    }
    // Beats per second: a tempo of 120 gives 2.
    engine.setRate((float)(hostTime().tempo() / 60.0));
  }
  // A stretch at a time: the fade, the engine over each run of frames that
  // are not wholly bypassed, the output stage.
  constexpr VstInt32 kStretch = 256;
  float mixes[kStretch], inL[kStretch], inR[kStretch], xL[kStretch], xR[kStretch], l[kStretch], r[kStretch];
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    // The last stretch takes what is left: 600 frames run as 256, 256 and 88.
    const VstInt32 n = frames - start < kStretch ? frames - start : kStretch;
    for (VstInt32 i = 0; i < n; ++i) {
      mixes[i] = bypass.next();
      // Both inputs are copied before any output of this stretch is written, so the host may pass
      // the same buffers for input and output.
      inL[i] = inputs[0][start + i];
      inR[i] = inputs[1][start + i];
      xL[i] = inL[i] + kFlush - kFlush;
      xR[i] = inR[i] + kFlush - kFlush;
    }
    forEachWetRun(mixes, n, [&](int b, int count) { engine.processBlock(xL + b, xR + b, l + b, r + b, count); });
    for (VstInt32 i = 0; i < n; ++i) {
      const float mix = mixes[i];
      // The engine skipped these frames, so l and r hold no values for them; the input goes out
      // unaltered.
      if (mix == 1.f) {
        outputs[0][start + i] = inL[i];
        outputs[1][start + i] = inR[i];
        continue;
      }
      // A mix of 0 is all engine, 1 all input. Input 0.8, engine 0.4 and mix 0.25 give 0.5.
      outputs[0][start + i] = (inL[i] - l[i]) * mix + l[i];
      outputs[1][start + i] = (inR[i] - r[i]) * mix + r[i];
    }
  }
}
