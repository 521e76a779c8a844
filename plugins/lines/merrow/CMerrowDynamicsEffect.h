// What Merrow Compressor 2 and Merrow Gate 2 share on top of the line's
// effect base: a high-pass (Low Cut) and a low-pass (High Cut) on the
// sidechain, the gain meters beside the line's level meters, the rate
// floor, the DSP reset of resume and the per-frame chain around the
// plug-in's own gain step.
#pragma once

#include <cstddef>

#include "CMerrowEffect.h"
#include "CMerrowSidechain.h"
#include "DspCommon.h"

class CMerrowDynamicsEffect : public CMerrowEffect {
 public:
  enum Meter { kInputLeft, kInputRight, kOutputLeft, kOutputRight, kGainLeft, kGainRight, kMeterCount };
  // The switches the chain reads at the start of each block.
  struct ChainSwitches {
    float bypass;
    float filterBypass;
    float listen;
  };

  static constexpr VstInt32 kBypassIndex = 1;
  static constexpr float kCutoffLowestHz = CMerrowSidechain::kCutoffLowestHz;
  static constexpr float kCutoffHighestHz = CMerrowSidechain::kCutoffHighestHz;

  CMerrowDynamicsEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId,
                        const char* productName, VstInt32 lowCutIndex, VstInt32 highCutIndex);

  void setSampleRate(float rate) override;

  // Meter readings (linear) for tests.
  float meter(Meter m) const { return m < kGainLeft ? meterLevels[m].load() : (m == kGainLeft ? meterLevels[4].load() : gainRight); }
  CPassFilters& lowCutFilter() { return sidechain.lowCutFilter(); }
  CPassFilters& highCutFilter() { return sidechain.highCutFilter(); }

  // A decibel value as a factor, e^(dB * ln 10 / 20).
  static double decibelFactor(double db) { return dbToFactor(db); }

 protected:
  // Defines every parameter from the plug-in's table, then completes the
  // framework's construction (editor, program name, factory setting).
  void defineParametersAndComplete(const ParameterRow* rows, VstInt32 count);

  // The plug-in's DSP follows a new whole-number rate (filters included,
  // through updateFilters).
  virtual void applySampleRate(VstInt32 rate) = 0;
  // The plug-in hands its detector the setting of parameter index.
  virtual void applyParameter(VstInt32 index) = 0;
  // The plug-in's detector (and limiter) are cleared; the filters already are.
  virtual void resetDetector() = 0;

  void updateFilters();
  void parameterChanged(VstInt32 index) override;
  void resetDspObjects() override;

  // The shared frame loop. gainStep(detectorLeft, detectorRight) returns the
  // gain for both channels; with listen off each sample is multiplied by it
  // and by scale (in double); finish(l, r) is the last step on the samples
  // before they are written.
  template <class GainStep, class Finish>
  void runChain(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount, VstInt32 outputCount,
                const ChainSwitches& switches, double scale, GainStep gainStep, Finish finish);

 private:
  const VstInt32 lowCutIndex;
  const VstInt32 highCutIndex;
  CMerrowSidechain sidechain;
  float gainRight = 1.f;
};

template <class GainStep, class Finish>
void CMerrowDynamicsEffect::runChain(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                     VstInt32 outputCount, const ChainSwitches& switches, double scale,
                                     GainStep gainStep, Finish finish) {
  const bool stereoIn = inputCount == 2;
  const bool stereoOut = outputCount == 2;
  const float* inL = inputs[0];
  const float* inR = stereoIn ? inputs[1] : inputs[0];
  float* outL = outputs[0];
  float* outR = stereoOut ? outputs[1] : nullptr;
  const double d = fallFactor;
  float m[kMeterCount] = {meterLevels[0], meterLevels[1], meterLevels[2],
                          meterLevels[3], meterLevels[4], gainRight};

  for (VstInt32 i = 0; i < frames; ++i) {
    float l = inL[i];
    float r = inR[i];
    if (switches.bypass >= 0.5f) {
      outL[i] = l;
      if (stereoOut) outR[i] = r;
      for (int k = kInputLeft; k <= kOutputRight; ++k) m[k] = flushDenormal((float)(m[k] * d));
      m[kGainLeft] = m[kGainRight] = flushDenormal((float)d);
      continue;
    }
    follow(m[kInputLeft], l, d);
    follow(m[kInputRight], r, d);
    float detectorLeft = l, detectorRight = r;
    if (switches.filterBypass == 0.f) {
      sidechain.process(l, r, detectorLeft, detectorRight);
      if (switches.listen != 0.f) {
        l = detectorLeft;
        r = detectorRight;
      }
    }
    const double g = gainStep(detectorLeft, detectorRight);
    m[kGainLeft] = m[kGainRight] = (float)g;
    if (switches.listen == 0.f) {
      l = (float)((double)l * g * scale);
      r = (float)((double)r * g * scale);
    }
    finish(l, r);
    outL[i] = l;
    if (stereoOut) outR[i] = r;
    follow(m[kOutputLeft], l, d);
    if (stereoOut)
      follow(m[kOutputRight], r, d);
    else
      m[kOutputRight] = m[kOutputLeft];
    for (float& v : m) v = flushDenormal(v);
  }
  for (int k = 0; k < 5; ++k) meterLevels[k] = m[k];
  gainRight = m[kGainRight];
}
