/*
 * Runs the compressor's sample loop and holds its parameters, factory programs and meter levels.
 * applyParameter stores the control value and passes the dynamics settings to both gain engines,
 * so processBlock can pick either one by the Process switch alone. Per sample the signal goes
 * through input gain, the chosen engine, output gain and the optional limiter. The loop writes
 * levels into the meters array, and getParameter returns them under indices beyond the real
 * parameters, which is how the editor reads them.
 */
#include "CKCompressorEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CKCompressorEditor.h"
#include "KMeters.h"
#include "KTexts.h"

namespace {

using Fx = CKCompressorEffect;

// The level controls: 48x - 24 dB.
const float kLevelSpanDb = 48.f;
// The middle position is neutral: 48 * 0.5 - 24 = 0 dB, which is why both level rows and the
// factory programs use 0.5.
const float kLevelOffsetDb = 24.f;

// Rows follow the order of the parameter enum; reordering one without the other would attach names
// and defaults to the wrong controls.
constexpr ParameterRow kRows[Fx::kNumParams] = {
    Fx::row("Process", 0.f),
    Fx::row("Mode", 0.f),
    Fx::row("Threshold", 0.001f),
    Fx::row("Ratio", 0.f),
    Fx::row("Attack", 0.f),
    Fx::row("Release", 0.f),
    Fx::row("MakeUp", 0.f),
    Fx::row("Limiter", 0.f),
    Fx::row("Input Level", 0.5f),
    Fx::row("Output Level", 0.5f),
    Fx::row("Bypass", 0.f),
};
static_assert(parameterRowsFit(kRows), "K-Compressor parameter rows");

struct FactoryProgram {
  const char* name;
  float process, mode, threshold, ratio, attack, release, makeUp, limiter;
};

// Fifteen entries for sixteen programs: entry p - 1 fills program p, and program 0 is not taken
// from this table.
const FactoryProgram kFactory[CKCompressorEffect::kNumPrograms - 1] = {
    {"Ac Guitar 1", 0, 0, 0.60f, 0.45f, 0.14f, 0.30f, 0.16f, 0},
    {"Ac Guitar 2", 1, 0, 0.60f, 0.45f, 0.04f, 0.42f, 0.16f, 0},
    {"Ac Piano", 1, 1, 0.42f, 0.57f, 0.07f, 0.21f, 0.16f, 1},
    {"Bass Guitar", 0, 0, 0.44f, 0.76f, 0.17f, 0.55f, 0.15f, 1},
    {"Drum 1", 0, 0, 0.40f, 0.76f, 0.08f, 0.55f, 0.21f, 1},
    {"Drum 2", 1, 0, 0.57f, 0.52f, 0.09f, 0.32f, 0.21f, 1},
    {"Kick 1", 1, 1, 0.60f, 0.50f, 0.09f, 0.20f, 0.18f, 1},
    {"Kick 2", 0, 0, 0.60f, 0.41f, 0.12f, 0.30f, 0.18f, 1},
    {"Pump", 0, 0, 0.51f, 1.00f, 0.03f, 0.19f, 0.12f, 0},
    {"Snare 1", 0, 0, 0.52f, 0.57f, 0.14f, 0.44f, 0.20f, 0},
    {"Snare 2", 1, 1, 0.61f, 0.42f, 0.14f, 0.44f, 0.20f, 0},
    {"Snare 3", 1, 1, 0.52f, 0.40f, 0.14f, 0.10f, 0.12f, 0},
    {"Vocal 1", 1, 0, 0.58f, 0.58f, 0.32f, 0.30f, 0.12f, 0},
    {"Vocal 2", 0, 0, 0.51f, 0.51f, 0.32f, 0.37f, 0.16f, 1},
    {"Vocal Follower", 1, 1, 0.68f, 0.30f, 0.16f, 0, 0.12f, 0},
};

// Any nonzero position counts as on, so 0.01 is stored as 1 and there is no threshold at one half.
float flag(float value) { return value != 0.f ? 1.f : 0.f; }

}  // namespace

CKCompressorEffect::CKCompressorEffect(audioMasterCallback audioMaster)
    : CKEffect(audioMaster, kNumParams, CCONST('K', 'c', 'm', '8'), "K-Compressor", kNumPrograms,
               kRows, Refused::kNan, false),
      digital(static_cast<int>(getSampleRate()), CCompressor::Form::KCompressor),
      analog(static_cast<int>(getSampleRate()), CDynamics::Form::KCompressor) {
  // The limiter and the meter fall both depend on internalRate, and are set up before
  // completeConstruction runs.
  limiter.setRelease(kLimiterReleaseMs, internalRate);
  limiter.reset();
  meterFall = kmeter::fallCoefficient(internalRate);
  completeConstruction();
}

