// K-Maximizer: per-channel input trims, a threshold that drives both channels
// into one look-ahead maximiser with a 0 dB ceiling, a release time and an
// output ceiling, with level, gain and needle meters read through
// getParameter.
#pragma once

#include "CMaximizer.h"
#include "CKEffect.h"
#include "RelaxedFloat.h"

class CKMaximizerEffect : public CKEffect {
 public:
  static constexpr VstInt32 kNumParams = 7;
  static constexpr VstInt32 kNumPrograms = 7;
  static constexpr VstInt32 kUniqueId = CCONST('K', 'm', 'x', '8');
  enum { kInputLeft, kInputRight, kThreshold, kOutCeiling, kRelease, kMeterSwitch, kBypass };
  // Meter indexes of getParameter.
  enum {
    kMaximizerLeft = 12,
    kMaximizerRight = 13,
    kOutputLeft = 14,
    kOutputRight = 15,
    kGainLeft = 16,
    kGainRight = 17,
    kNeedleLeft = 18,
    kNeedleRight = 19,
  };
  // The needle's resting level at the "input" and "output" positions.
  static constexpr float kNeedleFloor = 3e-5f;

  explicit CKMaximizerEffect(audioMasterCallback audioMaster);

  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void setSampleRate(float rate) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  double meterFallFactor() const { return fallFactor; }
  float inputGain(int channel) const { return channel == 0 ? leftGain : rightGain; }
  float outputFactor() const { return outFactor; }
  CMaximizer& getMaximizer() { return maximizer; }

 protected:
  void applyParameter(VstInt32 index, float x) override;
  float fromPlainValue(VstInt32 index, float value) override;
  // Bypass keeps any finite value; its setting is whether it is 0.
  float heldValue(VstInt32 index, float x) override { return index == kBypass ? x : CKEffect::heldValue(index, x); }
  void resetDspObjects() override { maximizer.reset(); }
  AEffEditor* createEditor() override;

 private:
  // One pair per channel: left, right.
  struct ChannelMeters {
    RelaxedFloat maximizerLevel = 0.f;
    RelaxedFloat outputLevel = 0.f;
    RelaxedFloat gain = 1.f;
    RelaxedFloat needle = kNeedleFloor;
  };

  void runLoop(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount, VstInt32 outputCount);

  CMaximizer maximizer;
  RelaxedFloat bypass = 0.f;
  RelaxedFloat stored[kNumParams - 1] = {};
  ChannelMeters meters[2];
  float leftGain = 0.f;
  float rightGain = 0.f;
  float outFactor = 0.f;
  double fallFactor = 1.0;
};
