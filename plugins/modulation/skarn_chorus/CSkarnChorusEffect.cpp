/*
 * Feeds the parameter table to the chorus engine and renders the audio around it: input gain,
 * engine, dry/wet mix, output gain and a crossfade to the untouched input for bypass.
 * parameterChanged copies normalized values into the engine and into cached gains, which the audio
 * path then reads. Tempo and LFO rates are renewed at the start of each block, because the choice
 * between knob and host tempo depends on the sync switches. processBlock handles a moving bypass
 * fade itself and hands a block with a resting fade to steadyBlock; both must compute the same
 * signal.
 */
#include "CSkarnChorusEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CSkarnChorusEditor.h"
#include "FloatLanes.h"
#include "SkarnChorusTexts.h"
#include "TextBuffer.h"
#include "WetRuns.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 'c', 'o', '5');
// Added and taken off again to flush tiny values: 1e-40 vanishes in the sum and comes back as 0,
// while a sample of 0.5 is too large to notice the offset. The additions must stay in written
// order, so a build that lets the compiler reorder float arithmetic would cancel them.
constexpr float kOffset = 1e-18f;
constexpr size_t kTextSize = 32;

EffectTraits chorusTraits() {
  EffectTraits t;
  t.generation = FrameworkGeneration::kSecond;
  t.family = EffectFamily::kSkarn;
  return t;
}

// Rates below 22050 Hz (and unusable ones) are taken as 44100 Hz.
float chorusRate(float rate) { return rate >= 22050.f && rate < 2147483520.f ? rate : 44100.f; }

