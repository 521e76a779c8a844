/*
 * Turns parameter changes into gains and engine settings, and runs each block through input gain,
 * width matrix, limiter drive, engine and output gain in that order. setParameter writes the plain
 * gains to atomics that processReplacing loads once per block; engine values go through
 * handEngine, which stores the value and raises a pending bit. suspend, resume and setSampleRate
 * leave request bits in a similar way. prepareEngine collects both kinds at the head of a block,
 * requests first. Meter levels are loaded into locals, stepped per sample and stored back after
 * the loop.
 */
#include "CBrelk_Vessary_Effect.h"

#include <cmath>

#include "CBrelk_Vessary_Editor.h"

namespace {

constexpr double kDbToFactor = 0.11512925464970228;  // ln 10 / 20
constexpr float kOverLevel = 1.0f;

// A host sample that is not a number enters as silence; a finite one is
// held to +-1000 before any gain, meter or stage sees it.
inline float heldSample(float x) {
  if (!std::isfinite(x)) return 0.f;
  return x > 1000.f ? 1000.f : x < -1000.f ? -1000.f : x;
}

// True on a thread while its setParameter for Power runs the framework's
// resume, which then leaves the engine alone. Per thread: an adapter may
// suspend and resume from the audio thread while a host thread switches.
thread_local bool powerSwitching = false;

// A sample above 1 replaces the held level even when it is smaller, so the level follows the
// latest over; otherwise it fades by one decay step. From a level of 3, a sample of -1.2 gives
// 1.2, while a sample of exactly 1 gives 3 * decay.
inline float overStep(float level, float sample, double decay) {
  const float magnitude = std::fabs(sample);
  return magnitude > kOverLevel ? magnitude : (float)(level * decay);
}

}  // namespace

const TemplateProduct CBrelk_Vessary_Effect::kProduct = {
    "VESSARY", kUniqueId, kVendorVersion, kNumParams, kFirstMeterId, &CBrelk_Vessary_Editor::make};

// index 1 on: name, unit label, minimum, maximum, default, type, exponent
// clang-format off
const TemplateParameterRow CBrelk_Vessary_Effect::kParameters[kNumParams - 1] = {
    {"Input",           "dB", -18,  18,   0, kParamLinear, 0},
    {"Output",          "dB", -18,  18,   0, kParamLinear, 0},
    {"Limiter",         "",     0,   1,   1, kParamOnOff,  0},
    {"Sub-Bass Tuning", "Hz",  32, 256,  50, kParamOctave, 0},
    {"Limiter Gain",    "",     0,  16,   0, kParamLinear, 0},
    {"Stereo Imaging",  "%",  100, 200, 100, kParamLinear, 0},
    {"Sub-Bass Drive",  "",     0, 100,   0, kParamLinear, 0},
    {"Bottom Drive",    "",     0, 100,   0, kParamLinear, 0},
    {"Exciter Drive",   "",     0, 100,   0, kParamLinear, 0},
};
// clang-format on

CBrelk_Vessary_Effect::CBrelk_Vessary_Effect(audioMasterCallback audioMaster)
    : CTemplateEffect(audioMaster, kProduct), vessary(getSampleRate()) {
  readyToProcess = false;
  // These two arrays have no initialisers in the class, so they get their values here, before a
  // meter is read or a setting is handed over.
  for (std::atomic<float>& m : extraMeters) m.store(0.f, std::memory_order_relaxed);
  for (std::atomic<float>& s : engineSettings) s.store(0.f, std::memory_order_relaxed);
  engineRate = getWorkingSampleRate();
  setupParameters(kParameters);
  // No audio runs yet: the engine takes its settings here.
  prepareEngine();
  // No parameter drives the level sensitivity, so it goes straight to the engine instead of
  // through handEngine.
  vessary.setParam(fxVessary::kLevelSensitivity, 1.0f);
  vessary.reset();
  readyToProcess = true;
}

CBrelk_Vessary_Effect::~CBrelk_Vessary_Effect() = default;

// The value is stored before its bit is raised with release order, so a block that sees the bit
// also sees this value or a newer one. Several changes between two blocks collapse into one call
// with the latest value. type is both array index and bit position, so it must lie in 0 .. 7.
void CBrelk_Vessary_Effect::handEngine(int type, float value) {
  engineSettings[type].store(value, std::memory_order_relaxed);
  settingsPending.fetch_or(1u << type, std::memory_order_release);
}

