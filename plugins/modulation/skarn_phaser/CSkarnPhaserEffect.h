// Skarn Phaser: the all-pass phaser engine swept free-running or in step
// with the host's tempo, realigned on bar lines, with a click-free bypass.
#pragma once

#include "CBypassFade.h"
#include "CPhaserEngine.h"
#include "CTarnwellVST.h"

class CSkarnPhaserEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 13;
  enum {
    kInternalUse,
    kBypass,
    kRate,
    kDepth,
    kWave,
    kStage,
    kResonance,
    kWidth,
    kColor,
    kMix,
    kOutput,
    kLimiter,
    kSync
  };
  // getParameter index of the engine's latest LFO value.
  static constexpr VstInt32 kLfoIndicator = 19;

  explicit CSkarnPhaserEffect(audioMasterCallback audioMaster);
  ~CSkarnPhaserEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override {}
  void resume() override {}
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  CPhaserEngine& getEngine() { return engine; }
  float getBypassMix() const { return bypass.value(); }
  VstInt32 getRestartCounter() const { return restartCounter; }
  VstInt32 getDeclaredDelay() const { return declaredDelay; }

  // True while "Sync" is on; the editor's status text reads it.
  Relaxed<bool> syncStatusFlag = false;

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  void resetDspObjects() override { engine.reset(); }

 private:
  CPhaserEngine engine;
  CBypassFade bypass;
  float bypassTarget = 0.f;
  float syncValue = 0.f;
  VstInt32 restartCounter = 0;
  VstInt32 declaredDelay = 0;
};
