/*
 * Runs the equaliser's audio path and passes changes from the host's threads to it. Setters only
 * store a value or raise a counter. processBlock starts with prepareBlock, which compares those
 * counters and the stored values with what was last carried out, and alone touches the equaliser,
 * the gains and the meter decay. Samples then go through the gains and the equaliser in short
 * stretches. The peaks gathered on the way are published once per block, and getMeterReading turns
 * them into a display value on request.
 */
#include "CCaddowProgramEQEffect.h"

#include <algorithm>
#include <cmath>

#include "CCaddowProgramEQEditor.h"
#include "CaddowProgramEQPrograms.h"
#include "CaddowProgramEQTexts.h"
#include "DspCommon.h"
#include "TarnwellVendorCodes.h"
#include "TextBuffer.h"

namespace {

using E = CCaddowProgramEQEffect;

const size_t kParameterNameSize = 32;
// A finite sample beyond this is held here before the meters and the equaliser.
constexpr float kSampleBound = 1000.f;
// A held peak falls by 20 dB in this many seconds.
constexpr double kMeterFallSeconds = 0.6;
// A reading is 0.75 * level^0.485: a peak of 1.0 reads 0.75, a peak of 0.1 about 0.25, and silence
// 0.
constexpr float kMeterLaw = 0.485f;
constexpr float kMeterScale = 0.75f;
constexpr float kLevelSpanDb = 24.f, kLevelOffsetDb = 12.f, kSilenceDb = -90.f;

// The sample as the meters and the equaliser take it: not a number at all
// enters as silence, an absurd one is held.
inline float admitted(float x) {
  // This test has to come before the clamp: std::max and std::min with these argument orders would
  // hand a NaN straight through. Infinities also become 0 here instead of being held at the bound.
  if (!std::isfinite(x)) return 0.f;
  return std::min(std::max(x, -kSampleBound), kSampleBound);
}

// A peak that takes a louder level at once and otherwise falls; the fall
// is worked out in double precision.
inline float follow(float peak, float level, double decay) {
  return level > peak ? level : static_cast<float>(peak * decay);
}

double meterDecayFor(int32_t rate) {
  // No rate at all: the meters drop at once.
  if (rate < 1) return kDenormalGuardD;
  // The factor for one sample is 10^(-1 / (0.6 * rate)). At 44100 Hz, 0.6 s is 26460 samples, and
  // that many multiplications bring a peak down to a tenth, which is 20 dB.
  return 1.0 / std::pow(10.0, 1.0 / (kMeterFallSeconds * static_cast<double>(rate))) + kDenormalGuardD;
}

// A NaN comes out as a NaN, since both comparisons with it are false; incomingValue therefore
// tests for it before clamping.
float clampTo(float v, float low, float high) { return std::min(std::max(v, low), high); }

// The adapter's plain values as normalised ones.
float fromPlainValue(VstInt32 index, float v) {
  // The small amounts added keep a stepped setting from landing just under its step, because the
  // texts truncate: step 7 of 12 becomes 7/12 + 0.0001, which times 12 is 7.0012 and reads as step
  // 7. At the top the sum passes 1, and incomingValue brings it back. The mid gains and bandwidths
  // are not clamped here and rely on that same final clamp.
  switch (index) {
    case E::kLowBoost: return clampTo(v, 0.f, 13.f) / 13.f + 0.001f;
    case E::kLowAtten: return clampTo(v, 0.f, 17.f) / 17.f + 0.001f;
    case E::kHighBoost: return clampTo(v, 0.f, 18.f) / 18.f + 0.001f;
    case E::kHighAtten: return clampTo(v, 0.f, 16.f) * 0.0625f + 0.001f;
    case E::kLowFreq:
    case E::kHighFreq:
    case E::kLoMidFreq:
    case E::kHiMidFreq:
    case E::kInputLevel:
    case E::kOutputLevel: return clampTo(v, 0.f, 12.f) / 12.f + 0.0001f;
    case E::kLoMidGain:
    case E::kHiMidGain: return (v + 18.f) / 36.f;
    case E::kLoMidBandwidth:
    case E::kHiMidBandwidth: return (v - 0.7f) / 3.f;
    case E::kHPF:
    case E::kLPF: return clampTo(v, 0.f, 5.f) / 5.f + 0.0001f;
    // Plain 0, 1 and 2 become exactly 0, 0.5 and 1, the values getMeterReading compares against.
    case E::kMeterMode: return v > 2.f ? 1.f : (v < 0.f ? 0.f : v * 0.5f);
    default: return v;
  }
}

// The settings a new rate redesigns, in this order.
const VstInt32 kFrequencySettings[] = {E::kLowFreq, E::kHighFreq, E::kLoMidFreq, E::kHiMidFreq, E::kHPF, E::kLPF};

}  // namespace

const LegacyTraits CCaddowProgramEQEffect::kTraits = {
    "Caddow Program EQ", kNumParams, kNumPrograms, CCONST('C', 'p', 'q', '6'), CCONST('C', 'p', 'q', '6'), false,
    "kp7p", "kp7b", "KPQ-7 Bank 1", true};

