/*
 * Runs the reverb block by block and takes the host's rate changes and clear requests through
 * atomic counters. prepareBlock compares the counters and the stored parameters with what was last
 * applied and updates the DSP on the audio thread. processBlock then either passes the input
 * through or hands pieces of at most 64 frames to runChunk, which meters, delays, reverberates,
 * equalises, narrows and mixes them. After the audio the meters are published, and a stage whose
 * state is no longer finite causes a clear.
 */
#include "CCaddowReverbEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "CCaddowReverbEditor.h"
#include "CaddowReverbPrograms.h"
#include "CaddowReverbTexts.h"
#include "DspCommon.h"
#include "TextBuffer.h"

using E = CCaddowReverbEffect;

const LegacyTraits CCaddowReverbEffect::kTraits = {
    "Caddow Reverb", kNumParams, kNumPrograms, CCONST('C', 'r', 'v', '6'), CCONST('C', 'r', 'v', 'b'), true,
    "svp", "svb", "SkarnVerb Bank 1", false};

namespace {

struct Row {
  const char* name;
  float welcome;  // every record's default ("Welcome...")
  float init;     // what "Init Current Preset" writes
};

// The parameter table, by index. "Internal use" and "Programs" are only
// stored; their columns are not applied.
constexpr Row kParameters[E::kNumParams] = {
    {"Internal use", 0.f, 0.f},  {"Internal use", 0.f, 0.f},  {"PreDelay", 0.f, 0.f},
    {"Ambiance", 0.4166667f, 0.5f}, {"Amb-Level", 0.3f, 0.5f},  {"Decay-RT60", 0.74f, 0.5f},
    {"Damping", 0.5f, 0.5f},     {"Tail Level", 0.5f, 0.5f},  {"Width", 1.f, 1.f},
    {"Power", 1.f, 1.f},         {"Eq OnOff", 0.f, 0.f},      {"LoGain", 0.5f, 0.5f},
    {"LoFreq", 0.5f, 0.5f},      {"HiGain", 0.5f, 0.5f},      {"HiFreq", 0.5f, 0.5f},
    {"Input Level", 0.5f, 0.5f}, {"Output Level", 0.5f, 0.5f}, {"Mix", 1.f, 1.f},
    {"Quality", 0.f, 0.f},       {"Programs", 0.f, 0.f},
};

template <class Pick>
constexpr std::array<float, E::kNumParams> column(Pick pick) {
  std::array<float, E::kNumParams> values{};
  for (size_t i = 0; i < values.size(); ++i) values[i] = pick(kParameters[i]);
  return values;
}

}  // namespace

const std::array<float, E::kNumParams> CCaddowReverbEffect::kWelcomeValues =
    column([](const Row& r) { return r.welcome; });
const std::array<float, E::kNumParams> CCaddowReverbEffect::kInitValues = column([](const Row& r) { return r.init; });

