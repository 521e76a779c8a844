// Skarn Tube Drive: the valve drive over both channels with a click-free
// bypass, a gate-gain meter and an output peak meter for the editor.
#pragma once

#include "CBypassFade.h"
#include "CDriver.h"
#include "CTarnwellVST.h"

class CSkarnTubeDriveEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 14;
  enum {
    kInternalUse,
    kBypass,
    kCrustifier,
    kDriver,
    kDriverIn,
    kFilterSlope,
    kHpFilter,
    kLpFilter,
    kFilterIn,
    kGateThreshold,
    kGateAttack,
    kGateRelease,
    kGateIn,
    kOutput,
  };
  static constexpr VstInt32 kGateMeterIndex = 20;
  static constexpr VstInt32 kLevelMeterIndex = 21;

  explicit CSkarnTubeDriveEffect(audioMasterCallback audioMaster);
  ~CSkarnTubeDriveEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override {}
  void resume() override {}
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  // Loading a program applies its values without telling the host of them.
  void loadFactorySetting() override;
  void loadProgram(VstInt32 index) override;
  void setParameterAutomated(VstInt32 index, float value) override;

  CDriver& getDriver() { return driver; }
  float getLevel() const { return level; }
  double getLevelDecay() const { return levelDecay; }
  float getGateMeter() const { return gateMeter; }
  float getBypassMix() const { return bypass.value(); }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  void resetDspObjects() override { driver.clearSignal(); }

 private:
  CDriver driver;
  // The meters, read by getParameter on the host's threads.
  RelaxedFloat level = 0.f;
  double levelDecay;
  float bypassTarget = 0.f;
  CBypassFade bypass;
  RelaxedFloat gateMeter = 0.f;
  bool loadingQuietly = false;
};