CCaddowProgramEQEffect::CCaddowProgramEQEffect(audioMasterCallback audioMaster)
    : CTarnwell(audioMaster, kTraits), eq(getIntegerSampleRate()), requestedRate(getIntegerSampleRate()) {
  // NaN compares unequal to everything, so the first prepareBlock applies every setting, even one
  // whose value is 0.
  for (float& a : applied) a = std::nanf("");
  for (std::atomic<float>& m : publishedMeters) m.store(0.f);
  meterDecay = meterDecayFor(getIntegerSampleRate());
  // Both arrays must be filled before completeConstruction receives them; they are members of this
  // class and hold nothing yet.
  CaddowProgramEQPrograms::fillValues(CaddowProgramEQPrograms::kWelcome, defaultValues);
  CaddowProgramEQPrograms::fillValues(CaddowProgramEQPrograms::kInit, initValues);
  completeConstruction(defaultValues, initValues);
  // Program 0's settings are in place before the first block.
  prepareBlock();
}

CCaddowProgramEQEffect::~CCaddowProgramEQEffect() = default;

CTarnwellEditor* CCaddowProgramEQEffect::createEditor() { return new CCaddowProgramEQEditor(this); }

void CCaddowProgramEQEffect::fillFactoryPrograms() {
  // Row p goes to record p + 1, so the 21 rows fill records 1 to 21, the last of the 22, and
  // record 0 is left alone.
  for (int p = 0; p < CaddowProgramEQPrograms::kFactoryCount; ++p) {
    const CaddowProgramEQPrograms::Program& program = CaddowProgramEQPrograms::kFactory[p];
    LegacyProgramRecord& record = getPrograms().record(p + 1);
    record.setName(program.name);
    CaddowProgramEQPrograms::fillValues(program, record.values());
  }
}

float CCaddowProgramEQEffect::levelGain(float x) {
  // Settings of 0, 0.5 and 1 give -12, 0 and +12 dB, that is factors of about 0.25, 1 and 3.98.
  const float db = kLevelSpanDb * x - kLevelOffsetDb;
  return db > kSilenceDb ? std::pow(10.f, db / 20.f) : 0.f;
}

// --- the host's side ------------------------------------------------------------------

void CCaddowProgramEQEffect::setSampleRate(float rate) {
  CTarnwell::setSampleRate(rate);
  requestedRate.store(getIntegerSampleRate(), std::memory_order_relaxed);
  // Raised after the rate is stored, with release order, so a block that sees the new count also
  // sees that rate or a later one. Several changes between two blocks lead to one redesign with
  // the latest rate.
  rateRequests.fetch_add(1, std::memory_order_release);
}

// The equaliser may be running on the audio thread, so its state is not cleared here. Only a
// difference in the count matters: a suspend and a resume between two blocks cause a single clear.
void CCaddowProgramEQEffect::suspend() { clearsAsked.fetch_add(1, std::memory_order_release); }

void CCaddowProgramEQEffect::resume() { clearsAsked.fetch_add(1, std::memory_order_release); }

VstIntPtr CCaddowProgramEQEffect::vendorSpecific(VstInt32 index, VstIntPtr, void*, float) {
  const bool on = index == kTarnwellPlainValueOn;
  plainValueMode.store(on);
  return on ? 1 : 0;
}

float CCaddowProgramEQEffect::incomingValue(VstInt32 index, float value) {
  // The order matters: conversion can leave the 0 .. 1 range or carry a NaN along, so the NaN test
  // and the clamp work on its result. A plain "Low Boost" of 13 becomes 1.001 and is stored as 1.
  if (plainValueMode.load(std::memory_order_relaxed)) value = fromPlainValue(index, value);
  if (std::isnan(value)) return storedValue(index);
  // Beyond 0 .. 1 the gains and the bandwidths leave their laws.
  return clampTo(value, 0.f, 1.f);
}

void CCaddowProgramEQEffect::getParameterName(VstInt32 index, char* text) {
  // The internal values and "Programs" have no name in the table, so they fall through to the base
  // class.
  if (const char* name = CaddowProgramEQTexts::parameterName(index))
    TextBuffer::copyCut(text, kParameterNameSize, name);
  else
    CTarnwell::getParameterName(index, text);
}

void CCaddowProgramEQEffect::getParameterDisplay(VstInt32 index, char* text) {
  CaddowProgramEQTexts::valueText(index, storedValue(index), text);
}

float CCaddowProgramEQEffect::getMeterReading(VstInt32 index) {
  if (index != kLeftMeter && index != kRightMeter) return 0.f;
  const float mode = storedValue(kMeterMode);
  const int channel = index == kRightMeter;
  float level;
  // The mode is compared exactly: 0 picks the input pair, 0.5 the output pair, and any other value
  // reads as 0.
  if (mode == 0.f)
    level = publishedMeters[channel].load(std::memory_order_relaxed);
  else if (mode == 0.5f)
    level = publishedMeters[2 + channel].load(std::memory_order_relaxed);
  else
    return 0.f;
  return std::pow(level, kMeterLaw) * kMeterScale;
}