void CBrelk_Vessary_Effect::setParameter(VstInt32 index, float value) {
  powerSwitching = index == kPower;
  CTemplateEffect::setParameter(index, value);
  powerSwitching = false;
  if (!isParameter(index)) return;
  const double n = toNormalized(index);
  switch (index) {
    case kPower:
      power.store((float)n, std::memory_order_relaxed);
      break;
    case kInput:
      // n spans -18 to 18 dB: 0.5 gives 0 dB and a gain of 1, and 1 gives 18 dB, a gain of about
      // 7.94.
      inputGain.store((float)std::exp((36.0 * n - 18.0) * kDbToFactor), std::memory_order_relaxed);
      break;
    case kOutput:
      outputGain.store((float)std::exp((36.0 * n - 18.0) * kDbToFactor), std::memory_order_relaxed);
      break;
    case kLimiter:
      // Kept in two places: processReplacing needs the switch for the drive and the reduction
      // meter, the engine needs it to decide whether to limit.
      limiterSwitch.store((float)n, std::memory_order_relaxed);
      handEngine(fxVessary::kLimiterSwitch, (float)n);
      break;
    case kSubBassTuning:
      handEngine(fxVessary::kSubBassFrequency, (float)n);
      break;
    case kLimiterGain: {
      // This one knob sets both the drive ahead of the engine and the release time inside it: n =
      // 0.5 gives 8 dB, a gain of about 2.51, and a release of about 7.1 ms.
      limiterDriveGain.store((float)std::exp(16.0 * n * kDbToFactor), std::memory_order_relaxed);
      // 1 ms at 0 to 50 ms at 1.
      const float releaseMs = std::pow(2.f, (float)n * std::log(50.f) / std::log(2.f));
      handEngine(fxVessary::kReleaseTime, releaseMs);
      break;
    }
    case kStereoImaging:
      stereoImaging.store((float)n, std::memory_order_relaxed);
      break;
    case kSubBassDrive:
      handEngine(fxVessary::kSubBassAmount, (float)n);
      break;
    case kBottomDrive:
      handEngine(fxVessary::kLowGain, (float)n);
      break;
    case kExciterDrive:
      handEngine(fxVessary::kHighGain, (float)n);
      break;
    default:
      break;
  }
}

void CBrelk_Vessary_Effect::setSampleRate(float rate) {
  readyToProcess = false;
  CTemplateEffect::setSampleRate(rate);
  // The rate is in place before its request bit is released, so prepareEngine cannot see the
  // request together with the old rate.
  engineRate.store(getWorkingSampleRate(), std::memory_order_relaxed);
  requests.fetch_or(kNewRate, std::memory_order_release);
  readyToProcess = true;
}

void CBrelk_Vessary_Effect::suspend() {
  readyToProcess = false;
  CTemplateEffect::suspend();
  // This asks for a reset, which empties the filters but keeps the engine's envelope; the clear
  // that resume asks for drops the envelope too.
  requests.fetch_or(kResetEngine, std::memory_order_release);
  readyToProcess = true;
  extraMeter(kOutputVuLeft).store(0.f, std::memory_order_relaxed);
  extraMeter(kOutputVuRight).store(0.f, std::memory_order_relaxed);
  extraMeter(kGainReduction).store(0.f, std::memory_order_relaxed);
}

void CBrelk_Vessary_Effect::resume() {
  readyToProcess = false;
  CTemplateEffect::resume();
  // A host's resume starts the stream from rest; the Power switch does not.
  if (!powerSwitching) requests.fetch_or(kClearEngine, std::memory_order_release);
  readyToProcess = true;
}

void CBrelk_Vessary_Effect::prepareEngine() {
  const uint32_t asked = requests.exchange(0, std::memory_order_acq_rel);
  // The engine's setSampleRate ends in a reset of its own, so a reset requested alongside a new
  // rate needs no second call.
  if (asked & kNewRate)
    vessary.setSampleRate(engineRate.load(std::memory_order_relaxed));
  else if (asked & kResetEngine)
    vessary.reset();
  if (asked & kClearEngine) vessary.clearAll();
  // The exchange empties the mask, so a change arriving after it raises its bit again and is taken
  // by the next block.
  const uint32_t pending = settingsPending.exchange(0, std::memory_order_acquire);
  for (int type = 0; type < kEngineSettings; ++type)
    if (pending & (1u << type)) vessary.setParam(type, engineSettings[type].load(std::memory_order_relaxed));
  // Done last, so a stage that went non-finite in an earlier block starts this one from cleared
  // state.
  vessary.restartStagesNotFinite();
}

float CBrelk_Vessary_Effect::getExtraMeterValue(VstInt32 id) {
  // Ids 12 to 15 are the framework's peaks and 16 to 22 the levels kept here; an id outside both
  // ranges reads 0.
  if (id >= kFirstMeterId && id < kFirstMeterId + kMeters) return getMeterValue(id);
  if (id >= kInputOverLeft && id <= kGainReduction) return extraMeter((MeterId)id).load(std::memory_order_relaxed);
  return 0.f;
}

// Copies at unity gain and without the +-1000 hold. Both channels are read before either is
// written, so shared or swapped buffers still come out right.
void CBrelk_Vessary_Effect::passThrough(float** inputs, float** outputs, VstInt32 frames) {
  for (VstInt32 i = 0; i < frames; ++i) {
    const float l = inputs[0][i], r = inputs[1][i];
    outputs[0][i] = std::isfinite(l) ? l : 0.f;
    outputs[1][i] = std::isfinite(r) ? r : 0.f;
  }
}

