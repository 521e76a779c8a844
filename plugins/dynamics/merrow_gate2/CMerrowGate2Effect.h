// Merrow Gate 2: a stereo gate whose detector hears the input through a
// Low Cut / High Cut pair (or plain, with Filter Bypass); Range sets how far
// a closed gate attenuates, and Listen lets the user hear the sidechain.
#pragma once

#include "CMerrowDynamicsEffect.h"
#include "CMerrowGateExpander.h"

class CMerrowGate2Effect : public CMerrowDynamicsEffect {
 public:
  static constexpr VstInt32 kNumParams = 12;
  enum {
    kInternalUse,
    kBypass,
    kFilterBypass,
    kListen,
    kRmsPeak,
    kLowCut,
    kHighCut,
    kThreshold,
    kRange,
    kAttackTime,
    kHoldTime,
    kReleaseTime,
  };
  // getParameter indexes of the meters: levels, then the applied gain.
  static constexpr VstInt32 kInputLeftMeter = 18;
  static constexpr VstInt32 kGainMeter = 22;

  explicit CMerrowGate2Effect(audioMasterCallback audioMaster);
  ~CMerrowGate2Effect() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  CMerrowGateExpander& gate() { return expander; }

 protected:
  AEffEditor* createEditor() override;
  void applySampleRate(VstInt32 rate) override;
  void applyParameter(VstInt32 index) override;
  void resetDetector() override;

 private:
  CMerrowGateExpander expander;
};
