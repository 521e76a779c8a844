#include "CBrelk_Tollen_Effect.h"

#include <cmath>
#include <cstring>

#include "BiquadStep.h"
#include "CBrelk_Tollen_Editor.h"
#include "DspCommon.h"
#include "RangeGuards.h"

using E = CBrelk_Tollen_Effect;

const TemplateProduct E::kProduct = {"TOLLEN", kUniqueId, kVendorVersion, kNumParams, kFirstMeterId,
                                     &CBrelk_Tollen_Editor::make};

// index 1 on: name, unit label, minimum, maximum, default, type, exponent
const TemplateParameterRow E::kParameters[kNumParams - 1] = {
    {"Input Level", "dB", -12, 12, 0, kParamLinear, 0},
    {"Output Level", "dB", -12, 12, 0, kParamLinear, 0},
    {"Echo Mode", "", 0, 4, 2, kParamInteger, 0},
    {"Sync", "", 0, 1, 1, kParamOnOff, 0},
    {"Vintage", "", 0, 1, 0, kParamOnOff, 0},
    {"FX-1", "", 0, 10, 5, kParamLinear, 0},
    {"FX-2", "", 0, 10, 2.5, kParamLinear, 0},
    {"Echo Level", "dB", -12, 12, 0, kParamLinear, 0},
    {"Echo Time", "PPQ", 0, 16, 9, kParamLinear, 0},
    {"Ping Pong", "", 0, 16, 8, kParamInteger, 0},
    {"Repeats", "%", 0, 100, 50, kParamLinear, 0},
    {"Mix", "%", 0, 100, 50, kParamLinear, 0},
    {"Spread", "%", 0, 100, 100, kParamLinear, 0},
    {"Internal Use", "", 0, 1, 1, kParamOnOff, 0},
};

// Note values per four-beat bar: 1/32, 1/16T, 1/32D, 1/16, 1/8T, 1/16D,
// 1/8, 1/4T, 1/8D, 1/4, 1/2T, 1/4D, 1/2, 1/2D, 1 bar, 2 bars, 4 bars.
const float E::kNoteDivisions[kNoteValues] = {32.f, 24.f, 64.f / 3.f, 16.f, 12.f,       32.f / 3.f,
                                              8.f,  6.f,  16.f / 3.f, 4.f,  3.f,        8.f / 3.f,
                                              2.f,  4.f / 3.f,        1.f,  0.5f, 0.25f};

namespace {

// Time information the sync asks for: position, tempo, bars and signature.
constexpr VstInt32 kTimeFilter = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
// Samples beyond this are held to it before any recursive stage or meter.
constexpr float kSampleBound = 1000.f;
constexpr float kDriveLowPassHz = 5200.f;
constexpr float kDriveLowPassBandwidth = 1.f;
constexpr float kFreeMinimumMs = 10.f;
constexpr float kFreeSpanMs = 1990.f;

// What the Echo Mode switch gives FX-1 and FX-2.
struct ModeSwitch {
  float fx1, fx2;
};
constexpr ModeSwitch kModeSwitch[CAnalogDelay::kModes] = {{0.5f, 0.25f}, {0.5f, 0.5f}, {0.5f, 0.25f},
                                                          {0.6f, 0.75f}, {0.5f, 0.7f}};

inline float admitted(float x) {
  if (!std::isfinite(x)) return 0.f;
  return x > kSampleBound ? kSampleBound : (x < -kSampleBound ? -kSampleBound : x);
}

inline float levelGain(float x) { return (float)std::pow(10.0, (24.0 * x - 12.0) / 20.0); }

int modeOf(float p3) { return truncToStep(4.0 * p3, CAnalogDelay::kModes - 1); }

}  // namespace

E::CBrelk_Tollen_Effect(audioMasterCallback audioMaster)
    : CTemplateEffect(audioMaster, kProduct),
      echo(kEngineConstructionRate),
      wow(getWorkingSampleRate(), CLFO::Form::kPartnerOwnRate),
      driveLeft(COverdrive::Start::kSilent, COverdrive::kWideRangeDb),
      driveRight(COverdrive::Start::kSilent, COverdrive::kWideRangeDb) {
  for (std::atomic<float>& v : values) v.store(0.f, std::memory_order_relaxed);
  values[kPower].store(getParameter(kPower), std::memory_order_relaxed);
  hostRate.store(getWorkingSampleRate(), std::memory_order_relaxed);
  readyToProcess = false;
  setInitialDelay(0);
  wow.setWave(0.f);
  wow.setSync(0.f);
  wow.reset();
  designDriveLowPass();
  setupParameters(kParameters);
  pendingRequests.store(0, std::memory_order_relaxed);
  applySettings();
  readyToProcess = true;
}

