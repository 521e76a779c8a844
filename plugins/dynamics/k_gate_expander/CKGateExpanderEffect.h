// K-Gate Expander: a stereo gate and expander, one gate state per channel
// (threshold, attack, hold, release and the range a closed gate attenuates
// by) between an input and an output level; a meter switch picks what the
// editor's two needles show. First generation: 5 factory programs in
// memory, its own texts and sample loop, meters through getParameter.
#pragma once

#include "CNoiseGate.h"
#include "CKEffect.h"
#include "RelaxedFloat.h"

class CKGateExpanderEffect : public CKEffect {
 public:
  static constexpr VstInt32 kNumParams = 9;
  static constexpr VstInt32 kNumPrograms = 5;
  enum {
    kThreshold,
    kAttack,
    kHold,
    kRelease,
    kRange,
    kMeterSwitch,
    kInputLevel,
    kOutputLevel,
    kBypass,
  };
  enum {
    kMeterInputLeft = 14,
    kMeterInputRight,
    kMeterOutputLeft,
    kMeterOutputRight,
    kMeterGainLeft,
    kMeterGainRight,
    kMeterDisplayLeft,
    kMeterDisplayRight,
  };
  // The display levels never follow a signal below this.
  static constexpr float kDisplayFloor = 3e-5f;

  explicit CKGateExpanderEffect(audioMasterCallback audioMaster);
  ~CKGateExpanderEffect() override;

  void setSampleRate(float rate) override;
  float getParameter(VstInt32 index) override;
  void getParameterLabel(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  double getMeterFall() const { return meterFall; }
  CNoiseGate& getGate() { return gate; }

  static void formatThreshold(float value, char* text);
  static void formatAttack(float value, char* text);
  static void formatHold(float value, char* text);
  static void formatRelease(float value, char* text);
  static void formatRange(float value, char* text);
  static void formatLevel(float value, char* text);

 protected:
  void applyParameter(VstInt32 index, float value) override;
  float fromPlainValue(VstInt32 index, float value) override;
  void resetDspObjects() override { gate.reset(); }
  AEffEditor* createEditor() override;

 private:
  CNoiseGate gate;
  RelaxedFloat bypass = 0.f;
  // Threshold, Attack, Hold, Release, Range, Meter Switch, Input, Output.
  RelaxedFloat kept[8] = {};
  // Per channel: input level, output level, gain, display level.
  RelaxedFloat inputMeter[2] = {0.f, 0.f};
  RelaxedFloat outputMeter[2] = {0.f, 0.f};
  RelaxedFloat gainMeter[2] = {1.f, 1.f};
  RelaxedFloat displayMeter[2] = {kDisplayFloor, kDisplayFloor};
  float inputGain = 0.f, outputGain = 0.f;
  double meterFall = 0.0;
};
