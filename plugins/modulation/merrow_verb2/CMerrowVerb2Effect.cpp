/*
 * Turns parameter values into reverb settings and runs audio blocks through the CSholtVerb engine.
 * processBlock first calls prepareBlock, so the engine's settings hold for a whole block and a
 * change is heard from the next one. The audio then goes either straight through (bypass) or by
 * stretches through input gain, engine and output gain, while four meters follow the levels.
 * suspend and resume both reapply the sample rate and then silence the engine, so no old tail
 * plays after a restart.
 */
#include "CMerrowVerb2Effect.h"

#include <cmath>

#include "CMerrowVerb2Editor.h"
#include "DspCommon.h"
#include "PredictedFlush.h"

namespace {

// Hosts recognise a VST 2 plug-in by this code, so a changed value would leave saved projects
// unable to find it.
const VstInt32 kUniqueId = CCONST('M', 'v', 'b', '7');
const double kDecibelToLog = 0.11512925464970228;  // ln(10) / 20

// A row's position is its parameter index, so the rows keep the order of the enum in the header.
// The three numbers are minimum, maximum and default: Pre Delay runs from 0 to 200 ms and starts
// at 25, which is 0.125 normalised.
constexpr ParameterRow kParameters[CMerrowVerb2Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"EQ-OnOff", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"Bass", kUnitDecibels, -18.f, 18.f, 12.f, kTaperLinear},
    {"Middle", kUnitDecibels, -18.f, 18.f, 0.f, kTaperLinear},
    {"Treble", kUnitDecibels, -18.f, 18.f, 0.f, kTaperLinear},
    {"EQ-Post", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"PreDelay-OnOff", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"Pre Delay", kUnitMilliseconds, 0.f, 200.f, 25.f, kTaperLinear},
    {"Reverb Time", kUnitPercent, 0.f, 100.f, 36.f, kTaperLinear},
    {"Damper", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Stereo Width", kUnitPercent, 0.f, 100.f, 100.f, kTaperLinear},
    {"Filters-OnOff", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"HPF", kUnitHertz, 20.f, 1600.f, 20.f, kTaperLinear},
    {"LPF", kUnitHertz, 2800.f, 20000.f, 13800.f, kTaperLinear},
    {"Reverb Level", kUnitPercent, 0.f, 100.f, 41.f, kTaperLinear},
    {"Dry Level", kUnitPercent, 0.f, 100.f, 100.f, kTaperLinear},
    {"Input Level", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"Output Level", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"Rev-Size", kUnitStep, 0.f, 2.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CMerrowVerb2Effect::CMerrowVerb2Effect(audioMasterCallback audioMaster)
    : CMerrowEffect(audioMaster, kNumParams, kUniqueId, "Merrow Verb 2"),
      verb(new CSholtVerb(getSampleRate())),
      integerRate(processingRateOf(getSampleRate())) {
  defineParameters(kParameters);
  // Comes last, so that base code calling back into this class finds the engine built and the
  // parameters defined.
  completeConstruction();
}

CMerrowVerb2Effect::~CMerrowVerb2Effect() = default;

AEffEditor* CMerrowVerb2Effect::createEditor() { return new CMerrowVerb2Editor(this); }

void CMerrowVerb2Effect::setSampleRate(float rate) {
  // Rates below 44100, and not-a-number, which fails the comparison, become 44100. The base class
  // and the engine get the same raised rate.
  const float r = rate >= 44100.f ? rate : 44100.f;
  CTarnwellVST::setSampleRate(r);
  integerRate = processingRateOf(r);
  verb->setSampleRate((double)r);
}

void CMerrowVerb2Effect::suspend() {
  setSampleRate(getSampleRate());
  verb->mute();
}

void CMerrowVerb2Effect::resume() {
  // The pre-delay is part of the sound and not a processing latency, so the host is told of no
  // delay to compensate.
  setInitialDelay(0);
  setSampleRate(getSampleRate());
  verb->mute();
}

void CMerrowVerb2Effect::prepareBlock() {
  // Normalised 0.5 is 0 dB and a gain of 1; 1.0 is 12 dB and a gain of about 3.98.
  inputGain = std::exp((24.0 * toNormalized(kInputLevel) - 12.0) * kDecibelToLog);
  outputGain = std::exp((24.0 * toNormalized(kOutputLevel) - 12.0) * kDecibelToLog);
  CSholtVerb& v = *verb;
  v.setFiltersOn(toNormalized(kFiltersOnOff));
  v.setLowCut(0.08f * toNormalized(kHighPass));
  v.setHighCut(0.86f * toNormalized(kLowPass) + 0.14f);
  // Rooms 0, 1 and 2 become 0, 0.5 and 1. Those values are exact in a float, which setRoomSize
  // needs because it compares them with ==.
  v.setRoomType(getDefinition(kRevSize)->value / 2.f);
  v.setRoomSize(toNormalized(kReverbTime));
  v.setDamp(toNormalized(kDamper));
  v.setWidth(toNormalized(kStereoWidth));
  v.setWet(toNormalized(kReverbLevel));
  v.setDry(toNormalized(kDryLevel));
  v.setPreDelayOn(toNormalized(kPreDelayOnOff));
  v.setPreDelay(toNormalized(kPreDelay));
  v.setEqOn(toNormalized(kEqOnOff));
  v.setEqPosition(toNormalized(kEqPost));
  v.setEqLow(toNormalized(kBass));
  v.setEqMid(toNormalized(kMiddle));
  v.setEqHigh(toNormalized(kTreble));
}

void CMerrowVerb2Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                      VstInt32 outputCount) {
  prepareBlock();
  const bool bypass = toNormalized(kBypass) >= 0.5f;
  const float* inL = inputs[0];
  // A mono input feeds both sides; with a single output the right result is dropped.
  const float* inR = inputCount >= 2 ? inputs[1] : inputs[0];
  float* outL = outputs[0];
  float* outR = outputCount >= 2 ? outputs[1] : nullptr;
  const double fall = fallFactor;
  float m[4] = {meterLevels[0], meterLevels[1], meterLevels[2], meterLevels[3]};

  if (bypass) {
    // The engine does not run during bypass, so its tail stands still and goes on when bypass
    // ends, while the meters just fall.
    for (VstInt32 i = 0; i < frames; ++i) {
      // Flushed into locals: the host's input buffers stay untouched.
      const float l = flushDenormal(inL[i]);
      // Both inputs are read before either output is written, since a host may process in place.
      const float r = flushDenormal(inR[i]);
      outL[i] = l;
      if (outR) outR[i] = r;
      for (float& level : m) level = flushDenormal((float)(level * fall));
    }
  } else {
    // A stretch at a time: the input stage, the tank over the stretch, the
    // output stage with the meters (each follows its own signal, so they
    // all run side by side there).
    constexpr VstInt32 kStretch = 256;
    float a[kStretch], b[kStretch], wetL[kStretch], wetR[kStretch];
    for (VstInt32 start = 0; start < frames; start += kStretch) {
      // The last stretch takes what is left: 600 frames run as 256, 256 and 88. This keeps n
      // within the local arrays.
      const VstInt32 n = frames - start < kStretch ? frames - start : kStretch;
      for (VstInt32 i = 0; i < n; ++i) {
        const float l = flushDenormal(inL[start + i]);
        const float r = flushDenormal(inR[start + i]);
        // A sample that is not finite enters as silence, so the tank cannot
        // hold not-a-number for good.
        a[i] = std::isfinite(l) ? (float)(l * inputGain) : 0.f;
        b[i] = std::isfinite(r) ? (float)(r * inputGain) : 0.f;
      }
      verb->processBlock(a, b, wetL, wetR, n);
      // The meters in scalars: kept in an array they would be vectorised
      // through memory, which stalls each sample's loads.
      float inMeterL = m[kInputLeft], inMeterR = m[kInputRight];
      float outMeterL = m[kOutputLeft], outMeterR = m[kOutputRight];
      for (VstInt32 i = 0; i < n; ++i) {
        outL[start + i] = (float)(wetL[i] * outputGain);
        if (outR) outR[start + i] = (float)(wetR[i] * outputGain);
        // The input meters see the signal after inputGain, the output meters the engine's output
        // before outputGain.
        follow(inMeterL, a[i], fall);
        follow(inMeterR, b[i], fall);
        follow(outMeterL, wetL[i], fall);
        follow(outMeterR, wetR[i], fall);
        inMeterL = flushDenormalPredicted(inMeterL);
        inMeterR = flushDenormalPredicted(inMeterR);
        outMeterL = flushDenormalPredicted(outMeterL);
        outMeterR = flushDenormalPredicted(outMeterR);
      }
      m[kInputLeft] = inMeterL;
      m[kInputRight] = inMeterR;
      m[kOutputLeft] = outMeterL;
      m[kOutputRight] = outMeterR;
    }
  }
  for (int k = 0; k < 4; ++k) meterLevels[k] = m[k];
}
