// The effect of Hoven Tube EQs: the fifth-generation base with its 24
// parameters, their step value texts, the tube-equaliser chain and the two
// meters the editor reads through getMeterValue.
#pragma once

#include "CHovenSignalPath.h"
#include "CTarnwellVST.h"

class CHovenTubeEQsEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = CHovenSignalPath::kParameterCount;
  static constexpr VstInt32 kLeftMeter = 30;
  static constexpr VstInt32 kRightMeter = 31;

  explicit CHovenTubeEQsEffect(audioMasterCallback audioMaster);

  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override {}
  void getParameterDisplay(VstInt32 index, char* text) override;
  float getMeterValue(VstInt32 identifier) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  const CHovenSignalPath& signalPath() const { return path; }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  void resetDspObjects() override { path.restart(); }

 private:
  static EffectTraits hovenTraits();

  CHovenSignalPath path;
};
