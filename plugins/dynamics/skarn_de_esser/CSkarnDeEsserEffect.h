// Skarn De-Esser: one de-esser per channel, threshold, range, frequency,
// high-pass or band-pass sidechain, listen and a master level.
#pragma once

#include "CSkarnDeEsser.h"
#include "CSkarnDynamicsEffect.h"

// Owns both channels' de-essers by value, so they live exactly as long as the effect. They share
// settings but detect separately.
class CSkarnDeEsserEffect : public CSkarnDynamicsEffect {
 public:
  static constexpr VstInt32 kNumParams = 9;
  // These values are the host's parameter numbers and the row numbers of the parameter table; a
  // new entry in the middle shifts both.
  enum {
    kInternalUse,
    kBypass,
    kThreshold,
    kRange,
    kFrequency,
    kListen,
    kMasterLevel,
    kFilterMode,
    kMeterMode,
  };

  explicit CSkarnDeEsserEffect(audioMasterCallback audioMaster);
  ~CSkarnDeEsserEffect() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void getStatusText(VstInt32 index, float x, char* text) override;

  // Any channel other than 0 gives the right one.
  CSkarnDeEsser& deEsser(int channel) { return channel == 0 ? left : right; }

 protected:
  AEffEditor* createEditor() override;
  void applySettings(VstInt32 index) override;
  void resetDsp() override;
  // Goes further than resetDsp, which leaves the filters, meter and level as they are.
  void resetDspObjects() override {
    left.restart();
    right.restart();
  }
  void setDspSampleRate(double rate) override;

 private:
  CSkarnDeEsser left;
  CSkarnDeEsser right;
};