E::~CBrelk_Tollen_Effect() = default;

void E::designDriveLowPass() {
  const float rate = hostRate.load(std::memory_order_relaxed);
  for (BiquadFilterWithRate& f : driveLowPass) {
    clearBiquad(f, rate);
    designLowPass(f, kDriveLowPassHz, kDriveLowPassBandwidth, rate);
  }
}

void E::setLfo(float rate, float depth) {
  lfoRateHz = rate;
  lfoDepthValue = depth;
  wow.setRate(rate);
  wow.setDepth(depth);
}

void E::setParameter(VstInt32 index, float value) {
  if (!isParameter(index)) return;
  CTemplateEffect::setParameter(index, value);
  values[index].store(getParameter(index), std::memory_order_relaxed);
  switch (index) {
    case kPower: ask(kClearEcho); break;
    case kEchoMode: {
      // The switch gives the FX controls the mode's values; the host is not told.
      const ModeSwitch& s = kModeSwitch[modeOf(getParameter(kEchoMode))];
      setParameter(kFx1, s.fx1);
      setParameter(kFx2, s.fx2);
      ask(kApplySettings);
      break;
    }
    case kVintage:
    case kFx1:
    case kFx2:
    case kEchoLevel:
    case kPingPong:
    case kRepeats:
    case kMix:
    case kSpread: ask(kApplySettings); break;
    default: break;
  }
}

void E::applySettings() {
  const float p3 = published(kEchoMode), p6 = published(kFx1), p7 = published(kFx2);
  echo.setParam(CAnalogDelay::kEchoMode, p3);
  echo.setParam(CAnalogDelay::kVintage, published(kVintage));
  echo.setParam(CAnalogDelay::kEchoLevel, published(kEchoLevel));
  echo.setParam(CAnalogDelay::kPingPong, published(kPingPong));
  echo.setParam(CAnalogDelay::kRepeats, published(kRepeats));
  appliedMode = modeOf(p3);
  // What FX-1 and FX-2 do, and the LFO each mode presets.
  switch (appliedMode) {
    case 0:
      setLfo(2.7f * p6 + 0.5f, 0.35f * p6);
      wowDrive = p7;
      driveLeft.setDrive(0.75f * p7);
      driveRight.setDrive(0.75f * p7);
      break;
    case 1:
      echo.setParam(CAnalogDelay::kBass, p6);
      echo.setParam(CAnalogDelay::kTreble, p7);
      setLfo(3.f, 0.1f);
      break;
    case 2: setLfo(4.5f * p6 + 0.5f, 0.75f * p7); break;
    case 3:
      echo.setParam(CAnalogDelay::kTilt, p6);
      setLfo(3.2f, 0.25f * p7);
      break;
    default:
      echo.setParam(CAnalogDelay::kLowBoost, p6);
      echo.setParam(CAnalogDelay::kToneSet, p7);
      setLfo(1.97f, 0.f);
      break;
  }
  const float mix = published(kMix);
  dryGain = std::sqrt(1.f - mix);
  wetGain = std::sqrt(mix);
  const float spread = published(kSpread);
  wetSpreadDirect = 0.5f + 0.5f * spread;
  wetSpreadCross = 0.5f - 0.5f * spread;
}

void E::setSampleRate(float rate) {
  CTemplateEffect::setSampleRate(rate);
  // The working rate is the host's own, outside the base's range too; only
  // a rate that is no rate at all falls back.
  const float working = rate > 0.f && std::isfinite(rate) ? rate : kFallbackRate;
  workingSampleRate = working;
  hostRate.store(working, std::memory_order_relaxed);
  ask(kChangeRate | kApplySettings);
}

void E::suspend() {
  CTemplateEffect::suspend();
  ask(kClearEcho);
}

void E::resume() {
  CTemplateEffect::resume();
  ask(kClearEcho);
}

VstInt32 E::setChunk(void* data, VstInt32 byteSize, bool isPreset) {
  if (!data || byteSize <= 0) return 0;
  // The block's Echo Mode after the copy: the chunk's, or the block's own
  // where the chunk is too short to hold it.
  constexpr VstInt32 kModeOffset = (VstInt32)TemplateProgram::kHeaderSize + 4 * kEchoMode;
  float mode = program().values[kEchoMode];
  if (byteSize >= kModeOffset + 4) std::memcpy(&mode, static_cast<const char*>(data) + kModeOffset, sizeof mode);
  if (std::isnan(mode)) mode = getParameter(kEchoMode);
  setParameterAutomated(kEchoMode, clampUnit(mode));
  return CTemplateEffect::setChunk(data, byteSize, isPreset);
}