void CBrelk_Vessary_Effect::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  if (!inputs || !outputs || frames <= 0) return;
  const float n = stereoImaging.load(std::memory_order_relaxed);
  // Since a + b = 1, what both channels share passes unchanged, while their difference is scaled
  // by b - a = 1 + n. At n = 1, a is -0.5 and b is 1.5: L = 1, R = 0 becomes 1.5 and -0.5, but L =
  // R = 1 stays 1.
  const float a = -n / 2.f, b = 1.f + n / 2.f;
  // Such a block touches neither engine nor meters, and requests and pending settings stay queued
  // for a later one.
  if (!isReadyToProcess()) {
    passThrough(inputs, outputs, frames);
    return;
  }
  prepareEngine();
  const double decay = getMeterDecay();
  float vuLeft = extraMeter(kOutputVuLeft).load(std::memory_order_relaxed);
  float vuRight = extraMeter(kOutputVuRight).load(std::memory_order_relaxed);

  // Tested after prepareEngine, so knob moves made with the power off still reach the engine. The
  // output VU fades sample by sample here, while the over and reduction levels drop to 0 at once.
  if (power.load(std::memory_order_relaxed) < 0.5f) {
    passThrough(inputs, outputs, frames);
    for (VstInt32 i = 0; i < frames; ++i) {
      vuLeft = (float)(vuLeft * decay);
      vuRight = (float)(vuRight * decay);
    }
    for (MeterId id : {kInputOverLeft, kInputOverRight, kOutputOverLeft, kOutputOverRight, kGainReduction})
      extraMeter(id).store(0.f, std::memory_order_relaxed);
    extraMeter(kOutputVuLeft).store(vuLeft + kMeterBias, std::memory_order_relaxed);
    extraMeter(kOutputVuRight).store(vuRight + kMeterBias, std::memory_order_relaxed);
    return;
  }

  const float gainIn = inputGain.load(std::memory_order_relaxed);
  const float gainOut = outputGain.load(std::memory_order_relaxed);
  const float drive = limiterDriveGain.load(std::memory_order_relaxed);
  const bool limiting = limiterSwitch.load(std::memory_order_relaxed) > 0.5f;
  float peak[kMeters];
  for (int k = 0; k < kMeters; ++k) peak[k] = peakMeters[k].load(std::memory_order_relaxed);
  float inOverL = extraMeter(kInputOverLeft).load(std::memory_order_relaxed);
  float inOverR = extraMeter(kInputOverRight).load(std::memory_order_relaxed);
  float outOverL = extraMeter(kOutputOverLeft).load(std::memory_order_relaxed);
  float outOverR = extraMeter(kOutputOverRight).load(std::memory_order_relaxed);
  float reduction = extraMeter(kGainReduction).load(std::memory_order_relaxed);

  for (VstInt32 i = 0; i < frames; ++i) {
    // Both inputs are read before either output is written: a host may
    // hand the same buffers for both.
    const float L = heldSample(inputs[0][i]) * gainIn;
    const float R = heldSample(inputs[1][i]) * gainIn;
    peak[0] = peakStep(peak[0], L);
    peak[1] = peakStep(peak[1], R);
    inOverL = overStep(inOverL, L, decay);
    inOverR = overStep(inOverR, R, decay);
    float wideL = b * L + a * R;
    float wideR = b * R + a * L;
    // With the limiter off the drive is left out, as up to 16 dB of extra gain would otherwise
    // reach the output with nothing to hold it.
    if (limiting) {
      wideL *= drive;
      wideR *= drive;
    }
    float outL, outR;
    const float r = vessary.process(wideL, wideR, &outL, &outR);
    outL *= gainOut;
    outR *= gainOut;
    outputs[0][i] = outL;
    outputs[1][i] = outR;
    peak[2] = peakStep(peak[2], outL);
    peak[3] = peakStep(peak[3], outR);
    outOverL = overStep(outOverL, outL, decay);
    outOverR = overStep(outOverR, outR, decay);
    // The VU levels copy the output peaks, but have their own slots so that the power-off branch
    // can fade them without touching the framework's peaks.
    vuLeft = peak[2];
    vuRight = peak[3];
    // With the limiter off the engine returns a constant 1, which is no reduction reading, so the
    // old level fades instead.
    reduction = limiting ? peakStep(reduction, r) : (float)(reduction * decay);
  }

  for (int k = 0; k < kMeters; ++k) peakMeters[k].store(peak[k] + kMeterBias, std::memory_order_relaxed);
  extraMeter(kInputOverLeft).store(inOverL + kMeterBias, std::memory_order_relaxed);
  extraMeter(kInputOverRight).store(inOverR + kMeterBias, std::memory_order_relaxed);
  extraMeter(kOutputOverLeft).store(outOverL + kMeterBias, std::memory_order_relaxed);
  extraMeter(kOutputOverRight).store(outOverR + kMeterBias, std::memory_order_relaxed);
  extraMeter(kOutputVuLeft).store(vuLeft + kMeterBias, std::memory_order_relaxed);
  extraMeter(kOutputVuRight).store(vuRight + kMeterBias, std::memory_order_relaxed);
  extraMeter(kGainReduction).store(reduction + kMeterBias, std::memory_order_relaxed);
}