// A row's position is its parameter index, so the order must match the enum in the class: row 3,
// Mix, is kMix. A row inserted here needs its enumerator at the same place.
constexpr ParameterRow kParameters[CSkarnChorusEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Input Level", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Mix", kUnitPercent, 0.f, 100.f, 100.f, kTaperLinear},
    {"Output Level", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Low EQ Gain", kUnitNone, -10.f, 10.f, 0.f, kTaperLinear},
    {"High EQ Gain", kUnitNone, -10.f, 10.f, 0.f, kTaperLinear},
    {"Low Eq In", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"High Eq In", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Chorus A In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Rate A", kUnitNone, 0.f, 10.f, 1.5f, kTaperLinear},
    {"Depth A", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"Wave A", kUnitStep, 0.f, 4.f, 0.f, kTaperInteger},
    {"Delay A", kUnitNone, 0.f, 10.f, 1.8f, kTaperLinear},
    {"HPF A", kUnitNone, 0.f, 10.f, 0.f, kTaperLinear},
    {"LPF A", kUnitNone, 0.f, 10.f, 10.f, kTaperLinear},
    {"Pan A", kUnitPercent, -100.f, 100.f, -63.f, kTaperLinear},
    {"Chorus B In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Rate B", kUnitNone, 0.f, 10.f, 1.1f, kTaperLinear},
    {"Depth B", kUnitPercent, 0.f, 100.f, 100.f, kTaperLinear},
    {"Wave B", kUnitStep, 0.f, 4.f, 0.f, kTaperInteger},
    {"Delay B", kUnitNone, 0.f, 10.f, 0.f, kTaperLinear},
    {"HPF B", kUnitNone, 0.f, 10.f, 0.f, kTaperLinear},
    {"LPF B", kUnitNone, 0.f, 10.f, 10.f, kTaperLinear},
    {"Pan B", kUnitPercent, -100.f, 100.f, 66.f, kTaperLinear},
    {"PannerIn", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Panner Rate", kUnitNone, 0.f, 10.f, 2.f, kTaperLinear},
    {"Panner Depth", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"Panner Wave", kUnitStep, 0.f, 4.f, 1.f, kTaperInteger},
    {"Limiter", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Chorus A Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Chorus B Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Panner Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

// The base class is built before the engine, so the engine's initializer can already ask it for
// the sample rate. The declared delay is half a millisecond in whole frames, 22 at 44100 Hz.
CSkarnChorusEffect::CSkarnChorusEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, chorusTraits(), kNumParams, kUniqueId, "Skarn Chorus"),
      engine(chorusRate(getSampleRate())) {
  internalRate = std::max((VstInt32)chorusRate(getSampleRate()), (VstInt32)44100);
  declaredDelay = (VstInt32)(getSampleRate() * 0.0005f);
  setInitialDelay(declaredDelay);
  updateTimeInfo();
  defineParameters(kParameters);
  completeConstruction();
}

CSkarnChorusEffect::~CSkarnChorusEffect() = default;

AEffEditor* CSkarnChorusEffect::createEditor() { return new CSkarnChorusEditor(this); }

// Runs the whole list on each change, so the setters must tolerate being given a value they
// already hold. Only the two mix gains depend on the index.
void CSkarnChorusEffect::parameterChanged(VstInt32 index) {
  // Every engine setting follows the table, whatever changed.
  engine.setLimiter(toNormalized(kLimiter));
  engine.setLowEqOn(toNormalized(kLowEqIn));
  engine.setHighEqOn(toNormalized(kHighEqIn));
  engine.setLowEqGain(toNormalized(kLowEqGain));
  engine.setHighEqGain(toNormalized(kHighEqGain));
  engine.setHighPassA(toNormalized(kHpfA));
  engine.setHighPassB(toNormalized(kHpfB));
  // The rate knob has two readings. Here its position goes in as a tempo division for synced use;
  // processBlock passes the same position to setRateA when sync is off.
  engine.setDivisionA(toNormalized(kRateA));
  engine.setDivisionB(toNormalized(kRateB));
  engine.setDepthA(toNormalized(kDepthA));
  engine.setDepthB(toNormalized(kDepthB));
  engine.setPanA(toNormalized(kPanA));
  engine.setPanB(toNormalized(kPanB));
  engine.setLowPassA(toNormalized(kLpfA));
  engine.setLowPassB(toNormalized(kLpfB));
  engine.setDelayA(toNormalized(kDelayA));
  engine.setDelayB(toNormalized(kDelayB));
  engine.setChorusAOn(toNormalized(kChorusAIn));
  engine.setChorusBOn(toNormalized(kChorusBIn));
  engine.setWaveA(toNormalized(kWaveA));
  engine.setWaveB(toNormalized(kWaveB));
  engine.setPannerOn(toNormalized(kPannerIn));
  engine.setDivisionPanner(toNormalized(kPannerRate));
  engine.setPannerDepth(toNormalized(kPannerDepth));
  engine.setPannerWave(toNormalized(kPannerWave));
  // A normalized level of 0.5 gives unity gain and 1 gives a factor of 2, about 6 dB up.
  inputGain = 2.f * toNormalized(kInputLevel);
  outputGain = 2.f * toNormalized(kOutputLevel);
  // The square roots are taken only when the mix itself changes. Both gains start at 0 and are
  // written nowhere else, so the processed signal is silent until a call with kMix has come
  // through.
  if (index == kMix) {
    const float mix = toNormalized(kMix);
    // Equal power: the squares of the two gains add up to 1. A mix of 0.5 gives about 0.707 for
    // each, and a mix of 1 gives dry 0 and wet 1. The mix must lie in 0..1, or one root is not a
    // number.
    dryGain = std::sqrt(1.f - mix);
    wetGain = std::sqrt(mix);
  }
  syncA = toNormalized(kChorusASync);
  syncB = toNormalized(kChorusBSync);
  syncPanner = toNormalized(kPannerSync);
  engine.setSyncA(syncA);
  engine.setSyncB(syncB);
  engine.setSyncPanner(syncPanner);
  // Only the target is stored. The next block hands it to the fade, which moves towards it instead
  // of jumping.
  bypassTarget = toNormalized(kBypass);
}

void CSkarnChorusEffect::setSampleRate(float rate) {
  // The base class and the engine both get the corrected rate: 96000 passes through, while 8000 or
  // a NaN becomes 44100. The upper bound also keeps the integer cast below in range.
  const float r = chorusRate(rate);
  AudioEffectX::setSampleRate(r);
  internalRate = (VstInt32)r;
  engine.setSampleRate(r);
  setParameter(kBypass, toNormalized(kBypass));
}

// The LFO indexes 39 to 41 lie beyond the 33 table rows, so they are answered first, straight from
// the engine. An index that is neither an LFO value nor a valid parameter reads as 0.
float CSkarnChorusEffect::getParameter(VstInt32 index) {
  if (index == kLfoValueA) return engine.getLfoValue(0);
  if (index == kLfoValueB) return engine.getLfoValue(1);
  if (index == kLfoValuePanner) return engine.getLfoValue(2);
  return isValidParameter(index) ? toNormalized(index) : 0.f;
}

// The caller's buffer must hold kTextSize characters. An unknown index yields an empty text.
void CSkarnChorusEffect::getParameterDisplay(VstInt32 index, char* text) {
  const ParameterDefinition* def = getDefinition(index);
  if (!def) {
    *text = 0;
    return;
  }
  const float v = def->value;
  const float x = toNormalized(index);
  // Each sync switch is loaded once here, so the choice of text below rests on a single reading
  // even if the audio thread changes it meanwhile. All other parameters count as unsynced.
  const float sync = index == kRateA       ? syncA.load()
                     : index == kRateB      ? syncB.load()
                     : index == kPannerRate ? syncPanner.load()
                                            : 0.f;
  if (sync != 0.f) {
    // Truncation gives 23 steps: 0.5 becomes 11, "1/2 Bar Dotted", and the last step, 22, is
    // reached only at 1. The clamp keeps the index inside the name table, so the name is never
    // null.
    int d = (int)(x * 22.f);
    if (d < 0) d = 0;
    if (d > 22) d = 22;
    TextBuffer::copyCut(text, kTextSize, skarnChorusDivisionName(d));
  } else if (index == kRateA || index == kRateB || index == kPannerRate) {
    std::snprintf(text, kTextSize, "%.1f", v);
  } else if (index == kWaveA || index == kWaveB || index == kPannerWave) {
    // The range is tested before the cast, since converting a NaN or an oversized float to int is
    // undefined. A value outside the five waves shows an empty text.
    const char* name = v >= 0.f && v < 5.f ? skarnChorusWaveName((int)v) : nullptr;
    TextBuffer::copyCut(text, kTextSize, name ? name : "");
  } else if (def->unit == kUnitSwitch) {
    TextBuffer::copyCut(text, kTextSize, v >= 0.5f ? "On" : "Off");
  } else if (def->unit == kUnitPercent) {
    std::snprintf(text, kTextSize, "%.1f %%", v);
  } else {
    std::snprintf(text, kTextSize, "%.2f", v);
  }
}

// 120 bpm gives 2 beats per second. The result is always above zero for an ordinary tempo, as
// zero, negative and non-finite tempos fall back to the default.
float CSkarnChorusEffect::hostBeatsPerSecond() const {
  // A host without a usable tempo counts as 120 bpm.
  const double tempo = hostTime().tempo();
  const double bpm = std::isfinite(tempo) && tempo > 0.0 ? tempo : 120.0;
  return (float)(bpm / 60.0);
}

void CSkarnChorusEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                      VstInt32 outputCount) {
  // With fewer than two channels on either side the outputs are left as they are.
  if (frames < 1 || inputCount < 2 || outputCount < 2) return;
  // The fade must learn its target and the block length before steady, value or next are asked.
  bypass.beginBlock(bypassTarget, frames);
  updateTimeInfo();
  const float beatsPerSecond = hostBeatsPerSecond();
  // The rate setter takes two kinds of value: the knob position when free, beats per second when
  // synced. It is called for each block so that a tempo change is followed.
  engine.setRateA(syncA <= 0.5f ? toNormalized(kRateA) : beatsPerSecond);
  engine.setRateB(syncB <= 0.5f ? toNormalized(kRateB) : beatsPerSecond);
  engine.setPannerRate(syncPanner <= 0.5f ? toNormalized(kPannerRate) : beatsPerSecond);
  // A stretch at a time: the fade, the input stage, the engine over each
  // run of frames that are not wholly bypassed, the output stage.
  constexpr VstInt32 kStretch = 256;
  float mixes[kStretch], inL[kStretch], inR[kStretch], xL[kStretch], xR[kStretch], wL[kStretch], wR[kStretch];
  if (bypass.steady()) {
    // The fade stands still: one mix for the whole block.
    const float mix = bypass.value();
    // Stands in for the calls to next that this path does not make.
    bypass.skip(frames);
    steadyBlock(inputs, outputs, frames, mix);
    return;
  }
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    const VstInt32 n = frames - start < kStretch ? frames - start : kStretch;
    // The whole stretch of input is copied before anything is written, so the outputs may share
    // memory with the inputs.
    for (VstInt32 i = 0; i < n; ++i) {
      mixes[i] = bypass.next();
      inL[i] = inputs[0][start + i];
      inR[i] = inputs[1][start + i];
      xL[i] = (inL[i] + kOffset - kOffset) * inputGain;
      xR[i] = (inR[i] + kOffset - kOffset) * inputGain;
    }
    // Frames at a mix of exactly 1 are left out of the runs, so their places in wL and wR stay
    // unwritten and the engine's state does not advance for them.
    forEachWetRun(mixes, n, [&](int b, int count) { engine.processBlock(xL + b, xR + b, wL + b, wR + b, count); });
    for (VstInt32 i = 0; i < n; ++i) {
      const float mix = mixes[i];
      // Must come before the wet buffers are read, as they hold nothing valid for this frame. It
      // also passes the input on bit for bit, without the gains or the offset.
      if (mix == 1.f) {
        outputs[0][start + i] = inL[i];
        outputs[1][start + i] = inR[i];
        continue;
      }
      const float l = (dryGain * xL[i] + wetGain * wL[i] + kOffset - kOffset) * outputGain;
      const float r = (dryGain * xR[i] + wetGain * wR[i] + kOffset - kOffset) * outputGain;
      // Linear crossfade from processed to input. With an input of 0.8, a processed value of 0.4
      // and a mix of 0.25 the result is 0.4 * 0.25 + 0.4 = 0.5.
      outputs[0][start + i] = (inL[i] - l) * mix + l;
      outputs[1][start + i] = (inR[i] - r) * mix + r;
    }
  }
}

// processBlock's stages with every frame at one mix, four frames at a time.
// Each frame reads both inputs before it writes either output, so the
// outputs may be the inputs.
void CSkarnChorusEffect::steadyBlock(float** inputs, float** outputs, VstInt32 frames, float mix) {
  // Wholly bypassed: the engine is not run, so its signal state stands still until the fade leaves
  // 1.
  if (mix == 1.f) {
    for (VstInt32 i = 0; i < frames; ++i) {
      const float l = inputs[0][i], r = inputs[1][i];
      outputs[0][i] = l;
      outputs[1][i] = r;
    }
    return;
  }
  constexpr VstInt32 kStretch = 256;
  float xL[kStretch], xR[kStretch], wL[kStretch], wR[kStretch];
  // One set of gains serves the whole block, and as locals they need not be reloaded after each
  // store through a float pointer.
  const float gainIn = inputGain, gainOut = outputGain, dry = dryGain, wet = wetGain;
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    const VstInt32 n = frames - start < kStretch ? frames - start : kStretch;
    const float* const inL = inputs[0] + start;
    const float* const inR = inputs[1] + start;
    float* const outL = outputs[0] + start;
    float* const outR = outputs[1] + start;
    // The lane argument is used only for its type T, which tells load how many frames to take; the
    // arithmetic is written once for whatever T is.
    lanes::forEachQuad(n, [&](int i, auto lane) {
      using T = decltype(lane);
      lanes::store(xL + i, (lanes::load<T>(inL + i) + kOffset - kOffset) * gainIn);
      lanes::store(xR + i, (lanes::load<T>(inR + i) + kOffset - kOffset) * gainIn);
    });
    // xL and xR must survive this call unchanged, because the loop below reads them again as the
    // dry signal.
    engine.processBlock(xL, xR, wL, wR, n);
    lanes::forEachQuad(n, [&](int i, auto lane) {
      using T = decltype(lane);
      const T a = lanes::load<T>(inL + i), b = lanes::load<T>(inR + i);
      const T l = (dry * lanes::load<T>(xL + i) + wet * lanes::load<T>(wL + i) + kOffset - kOffset) * gainOut;
      const T r = (dry * lanes::load<T>(xR + i) + wet * lanes::load<T>(wR + i) + kOffset - kOffset) * gainOut;
      lanes::store(outL + i, (a - l) * mix + l);
      lanes::store(outR + i, (b - r) * mix + r);
    });
  }
}
