// K-Graphic EQ: fifteen graphic bands with a common Q between an input and
// an output level, an optional peak limiter, a bypass and one level meter
// taken after the equaliser or at the output. First generation: three
// factory programs in memory, its own parameter texts and sample loop.
#pragma once

#include <cmath>

#include "CEQ15.h"
#include "CLimit.h"
#include "CKEffect.h"
#include "RelaxedFloat.h"

class CKGraphicEQEffect : public CKEffect {
 public:
  static constexpr VstInt32 kNumParams = 21;
  static constexpr VstInt32 kNumPrograms = 3;
  enum {
    kBand0,  // bands 0..14, 40 Hz to 16 kHz
    kQ = 15,
    kInputLevel,
    kOutputLevel,
    kLimiter,
    kBypass,
    kMeterSwitch,
  };
  static constexpr VstInt32 kMeterIndex = 26;
  static constexpr float kLimiterReleaseMs = 100.f;
  static constexpr float kMeterFloor = 3e-5f;

  explicit CKGraphicEQEffect(audioMasterCallback audioMaster);
  ~CKGraphicEQEffect() override;

  void setSampleRate(float rate) override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  // The value text of Input and Output Level, shared with the editor.
  static void formatLevel(float x, char* text);
  // The Q the engine applies for a normalised Q value.
  static float appliedQ(float x) { return 1.9f * (1.f - x) + 0.1f; }

  // Read access for tests.
  const CEQ15& engine() const { return eq; }
  CLimit& peakLimiter() { return limiter; }
  float meterLevel(int channel) const { return meters[channel & 1]; }
  double meterDecay() const { return decay; }

 protected:
  void applyParameter(VstInt32 index, float x) override;
  float fromPlainValue(VstInt32 index, float value) override;
  float heldValue(VstInt32 index, float x) override { return std::fmin(std::fmax(x, 0.f), 1.f); }
  AEffEditor* createEditor() override;

 private:
  void resetDsp();
  void resetDspObjects() override { resetDsp(); }

  CEQ15 eq;
  CLimit limiter;
  RelaxedFloat bypass = 0.f, limiterOn = 0.f;
  RelaxedFloat inputLevel = 0.f, outputLevel = 0.f;
  RelaxedFloat bands[CEQ15::kBands] = {};
  RelaxedFloat q = 0.f;
  RelaxedFloat meterSwitch = 0.f;
  RelaxedFloat meters[2] = {kMeterFloor, kMeterFloor};
  void processStretch(const float* const* in, float** outputs, VstInt32 start, int n, int channels);
  // The equaliser runs a stretch of the block at a time through here.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  float levelled[2][kStretch] = {};  // after the output gain and the limiter
  float inputGain = 0.f, outputGain = 0.f;
  double decay = 1.0;
};
