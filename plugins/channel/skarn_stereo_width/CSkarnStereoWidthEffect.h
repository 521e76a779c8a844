// Skarn Stereo Width: input level, the mid/side width processor, output
// level and a click-free bypass.
#pragma once

#include "CBypassFade.h"
#include "CSTEREO_IMAGER.h"
#include "CTarnwellVST.h"

class CSkarnStereoWidthEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 5;
  enum { kInternalUse, kBypass, kInputLevel, kStereoWidth, kOutputLevel };

  explicit CSkarnStereoWidthEffect(audioMasterCallback audioMaster);
  ~CSkarnStereoWidthEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override {}
  void resume() override {}
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  CSTEREO_IMAGER& getImager() { return imager; }
  float getInputGain() const { return inputGain; }
  float getOutputGain() const { return outputGain; }
  float getBypassMix() const { return bypass.value(); }
  // The delay given to setInitialDelay at construction (not reported to
  // hosts by this generation).
  VstInt32 getDeclaredDelay() const { return declaredDelay; }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;

 private:
  CSTEREO_IMAGER imager;
  float bypassTarget = 0.f;
  CBypassFade bypass;
  float inputGain = 0.f;
  float outputGain = 0.f;
  VstInt32 declaredDelay = 0;
};