CKCompressorEffect::~CKCompressorEffect() = default;

AEffEditor* CKCompressorEffect::createEditor() { return new CKCompressorEditor(this); }

void CKCompressorEffect::fillFactoryPrograms() {
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    const FactoryProgram& f = kFactory[p - 1];
    // Positions must match the parameter enum, since the array is copied as one block of
    // kNumParams floats. The last three values are the two levels at 0 dB and bypass off.
    const float values[kNumParams] = {f.process, f.mode,    f.threshold, f.ratio, f.attack, f.release,
                                      f.makeUp,  f.limiter, 0.5f,        0.5f,    0.f};
    std::memcpy(bank.values(p), values, sizeof(values));
    bank.setName(p, f.name);
  }
}

void CKCompressorEffect::setDspRate(float rate) {
  // Rates below 44100 Hz (and unusable ones) run as 44100 Hz.
  if (!(rate >= 44100.f)) rate = 44100.f;
  // The qualified call reaches the base version; an unqualified one would dispatch back to this
  // class's override and recurse without end. internalRate is read only after the base has
  // received the new rate.
  CTarnwellVST::setSampleRate(rate);
  meterFall = kmeter::fallCoefficient(internalRate);
  digital.setSampleRate(static_cast<float>(internalRate));
  analog.setSampleRate(static_cast<float>(internalRate));
  limiter.setRelease(kLimiterReleaseMs, internalRate);
  limiter.reset();
}

void CKCompressorEffect::setSampleRate(float rate) { setDspRate(rate); }

// Clears the engines and the limiter but leaves parameters, gains and meter levels as they are.
void CKCompressorEffect::resetDsp() {
  digital.reset();
  analog.reset();
  limiter.reset();
}

void CKCompressorEffect::applyParameter(VstInt32 index, float value) {
  switch (index) {
    case kProcess:
      process = flag(value);
      break;
    case kMode:
      mode = flag(value);
      break;
    case kThreshold:
      threshold = value;
      // Both engines get every dynamics setting, whichever is selected, so a change of Process
      // needs no catching up.
      digital.setParam(1, 0.f, 0.f, value, 1.f);
      analog.setParam(1, 0.f, 0.f, value, 1.f);
      break;
    case kRatio:
      ratio = value;
      digital.setParam(2, 1.f, 10.f, value, 2.f);
      analog.setParam(2, 1.f, 10.f, value, 2.f);
      break;
    case kAttack:
      attack = value;
      // The arguments are a parameter number, the range ends, the control position and a curve
      // exponent. With exponent 2, position 0.5 gives 1 + 499 * 0.25 = 125.75 ms, the same law
      // formatAttack prints.
      digital.setParam(3, 1.f, 500.f, value, 2.f);
      analog.setParam(3, 1.f, 500.f, value, 2.f);
      break;
    case kRelease:
      release = value;
      digital.setParam(4, 50.f, 5000.f, value, 2.f);
      analog.setParam(4, 50.f, 5000.f, value, 2.f);
      break;
    case kMakeUp:
      makeUp = value;
      digital.setParam(5, 0.f, 0.f, value, 1.5f);
      analog.setParam(5, 0.f, 0.f, value, 1.5f);
      break;
    case kLimiter:
      limiterOn = flag(value);
      break;
    case kInputLevel:
      inputLevel = value;
      // The gain is worked out here, once per change, so the sample loop only multiplies.
      inputGain = levelGain(value, kLevelSpanDb, kLevelOffsetDb);
      break;
    case kOutputLevel:
      outputLevel = value;
      outputGain = levelGain(value, kLevelSpanDb, kLevelOffsetDb);
      break;
    case kBypass:
      bypass = flag(value);
      break;
  }
}

// Serves the host's parameters and the editor's meters alike. Indices 11 to 15 lie between the two
// ranges and return 0, as does anything else unknown.
float CKCompressorEffect::getParameter(VstInt32 index) {
  switch (index) {
    case kProcess:
      return process;
    case kMode:
      return mode;
    case kThreshold:
      return threshold;
    case kRatio:
      return ratio;
    case kAttack:
      return attack;
    case kRelease:
      return release;
    case kMakeUp:
      return makeUp;
    case kLimiter:
      return limiterOn;
    case kInputLevel:
      return inputLevel;
    case kOutputLevel:
      return outputLevel;
    case kBypass:
      return bypass;
    case kMeterInputLeft:
    case kMeterInputRight:
    case kMeterOutputLeft:
    case kMeterOutputRight:
      // Subtracting kMeterInputLeft turns an index into an array position: 18 - 16 = 2 is output
      // left. Input and output levels pass through shaped, whereas the gain values below are
      // returned as stored.
      return kmeter::shaped(meters[index - kMeterInputLeft]);
    case kMeterGainLeft:
    case kMeterGainRight:
      return meters[index - kMeterInputLeft];
    default:
      return 0.f;
  }
}

