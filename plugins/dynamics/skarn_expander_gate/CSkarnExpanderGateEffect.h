// Skarn Expander Gate: one gate per channel with threshold, attack, hold,
// decay, range, sidechain filters and listen; the gate meter follows the
// left gate.
#pragma once

#include "CSkarnDynamicsEffect.h"
#include "CSkarnGateExpander.h"

class CSkarnExpanderGateEffect : public CSkarnDynamicsEffect {
 public:
  static constexpr VstInt32 kNumParams = 11;
  enum {
    kInternalUse,
    kBypass,
    kThreshold,
    kAttack,
    kHold,
    kDecay,
    kRange,
    kHighPass,
    kLowPass,
    kListen,
    kMeterMode,
  };

  explicit CSkarnExpanderGateEffect(audioMasterCallback audioMaster);
  ~CSkarnExpanderGateEffect() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  CSkarnGateExpander& gate(int channel) { return channel == 0 ? left : right; }

 protected:
  AEffEditor* createEditor() override;
  void applySettings(VstInt32 index) override;
  void resetDsp() override;
  void resetDspObjects() override {
    left.restart();
    right.restart();
  }
  void setDspSampleRate(double rate) override;

 private:
  CSkarnGateExpander left;
  CSkarnGateExpander right;
};
