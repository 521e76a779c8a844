// K-Compressor: a stereo compressor with two interchangeable gain engines,
// "Digital" (soft-knee, RMS table) and "Analog" (power law), each with an
// RMS or peak detector, then an output level and an optional limiter. First
// generation: 16 factory programs in memory, its own parameter texts and
// its own sample loop; six meter levels published through getParameter.
#pragma once

#include "CCompressor.h"
#include "CDynamics.h"
#include "CLimit.h"
#include "CKEffect.h"
#include "RelaxedFloat.h"

class CKCompressorEffect : public CKEffect {
 public:
  static constexpr VstInt32 kNumParams = 11;
  static constexpr VstInt32 kNumPrograms = 16;
  enum {
    kProcess,
    kMode,
    kThreshold,
    kRatio,
    kAttack,
    kRelease,
    kMakeUp,
    kLimiter,
    kInputLevel,
    kOutputLevel,
    kBypass,
  };
  // getParameter indices of the meters.
  enum {
    kMeterInputLeft = 16,
    kMeterInputRight,
    kMeterOutputLeft,
    kMeterOutputRight,
    kMeterGainLeft,
    kMeterGainRight,
  };
  static constexpr float kLimiterReleaseMs = 100.f;

  explicit CKCompressorEffect(audioMasterCallback audioMaster);
  ~CKCompressorEffect() override;

  void setSampleRate(float rate) override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  double getMeterFall() const { return meterFall; }

  // The shared texts of the effect and its editor.
  static void formatProcess(float value, char* text);
  static void formatThreshold(float value, char* text);
  static void formatRatio(float value, char* text);
  static void formatAttack(float value, char* text);
  static void formatRelease(float value, char* text);
  static void formatMakeUp(float value, char* text);

 protected:
  void applyParameter(VstInt32 index, float value) override;
  AEffEditor* createEditor() override;

 private:
  void resetDsp();
  void resetDspObjects() override { resetDsp(); }
  void setDspRate(float rate);

  CCompressor digital;
  CDynamics analog;
  CLimit limiter;
  RelaxedFloat bypass = 0.f;
  RelaxedFloat threshold = 0.f, ratio = 0.f, attack = 0.f, release = 0.f, makeUp = 0.f;
  RelaxedFloat mode = 0.f, process = 0.f, limiterOn = 0.f;
  RelaxedFloat inputLevel = 0.f, outputLevel = 0.f;
  // Input left, right; output left, right; gain left, right.
  RelaxedFloat meters[6] = {0.f, 0.f, 0.f, 0.f, 1.f, 1.f};
  double meterFall = 0.0;
  float inputGain = 0.f, outputGain = 0.f;
};
