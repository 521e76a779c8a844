// Skarn Tank Delay: the stereo drum echo with a glide to the dry signal on
// bypass and one peak level for the editor's meter.
#pragma once

#include "CBypassFade.h"
#include "CPellar.h"
#include "CTarnwellVST.h"

class CSkarnTankDelayEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 10;
  enum {
    kInternalUse,
    kBypass,
    kEchoMode,
    kInputLevel,
    kEchoDelay,
    kSustain,
    kFlutter,
    kColor,
    kMix,
    kOutputLevel
  };
  // getParameter index of the output meter.
  static constexpr VstInt32 kOutputMeter = 16;

  explicit CSkarnTankDelayEffect(audioMasterCallback audioMaster);
  ~CSkarnTankDelayEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  CPellar& getEngine() { return engine; }
  float getBypassMix() const { return bypass.value(); }
  float getOutputLevel() const { return outputLevel; }
  double getMeterDecay() const { return meterDecay; }
  VstInt32 getDeclaredDelay() const { return declaredDelay; }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  void resetDspObjects() override { engine.restart(); }

 private:
  CPellar engine;
  CBypassFade bypass;
  float bypassTarget = 0.f;
  RelaxedFloat outputLevel = 0.f;  // read by getParameter on the host's threads
  double meterDecay = 1.0;
  VstInt32 declaredDelay = 0;
};
