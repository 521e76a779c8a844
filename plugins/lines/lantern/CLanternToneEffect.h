// What the two Lantern tone shapers share on the fourth-generation base: a
// seven-band equaliser per channel after the output gain, the phase switch,
// the inverted "Power" switch and the peak meter the editor reads at index
// 17. Each product gives its constants in a LanternToneIdentity and calls
// completeConstruction from its own constructor, so that its own editor is
// created.
#pragma once

#include "CBandEQ.h"
#include "CTarnwellVST.h"

struct LanternToneIdentity {
  const char* productName;
  VstInt32 uniqueId;
  const char* bandNames[CBandEQ::kBands];
  CBandEQ::Build build;
  // The bank entry that holds the defaults and is current after construction.
  VstInt32 factoryEntry;
};

class CLanternToneEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 11;
  static constexpr VstInt32 kPowerIndex = 1;
  static constexpr VstInt32 kFirstBandIndex = 2;
  static constexpr VstInt32 kOutputIndex = 9;
  static constexpr VstInt32 kPhaseIndex = 10;
  static constexpr VstInt32 kMeterIndex = 17;

  CLanternToneEffect(audioMasterCallback audioMaster, const LanternToneIdentity& identity);

  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override {}
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  // The meter display value for two levels.
  static float meterDisplay(float left, float right);

  float meterLevel(int channel) const { return meters[channel & 1]; }
  float outputGain() const { return outputFactor; }
  double meterFall() const { return fallFactor; }
  const CBandEQ& equaliser(int channel) const { return channel == 0 ? leftEQ : rightEQ; }

 protected:
  void resetDspObjects() override {
    leftEQ.reset();
    rightEQ.reset();
  }
  void parameterChanged(VstInt32 index) override;

 private:
  static EffectTraits lanternTraits();
  void redesignBands();

  // The equalisers run a stretch of the block at a time through here.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  CBandEQ leftEQ;
  CBandEQ rightEQ;
  float outputFactor = 0.f;
  float phaseValue = 0.f;
  float meters[2] = {0.f, 0.f};
  double fallFactor = 1.0;
};
