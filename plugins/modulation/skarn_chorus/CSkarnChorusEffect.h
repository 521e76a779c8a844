// Skarn Chorus: input level, the dual chorus engine, dry/wet mix, output
// level and a click-free bypass. The two chorus sections and the panner can
// each follow the host tempo.
#pragma once

#include "CBypassFade.h"
#include "CChorusEngine.h"
#include "CTarnwellVST.h"

class CSkarnChorusEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 33;
  enum {
    kInternalUse, kBypass, kInputLevel, kMix, kOutputLevel, kLowEqGain, kHighEqGain, kLowEqIn, kHighEqIn,
    kChorusAIn, kRateA, kDepthA, kWaveA, kDelayA, kHpfA, kLpfA, kPanA,
    kChorusBIn, kRateB, kDepthB, kWaveB, kDelayB, kHpfB, kLpfB, kPanB,
    kPannerIn, kPannerRate, kPannerDepth, kPannerWave, kLimiter, kChorusASync, kChorusBSync, kPannerSync
  };
  // getParameter indexes of the three LFO values.
  static constexpr VstInt32 kLfoValueA = 39, kLfoValueB = 40, kLfoValuePanner = 41;

  explicit CSkarnChorusEffect(audioMasterCallback audioMaster);
  ~CSkarnChorusEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override {}
  void resume() override {}
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  CChorusEngine& getEngine() { return engine; }
  float getInputGain() const { return inputGain; }
  float getOutputGain() const { return outputGain; }
  float getDryGain() const { return dryGain; }
  float getWetGain() const { return wetGain; }
  float getBypassMix() const { return bypass.value(); }
  float getSync(int which) const { return which == 1 ? syncB : which == 2 ? syncPanner : syncA; }
  // The delay given to setInitialDelay at construction (not reported to
  // hosts by this generation).
  VstInt32 getDeclaredDelay() const { return declaredDelay; }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  void resetDspObjects() override { engine.clearSignal(); }

 private:
  float hostBeatsPerSecond() const;
  // processBlock with the fade standing at mix over the whole block.
  void steadyBlock(float** inputs, float** outputs, VstInt32 frames, float mix);

  CChorusEngine engine;
  float inputGain = 0.f;
  float outputGain = 0.f;
  float dryGain = 0.f;
  float wetGain = 0.f;
  float bypassTarget = 0.f;
  CBypassFade bypass;
  // Set on the audio thread, read by getParameterDisplay and the editor.
  RelaxedFloat syncA = 0.f, syncB = 0.f, syncPanner = 0.f;
  VstInt32 declaredDelay = 0;
};