namespace {

// Hosts give parameter names more room than the 8 characters VST 2.4 names.
constexpr size_t kParameterNameSize = 32;
// Samples beyond this are held to it before any recursive stage or meter.
constexpr float kSampleBound = 1000.f;
// The pre-delay lines hold one second at the highest rate, plus ten samples.
constexpr int32_t kPreDelayCapacity = static_cast<int32_t>(E::kTankCapacity) + 10;
// A meter falls by a factor of 10 in this many seconds.
constexpr double kMeterFallSeconds = 0.8;
constexpr float kMeterPower = 0.485f;

inline float admitted(float x) {
  // std::min and std::max would hand a NaN through, so it is caught here first; infinities become
  // silence too, not the bound.
  if (!std::isfinite(x)) return 0.f;
  return std::min(std::max(x, -kSampleBound), kSampleBound);
}

inline float bounded(float x) { return std::min(std::max(x, -kSampleBound), kSampleBound); }

// A peak meter rises to a larger level at once and otherwise falls.
inline float follow(float meter, float level, double release) {
  return level > meter ? level : static_cast<float>(meter * release);
}

double meterReleaseFor(int32_t rate) {
  // The factor for one sample. At 44100 Hz 0.8 seconds are 35280 samples, so it is 10^(-1/35280),
  // about 0.999935, and that many steps leave a tenth.
  return 1.0 / std::pow(10.0, 1.0 / (kMeterFallSeconds * static_cast<double>(rate))) + kDenormalGuardD;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here;
// requestedRate may read workingRate only because that is declared earlier.
CCaddowReverbEffect::CCaddowReverbEffect(audioMasterCallback audioMaster)
    : CTarnwell(audioMaster, kTraits),
      tank(kTankCapacity),
      shelves(getIntegerSampleRate()),
      preDelayL(getIntegerSampleRate(), kPreDelayCapacity),
      preDelayR(getIntegerSampleRate(), kPreDelayCapacity),
      tail(getIntegerSampleRate()),
      workingRate(wholeSampleRate(getIntegerSampleRate())),
      requestedRate(workingRate) {
  // NaN is unequal to everything, so the first prepareBlock applies every parameter from PreDelay
  // to Quality. Build options that let the compiler assume there are no NaNs would break this.
  for (float& a : applied) a = std::nanf("");
  for (std::atomic<float>& m : meters) m.store(0.f);
  preDelayL.setDelay(workingRate + 10);
  preDelayR.setDelay(workingRate + 10);
  meterRelease = meterReleaseFor(workingRate);
  completeConstruction(kWelcomeValues.data(), kInitValues.data());
}

CCaddowReverbEffect::~CCaddowReverbEffect() = default;

CTarnwellEditor* CCaddowReverbEffect::createEditor() { return new CCaddowReverbEditor(this); }

// --- the host's side ------------------------------------------------------------------

void CCaddowReverbEffect::setSampleRate(float rate) {
  CTarnwell::setSampleRate(rate);
  // The rate is stored before the counter is raised with release; prepareBlock reads the counter
  // with acquire, so once it sees the raised counter it also sees this rate or a later one.
  // Several changes between two blocks lead to one update with the latest rate.
  requestedRate.store(wholeSampleRate(getIntegerSampleRate()), std::memory_order_relaxed);
  rateRequests.fetch_add(1, std::memory_order_release);
}

// Counts the request instead of clearing here, because the buffers belong to the audio thread. A
// suspend and a resume between two blocks cause a single clear.
void CCaddowReverbEffect::suspend() { clearsAsked.fetch_add(1, std::memory_order_release); }

void CCaddowReverbEffect::resume() { clearsAsked.fetch_add(1, std::memory_order_release); }

float CCaddowReverbEffect::incomingValue(VstInt32 index, float value) {
  // A stored NaN would differ from the applied value at every block and be applied again each
  // time.
  if (std::isnan(value)) return storedValue(index);
  return std::min(std::max(value, 0.f), 1.f);
}

float CCaddowReverbEffect::getMeterReading(VstInt32 index) {
  if (index < kInputLeftMeter || index > kOutputRightMeter) return 0.f;
  // The power below one spreads low levels over more of the scale: a peak of 0.25 reads about
  // 0.51, while 0 and 1 stay put.
  return std::pow(meters[index - kInputLeftMeter].load(std::memory_order_relaxed), kMeterPower);
}

void CCaddowReverbEffect::getParameterName(VstInt32 index, char* text) {
  if (index >= kPreDelay && index <= kQuality)
    TextBuffer::copyCut(text, kParameterNameSize, kParameters[index].name);
  else
    CTarnwell::getParameterName(index, text);
}

void CCaddowReverbEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (index < kPreDelay || index > kPrograms) {
    *text = 0;
    return;
  }
  CaddowReverbTexts::valueText(index, storedValue(index), text);
}

void CCaddowReverbEffect::fillFactoryPrograms() {
  namespace factory = CaddowReverbPrograms;
  for (int p = 0; p < factory::kCount; ++p) {
    const factory::Program& f = factory::kTable[p];
    // Record 0 is left as it is; factory program p goes to record p + 1, so the 26 records have
    // room for at most 25.
    LegacyProgramRecord& record = getPrograms().record(p + 1);
    record.setName(f.name);
    float* v = record.values();
    v[kPreDelay] = f.preDelay;
    v[kAmbiance] = f.ambiance;
    v[kAmbLevel] = f.ambLevel;
    v[kDecay] = f.decay;
    v[kDamping] = f.damping;
    v[kTailLevel] = f.tailLevel;
    v[kWidth] = f.width;
    v[kPower] = factory::kPower;
    v[kEqOnOff] = f.eqOnOff;
    v[kLoGain] = f.loGain;
    v[kLoFreq] = f.loFreq;
    v[kHiGain] = f.hiGain;
    v[kHiFreq] = f.hiFreq;
    v[kInputLevel] = factory::kLevel;
    v[kOutputLevel] = factory::kLevel;
    v[kMix] = factory::kMix;
    v[kQuality] = factory::kQuality;
    v[kInternalUse] = v[kInternalUse2] = v[kPrograms] = 0.f;
  }
}

// --- the audio thread's side -------------------------------------------------------------

void CCaddowReverbEffect::prepareBlock() {
  // Every rate the host gives is taken, also the one the effect started
  // at: the tank's taps start at its capacity's rate.
  const uint32_t rates = rateRequests.load(std::memory_order_acquire);
  // The rate comes before the parameters because the pre-delay is converted to samples at
  // workingRate. Inequality is tested, not order, so a counter that wraps round does no harm.
  if (rates != ratesDone) {
    ratesDone = rates;
    applySampleRate(requestedRate.load(std::memory_order_relaxed));
  }
  const uint32_t clears = clearsAsked.load(std::memory_order_acquire);
  if (clears != clearsDone) {
    clearsDone = clears;
    clearAll();
  }
  for (VstInt32 i = kPreDelay; i <= kQuality; ++i) {
    const float x = storedValue(i);
    if (x != applied[i]) apply(i, x);
  }
}

void CCaddowReverbEffect::applySampleRate(int32_t rate) {
  workingRate = rate;
  preDelayL.setDelay(rate + 10);
  preDelayR.setDelay(rate + 10);
  shelves.setSampleRate(rate);
  // The new rate retunes all 24 combs; the count "Quality" chose comes back.
  const int32_t combs = tail.getCombCount();
  tail.setSampleRate(rate);
  tail.setCombCount(combs);
  tank.setSampleRate(rate);
  // The same setting means another number of samples at the new rate. Before the first apply it is
  // still NaN, which setPreDelay ignores.
  setPreDelay(applied[kPreDelay]);
  meterRelease = meterReleaseFor(rate);
}

void CCaddowReverbEffect::setPreDelay(float x) {
  if (std::isnan(x)) return;
  // Keeps the delay within what the lines hold: 48010 samples at 48000 Hz, but 192010 at 384000
  // Hz, where the capacity is the smaller.
  const int32_t longest = std::min(workingRate + 10, kPreDelayCapacity);
  preDelaySamples = std::min(CaddowReverbTexts::preDelaySamples(x, workingRate), longest);
}

void CCaddowReverbEffect::setQuality(float x) {
  // Exactly half way keeps the count there is.
  if (x == 0.5f) return;
  const int32_t combs = x < 0.5f ? kLowQualityCombs : kHighQualityCombs;
  if (combs != tail.getCombCount()) tail.setCombCount(combs);
}

void CCaddowReverbEffect::apply(VstInt32 index, float x) {
  applied[index] = x;
  switch (index) {
    case kPreDelay: setPreDelay(x); break;
    case kAmbiance: tank.setDiffusion(x); break;
    case kAmbLevel: tank.tapLevel = x; break;
    case kDecay: tail.setParam(CTarnwellVerb::kFeedback, x); break;
    case kDamping:
      tank.setDamping(x);
      tail.setParam(CTarnwellVerb::kDamping, x);
      break;
    case kLoGain: shelves.setParam(CBaxandall::kLowGain, x); break;
    case kLoFreq: shelves.setParam(CBaxandall::kLowFrequency, x); break;
    case kHiGain: shelves.setParam(CBaxandall::kHighGain, x); break;
    case kHiFreq: shelves.setParam(CBaxandall::kHighFrequency, x); break;
    case kInputLevel: inputGain = CaddowReverbTexts::levelGain(x); break;
    case kOutputLevel: outputGain = CaddowReverbTexts::levelGain(x); break;
    case kQuality: setQuality(x); break;
    default: break;  // read where they are used
  }
}

void CCaddowReverbEffect::clearAll() {
  // The shelves and the pre-delay lines are cleared on every call, since touched only tracks the
  // tank and the tail; runChunk writes the lines even with both levels at 0.
  shelves.reset();
  preDelayL.clear();
  preDelayR.clear();
  // Buffers nothing has run through since the last clear are silent already.
  if (!touched) return;
  touched = false;
  tail.clear();
  tank.clear();
}

bool CCaddowReverbEffect::stagesAreFinite() const {
  const float probe = tank.line(0).getLowPassState() + tank.line(1).getLowPassState();
  return std::isfinite(probe) && tail.isFinite() && shelves.isFinite();
}

void CCaddowReverbEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                       VstInt32 outputCount) {
  if (!inputs || !outputs || frames <= 0) return;
  prepareBlock();
  const float* inL = inputs[0];
  const float* inR = inputCount > 1 ? inputs[1] : inputs[0];
  float* outL = outputs[0];
  float* outR = outputCount > 1 ? outputs[1] : nullptr;
  const double release = meterRelease;
  float m[4];
  for (int k = 0; k < 4; ++k) m[k] = meter(k);

  // Only an exact 0 switches off. The audio stages then stand still, so their buffers keep what
  // they held until Power returns, unless a clear or a new rate comes first.
  if (storedValue(kPower) == 0.f) {
    for (VstInt32 i = 0; i < frames; ++i) {
      // Passed as it came, except what is not a number at all.
      const float l = inL[i], r = inR[i];
      // Both inputs are read before either output is written, so a host may use the same buffers
      // for both.
      outL[i] = std::isfinite(l) ? l : 0.f;
      if (outR) outR[i] = std::isfinite(r) ? r : 0.f;
      for (float& level : m) level = static_cast<float>(level * release);
    }
  } else {
    for (VstInt32 start = 0; start < frames; start += kChunk) {
      const int n = static_cast<int>(frames - start < kChunk ? frames - start : kChunk);
      runChunk(inL + start, inR + start, outL + start, outR ? outR + start : nullptr, n, m);
    }
  }
  // Once a block: the meters fall through the denormal range only after
  // many seconds of silence.
  for (int k = 0; k < 4; ++k) meters[k].store(flushDenormal(m[k]), std::memory_order_relaxed);
  // A stage whose state stopped being a number starts again from rest.
  if (!stagesAreFinite()) clearAll();
}