// --- the audio thread's side -------------------------------------------------------------

void CCaddowProgramEQEffect::prepareBlock() {
  // The rate comes first, so that the settings handed over further down are worked out for it. The
  // counts are compared for inequality only, so wrapping round does no harm.
  const uint32_t rates = rateRequests.load(std::memory_order_acquire);
  if (rates != ratesDone) {
    ratesDone = rates;
    applySampleRate(requestedRate.load(std::memory_order_relaxed));
  }
  const uint32_t clears = clearsAsked.load(std::memory_order_acquire);
  if (clears != clearsDone) {
    clearsDone = clears;
    eq.reset();
  }
  for (VstInt32 i = kLowBoost; i < kPrograms; ++i) {
    const float x = storedValue(i);
    // Settings already sent by applySampleRate match their applied value and are not sent twice,
    // unless they changed in between.
    if (x != applied[i]) apply(i, x);
  }
}

void CCaddowProgramEQEffect::applySampleRate(int32_t rate) {
  meterDecay = meterDecayFor(rate);
  // The equaliser must know the new rate before the frequency settings are sent again, whether or
  // not their values changed.
  eq.setSampleRate(rate);
  for (VstInt32 t : kFrequencySettings) {
    applied[t] = storedValue(t);
    eq.setParam(t, applied[t]);
  }
}

void CCaddowProgramEQEffect::apply(VstInt32 index, float x) {
  applied[index] = x;
  // "Phase", "Power Switch" and "Meter Mode" are only noted as applied; the code that needs them
  // reads the stored value directly.
  if (index <= kLPF)
    eq.setParam(index, x);
  else if (index == kInputLevel)
    inputGain = levelGain(x);
  else if (index == kOutputLevel)
    outputGain = levelGain(x);
}

void CCaddowProgramEQEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                          VstInt32 outputCount) {
  // Returning before prepareBlock leaves requests pending, because the done counters have not
  // moved.
  if (!inputs || !outputs || frames <= 0) return;
  prepareBlock();
  const int channels = static_cast<int>(std::min<VstInt32>(std::min<VstInt32>(inputCount, outputCount), 2));
  const bool power = storedValue(kPowerSwitch) != 0.f;
  const float polarity = storedValue(kPhase) != 0.f ? -1.f : 1.f;
  const double decay = meterDecay;
  bool finite = true;
  if (!power) {
    for (VstInt32 i = 0; i < frames; ++i) {
      for (int c = 0; c < channels; ++c) {
        const float x = inputs[c][i];
        // Passed as it came, except what is not a number at all.
        const float y = std::isfinite(x) ? x : 0.f;
        // With the power off the meters take in no new level and just fall away from their last
        // peaks.
        meters[c] = flushDenormal(static_cast<float>(meters[c] * decay));
        meters[2 + c] = flushDenormal(static_cast<float>(meters[2 + c] * decay));
        outputs[c][i] = polarity * y;
      }
    }
  }
  // The equaliser runs a stretch at a time; each meter follows its own
  // signal, so the input meters go first and the output meters after.
  for (VstInt32 start = 0; power && start < frames; start += kStretch) {
    // A block of 600 frames runs as stretches of 256, 256 and 88. The length must not exceed
    // kStretch, the size of each scratch row.
    const int n = static_cast<int>(std::min<VstInt32>(kStretch, frames - start));
    for (int c = 0; c < channels; ++c) {
      float& inMeter = meters[c];
      float* v = stretch[c];
      for (int i = 0; i < n; ++i) {
        // All channels of a stretch are copied to scratch before its outputs are written, so the
        // host may pass the same buffers for both. The input meter sees the signal after the input
        // gain.
        v[i] = admitted(inputs[c][start + i]) * inputGain;
        inMeter = flushDenormal(follow(inMeter, std::fabs(v[i]), decay));
      }
    }
    if (channels == 2)
      eq.processBlockStereo(stretch[0], stretch[1], n);
    else
      for (int c = 0; c < channels; ++c) eq.processBlock(c, stretch[c], n);
    for (int c = 0; c < channels; ++c) {
      float& outMeter = meters[2 + c];
      const float* v = stretch[c];
      for (int i = 0; i < n; ++i) {
        float y = v[i] * outputGain;
        // A bad sample goes out as silence and is only noted; the equaliser is reset once, after
        // the whole block.
        if (!std::isfinite(y)) {
          y = 0.f;
          finite = false;
        }
        outMeter = flushDenormal(follow(outMeter, std::fabs(y), decay));
        outputs[c][start + i] = polarity * y;
      }
    }
  }
  // Each meter is a separate value that guards no other data, so relaxed order is enough.
  for (int k = 0; k < 4; ++k) publishedMeters[k].store(meters[k], std::memory_order_relaxed);
  // A section whose state stopped being a number starts again from rest.
  if (!finite || !eq.isFinite()) eq.reset();
}
