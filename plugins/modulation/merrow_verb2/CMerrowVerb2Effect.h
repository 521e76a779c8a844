// Merrow Verb 2: a stereo comb and all-pass reverb with a switchable
// three-band equaliser before or after the tank, pre-delay, input filters,
// input and output levels and four peak meters. The reverb takes its
// settings from the parameters once at the start of every block.
#pragma once

#include <memory>

#include "CMerrowEffect.h"
#include "CSholtVerb.h"

class CMerrowVerb2Effect : public CMerrowEffect {
 public:
  static constexpr VstInt32 kNumParams = 20;
  enum {
    kInternalUse,
    kBypass,
    kEqOnOff,
    kBass,
    kMiddle,
    kTreble,
    kEqPost,
    kPreDelayOnOff,
    kPreDelay,
    kReverbTime,
    kDamper,
    kStereoWidth,
    kFiltersOnOff,
    kHighPass,
    kLowPass,
    kReverbLevel,
    kDryLevel,
    kInputLevel,
    kOutputLevel,
    kRevSize,
  };
  enum Meter { kInputLeft, kInputRight, kOutputLeft, kOutputRight };

  explicit CMerrowVerb2Effect(audioMasterCallback audioMaster);
  ~CMerrowVerb2Effect() override;

  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  // Read access for tests and the editor.
  float meter(Meter m) const { return meterLevels[m]; }
  VstInt32 integerSampleRate() const { return integerRate; }
  CSholtVerb& reverb() { return *verb; }

 protected:
  void resetDspObjects() override { verb->mute(); }
  AEffEditor* createEditor() override;

 private:
  void prepareBlock();

  // On the heap: the tank's buffers are about 690 KB.
  std::unique_ptr<CSholtVerb> verb;
  VstInt32 integerRate;
  double inputGain = 1.0;
  double outputGain = 1.0;
};