void CKCompressorEffect::formatProcess(float value, char* text) { formatTwoState(value, "Digital", "Analog", text); }
void CKCompressorEffect::formatThreshold(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)(-100.f * value));
}
void CKCompressorEffect::formatRatio(float value, char* text) { ktext::ratio(value, 10.f, 0.f, text); }
void CKCompressorEffect::formatAttack(float value, char* text) {
  ktext::milliseconds(1.f + 499.f * value * value, text);
}
void CKCompressorEffect::formatRelease(float value, char* text) {
  // Must stay in step with the 50 to 5000 range and exponent 2 given to the engines: 0.5 reads
  // 1287.5 ms.
  ktext::milliseconds(50.f + 4950.f * value * value, text);
}
void CKCompressorEffect::formatMakeUp(float value, char* text) {
  // Position 0.16 gives 24 * 0.064 = 1.536, printed as 1.5 dB.
  std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)(24.f * std::pow(value, 1.5f)));
}

void CKCompressorEffect::getParameterDisplay(VstInt32 index, char* text) {
  // Meter indices are readable through getParameter but have no text, so the buffer is left
  // untouched for them.
  if (index < 0 || index >= kNumParams) return;
  const float v = getParameter(index);
  switch (index) {
    case kProcess:
      formatProcess(v, text);
      break;
    case kMode:
      formatPeakRms(v, text);
      break;
    case kThreshold:
      formatThreshold(v, text);
      break;
    case kRatio:
      formatRatio(v, text);
      break;
    case kAttack:
      formatAttack(v, text);
      break;
    case kRelease:
      formatRelease(v, text);
      break;
    case kMakeUp:
      formatMakeUp(v, text);
      break;
    case kLimiter:
    case kBypass:
      formatOnOff(v, text);
      break;
    case kInputLevel:
    case kOutputLevel:
      ktext::decibels(v, 48.f, 24.f, text);
      break;
  }
}

void CKCompressorEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                      VstInt32 outputCount) {
  if (!inputs || !outputs || frames <= 0 || inputCount <= 0 || outputCount <= 0) return;
  const int channels = outputCount < 2 ? outputCount : 2;
  // A single input feeds both channels. Outputs beyond the second are not written.
  float* in[2] = {inputs[0], inputCount > 1 ? inputs[1] : inputs[0]};
  const float fallF = static_cast<float>(meterFall);
  for (VstInt32 i = 0; i < frames; ++i) {
    // Both inputs are read before any output is written. Hosts may pass the same buffer for input
    // and output, and with one input the right channel would otherwise read the finished left
    // sample.
    const float x0[2] = {in[0][i] + kDenormalGuard, in[1][i] + kDenormalGuard};
    for (int c = 0; c < channels; ++c) {
      RelaxedFloat& inMeter = meters[c];
      RelaxedFloat& outMeter = meters[2 + c];
      RelaxedFloat& gainMeter = meters[4 + c];
      float out;
      if (bypass != 0.f) {
        out = x0[c];
        kmeter::fall(inMeter, meterFall);
        kmeter::fall(outMeter, meterFall);
        gainMeter = fallF;
      } else {
        float x = inputGain * x0[c];
        // The input meter reads after the input gain, so it shows the level that reaches the
        // engine.
        kmeter::follow(inMeter, std::fabs(x), meterFall);
        // The engine replaces x with the compressed sample and returns the value for the gain
        // meter.
        if (process != 0.f)
          gainMeter = digital.process(c, mode, x, &x);
        else
          gainMeter = analog.process(c, mode, x, &x);
        out = outputGain * x;
        if (limiterOn != 0.f) limiter.process(out);
        // Taken after the output gain and limiter, so the meter follows what is actually sent out.
        kmeter::follow(outMeter, std::fabs(out), meterFall);
      }
      kmeter::flush(inMeter);
      kmeter::flush(outMeter);
      kmeter::flush(gainMeter);
      outputs[c][i] = out;
    }
  }
}