namespace {

// The note value of a normalised Echo Time per working-rate millisecond,
// a quarter of it.
float noteDivisor(double echoTime, float rate) {
  const int j = truncToStep(16.0 * echoTime, E::kNoteValues - 1);
  return E::kNoteDivisions[j] / (rate * 0.001f) * 0.25f;
}

}  // namespace

float E::syncDelayDivisor(VstInt32 index) {
  return noteDivisor(toNormalized(index), hostRate.load(std::memory_order_relaxed));
}

// The audio thread's form: from the published Echo Time, not the record.
float E::delayTimeSamples(float tempo, float echoTime, bool sync) const {
  const float rate = hostRate.load(std::memory_order_relaxed);
  if (sync) return (60000.f / tempo) / noteDivisor(echoTime, rate);
  return (kFreeSpanMs * echoTime + kFreeMinimumMs) * rate * 0.001f;
}

void E::carryOutRequests() {
  const uint32_t requests = pendingRequests.exchange(0, std::memory_order_acquire);
  if (!requests) return;
  if (requests & kChangeRate) {
    const float rate = hostRate.load(std::memory_order_relaxed);
    echo.setSampleRate(rate);
    wow.setSampleRate(rate);
    designDriveLowPass();
  }
  if (requests & kClearEcho) echo.clear();
  if (requests & kApplySettings) applySettings();
}

void E::passThrough(const float* inL, const float* inR, float* outL, float* outR, VstInt32 frames) {
  // Passed as it came, except what is not a number at all.
  for (VstInt32 i = 0; i < frames; ++i) {
    const float l = inL[i], r = inR[i];
    outL[i] = std::isfinite(l) ? l : 0.f;
    outR[i] = std::isfinite(r) ? r : 0.f;
  }
}

void E::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  if (!inputs || !outputs || frames <= 0) return;
  const float* inL = inputs[0];
  const float* inR = inputs[1];
  float* outL = outputs[0];
  float* outR = outputs[1];
  if (!isReadyToProcess()) {
    passThrough(inL, inR, outL, outR, frames);
    return;
  }
  carryOutRequests();

  // The delay time, once a block.
  const bool sync = published(kSync) > 0.5f;
  if (sync) {
    const VstTimeInfo* info = getTimeInfo(kTimeFilter);
    const double tempo = info ? info->tempo : 0.0;
    // A host that gives no usable tempo plays at 120 beats per minute.
    hostTempo = tempo > 0.0 && std::isfinite(tempo) ? (float)tempo : kFallbackTempo;
  }
  echo.setParam(CAnalogDelay::kDelayTime, delayTimeSamples(hostTempo, published(kEchoTime), sync));

  if (published(kPower) < 0.5f) {
    passThrough(inL, inR, outL, outR, frames);
    return;
  }

  const float inputGain = levelGain(published(kInputLevel));
  const float outputGain = levelGain(published(kOutputLevel));
  const bool drive = appliedMode == 0;
  const float driveShrink = 1.f - 0.75f * wowDrive * wowDrive;
  float peaks[kMeters];
  for (int k = 0; k < kMeters; ++k) peaks[k] = getMeterValue(kFirstMeterId + k);

  for (VstInt32 i = 0; i < frames; ++i) {
    const float xL = admitted(inL[i]) * inputGain;
    const float xR = admitted(inR[i]) * inputGain;
    peaks[0] = peakStep(peaks[0], xL);
    peaks[1] = peakStep(peaks[1], xR);
    const float m = wow.nextValue(0);
    float eL, eR;
    echo.process(xL, xR, eL, eR, m);
    if (drive) {
      eL = tickBiquadInline(driveLowPass[0], driveLeft.process(0, eL)) * driveShrink;
      eR = tickBiquadInline(driveLowPass[1], driveRight.process(1, eR)) * driveShrink;
    }
    // Flushed: the gains after the drive's low-pass could make its last
    // tiny values denormal.
    const float yL = flushDenormal((wetGain * (wetSpreadDirect * eL + wetSpreadCross * eR) + dryGain * xL) * outputGain);
    const float yR = flushDenormal((wetGain * (wetSpreadDirect * eR + wetSpreadCross * eL) + dryGain * xR) * outputGain);
    outL[i] = yL;
    outR[i] = yR;
    peaks[2] = peakStep(peaks[2], yL);
    peaks[3] = peakStep(peaks[3], yR);
  }
  for (int k = 0; k < kMeters; ++k) setMeter(k, peaks[k]);
  biasMeters();

  // The drive's low-pass starts again from rest if it stopped being a number.
  for (BiquadFilterWithRate& f : driveLowPass)
    if (!std::isfinite(f.y1 + f.y2 + f.x1 + f.x2)) clearBiquad(f, f.sampleRate);
}