void CCaddowReverbEffect::runChunk(const float* inL, const float* inR, float* outL, float* outR, int frames,
                                   float (&m)[4]) {
  const float ambLevel = storedValue(kAmbLevel);
  const float tailLevel = storedValue(kTailLevel);
  const float tailGain = 2.f * tailLevel;
  const bool eqOn = storedValue(kEqOnOff) != 0.f;
  // The width control cross-feeds the wet channels with weights that sum to 1. Width 1 gives keep
  // 1 and halfW 0, full stereo; 0.5 gives 0.75 and 0.25; width 0 gives 0.5 and 0.5, the same
  // signal on both sides.
  const float w = 1.f - storedValue(kWidth);
  const float halfW = w / 2.f;
  const float keep = 1.f - halfW;
  const float mix = storedValue(kMix);
  const float dryShare = 1.f - mix;
  const double release = meterRelease;

  float dry[2][kChunk], feed[2][kChunk], amb[2][kChunk], tails[2][kChunk];
  for (int i = 0; i < frames; ++i) {
    // dry keeps the input before the input gain, so that gain moves only the wet sound and the
    // input meters. The copy also lets the outputs overwrite the inputs.
    dry[0][i] = admitted(inL[i]);
    dry[1][i] = admitted(inR[i]);
    const float a = bounded(dry[0][i] * inputGain);
    const float b = bounded(dry[1][i] * inputGain);
    m[0] = follow(m[0], std::fabs(a), release);
    m[1] = follow(m[1], std::fabs(b), release);
    // The lines are written even at no delay, so that raising the delay later finds past input in
    // them.
    preDelayL.write(a);
    preDelayR.write(b);
    feed[0][i] = preDelaySamples > 0 ? preDelayL.tap(preDelaySamples) : a;
    feed[1][i] = preDelaySamples > 0 ? preDelayR.tap(preDelaySamples) : b;
  }
  if (ambLevel > 0.f) {
    tank.processBlock(feed[0], feed[1], amb[0], amb[1], frames);
  } else {
    // The array is not initialised and is mixed below, so it must be filled. The skipped tank
    // keeps its state and goes on from there once the level rises.
    std::fill(amb[0], amb[0] + frames, 0.f);
    std::fill(amb[1], amb[1] + frames, 0.f);
  }
  if (tailLevel > 0.f) {
    tail.processBlock(0, feed[0], tails[0], frames);
    tail.processBlock(1, feed[1], tails[1], frames);
  } else {
    std::fill(tails[0], tails[0] + frames, 0.f);
    std::fill(tails[1], tails[1] + frames, 0.f);
  }
  touched = touched || ambLevel > 0.f || tailLevel > 0.f;
  for (int i = 0; i < frames; ++i) {
    // Only the tail is scaled here; the ambience level went to the tank as tapLevel. A Tail Level
    // of 0.5 gives a gain of 1.
    float wetL = tails[0][i] * tailGain + amb[0][i];
    float wetR = tails[1][i] * tailGain + amb[1][i];
    if (eqOn) {
      shelves.process(0, wetL, &wetL);
      shelves.process(1, wetR, &wetR);
    }
    const float l = keep * wetL + halfW * wetR;
    const float r = keep * wetR + halfW * wetL;
    const float oL = (mix * l + dryShare * dry[0][i]) * outputGain;
    const float oR = (mix * r + dryShare * dry[1][i]) * outputGain;
    outL[i] = oL;
    if (outR) outR[i] = oR;
    m[2] = follow(m[2], std::fabs(oL), release);
    m[3] = follow(m[3], std::fabs(oR), release);
  }
}
