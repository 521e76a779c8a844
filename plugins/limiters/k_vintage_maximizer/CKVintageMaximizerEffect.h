// K-Vintage Maximizer: a crossover splits each channel into low, mid and high
// bands, each band gets a level, and the sum drives a look-ahead maximiser,
// followed by an output level, an output limiter and a hard clip. Input,
// output and gain meters are read through getParameter.
#pragma once

#include "CLimit.h"
#include "CMaximizer.h"
#include "CKEffect.h"
#include "CXOverFilters.h"
#include "RelaxedFloat.h"

class CKVintageMaximizerEffect : public CKEffect {
 public:
  static constexpr VstInt32 kNumParams = 9;
  static constexpr VstInt32 kNumPrograms = 4;
  static constexpr VstInt32 kUniqueId = CCONST('K', 'v', 'm', '8');
  enum { kLowMidFreq, kHiMidFreq, kLowLevel, kMidLevel, kHighLevel, kThreshold, kOutputLevel, kRelease, kBypass };
  // Meter indexes of getParameter.
  enum { kInputLeft = 14, kInputRight, kOutputLeft, kOutputRight, kGainLeft, kGainRight };

  explicit CKVintageMaximizerEffect(audioMasterCallback audioMaster);

  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void setSampleRate(float rate) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  // The crossover frequency of a normalised value: 63 Hz to 16 kHz.
  static float crossoverHertz(float x);
  // The frequency text of the crossover parameters and their editor texts.
  static void frequencyText(float x, char* text);

  double meterFallFactor() const { return fallFactor; }
  float bandGain(int band) const { return bandGains[band]; }
  float outputGain() const { return outGain; }
  // The sample loop, for any channel count: what processBlock runs for one
  // output, and the stereo path (stage by stage over stretches of the
  // block, with the same bits) in tests.
  void runLoop(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount, VstInt32 outputCount);

 protected:
  void applyParameter(VstInt32 index, float x) override;
  // Bypass keeps any finite value; its setting is whether it is 0.
  float heldValue(VstInt32 index, float x) override { return index == kBypass ? x : CKEffect::heldValue(index, x); }
  AEffEditor* createEditor() override;

 private:
  void resetDsp();
  void resetDspObjects() override { resetDsp(); }
  // Frames at a time of the stereo path.
  static constexpr int kStretch = 256;
  void processStretch(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n);

  CXOverFilters crossover;
  CLimit limiter;
  CMaximizer maximizer;
  RelaxedFloat bypass = 0.f;
  RelaxedFloat stored[kNumParams - 1] = {};
  RelaxedFloat inputMeters[2] = {0.f, 0.f};
  RelaxedFloat outputMeters[2] = {0.f, 0.f};
  RelaxedFloat gainMeters[2] = {1.f, 1.f};
  double fallFactor = 1.0;
  float outGain = 0.f;
  float bandGains[3] = {0.f, 0.f, 0.f};  // low, mid, high
};
