// What the Skarn dynamics effects share on top of the framework: bypass as
// parameter 1 and a meter-mode switch as the last one, peak meters for input,
// output and reduction (or a gate), the needle and tube-glow values the
// editor reads above the parameter count, the rate and reset forwarding to
// the two DSP objects, and the per-sample chain around the plug-in's own DSP
// step.
#pragma once

#include <cstddef>

#include "CTarnwellVST.h"
#include "DspCommon.h"
#include "PredictedFlush.h"
#include "SkarnMeters.h"
#include "SkarnStatusText.h"

class CSkarnDynamicsEffect : public CTarnwellVST {
 public:
  // How the fifth meter state and the needle behave.
  enum class MeterStyle {
    kReduction,  // reduction level; needle modes IN, OUT, GR; two tube glows
    kGate,       // gate level, zeroed under bypass; needle modes IN, OUT; one gate meter
  };

  // Offsets of the meter indexes above the parameter count.
  static constexpr VstInt32 kNeedleOffset = 6;
  static constexpr VstInt32 kFirstGlowOffset = 7;
  static constexpr VstInt32 kSecondGlowOffset = 8;
  static constexpr VstInt32 kBypassIndex = 1;

  CSkarnDynamicsEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId,
                       const char* productName, MeterStyle style);

  void setSampleRate(float rate) override;
  void resume() override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;

  // Meter readings, for tests and the editor: the louder channel's states.
  float inputLevel() const { return meters[kInputLeft]; }
  float outputLevel() const { return meters[kOutputLeft]; }
  float reductionLevel() const { return meters[kReduction]; }
  double meterFallFactor() const { return fallFactor; }
  float bypassValue() const { return bypass; }
  float outputFactor() const { return output; }

  // The status display's text for parameter index at normalised value x.
  virtual void getStatusText(VstInt32 index, float x, char* text) = 0;

  // The output factor of a "Makeup" or "Master Level" normalised value:
  // -20 dB at 0 to +20 dB at 1.
  static float outputFactorFor(float x);

 protected:
  static EffectTraits skarnTraits();

  // Defines every parameter from the plug-in's table, then completes the
  // framework's construction (editor, factory setting).
  void defineParametersAndComplete(const ParameterRow* rows, VstInt32 count);

  // The plug-in hands its DSP objects their settings after parameter index
  // changed; the bypass value is already up to date.
  virtual void applySettings(VstInt32 index) = 0;
  virtual void resetDsp() = 0;
  virtual void setDspSampleRate(double rate) = 0;

  void setOutputFactorFrom(VstInt32 index) { output = outputFactorFor(toNormalized(index)); }

  // The shared sample loop. step(l, r, channels) turns the flushed inputs
  // into the processed samples in place and returns the reduction value (or
  // the gate gain); the processed samples are then scaled by outFactor.
  template <class Step>
  void runChain(float** inputs, float** outputs, VstInt32 frames, VstInt32 outputCount, float outFactor,
                Step step);

  void parameterChanged(VstInt32 index) override;

  // A peak meter's step: a larger sample (signed) lifts it, else it falls by d.
  static inline void meterStep(float& m, float v, double d) { skarnMeterStep(m, v, d); }

 private:
  enum { kInputLeft, kInputRight, kOutputLeft, kOutputRight, kReduction, kMeterCount };

  float needle();

  const MeterStyle style;
  // Read by the editor and getParameter on the host's threads.
  RelaxedFloat bypass = 0.f;
  float output = 1.f;
  RelaxedFloat meters[kMeterCount] = {};
  double fallFactor = 1.0;
};

template <class Step>
void CSkarnDynamicsEffect::runChain(float** inputs, float** outputs, VstInt32 frames, VstInt32 outputCount,
                                    float outFactor, Step step) {
  const bool stereo = outputCount == 2;
  const float* inL = inputs[0];
  const float* inR = stereo ? inputs[1] : inputs[0];
  float* outL = outputs[0];
  float* outR = stereo ? outputs[1] : nullptr;
  const double d = fallFactor;
  // The meters in scalars over the block: held in memory, each step of
  // their recursions would wait for a store to come back.
  float inLeft = meters[kInputLeft], inRight = meters[kInputRight], outLeft = meters[kOutputLeft],
        outRight = meters[kOutputRight], reduction = meters[kReduction];

  if (bypass >= 0.5f) {
    for (VstInt32 n = 0; n < frames; ++n) {
      outL[n] = inL[n];
      if (stereo) outR[n] = inR[n];
      inLeft = flushDenormal((float)(inLeft * d));
      inRight = flushDenormal((float)(inRight * d));
      outLeft = flushDenormal((float)(outLeft * d));
      outRight = flushDenormal((float)(outRight * d));
      reduction = flushDenormal((float)(reduction * d));
      if (style == MeterStyle::kGate) reduction = 0.f;
    }
  } else {
    for (VstInt32 n = 0; n < frames; ++n) {
      float l = flushDenormal(inL[n]);
      float r = stereo ? flushDenormal(inR[n]) : l;
      meterStep(inLeft, l, d);
      if (stereo) meterStep(inRight, r, d);
      const float rho = step(l, r, stereo);
      meterStep(reduction, rho, d);
      const float left = l * outFactor;
      outL[n] = left;
      meterStep(outLeft, left, d);
      if (stereo) {
        const float right = r * outFactor;
        outR[n] = right;
        meterStep(outRight, right, d);
      }
      if (inRight > inLeft) inLeft = inRight;
      if (outRight > outLeft) outLeft = outRight;
      inLeft = flushDenormalPredicted(inLeft);
      inRight = flushDenormalPredicted(inRight);
      outLeft = flushDenormalPredicted(outLeft);
      outRight = flushDenormalPredicted(outRight);
      reduction = flushDenormalPredicted(reduction);
    }
  }
  meters[kInputLeft] = inLeft;
  meters[kInputRight] = inRight;
  meters[kOutputLeft] = outLeft;
  meters[kOutputRight] = outRight;
  meters[kReduction] = reduction;
}
