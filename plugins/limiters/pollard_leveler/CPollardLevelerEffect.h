// Pollard Leveler: one leveling maximiser on the stereo signal with input
// gain, five release steps and output gain, a 5 ms look-ahead reported as
// latency, and peak, over and gain-reduction meters for its editor.
#pragma once

#include <optional>

#include "CLevelingMaximizer.h"
#include "CPollardEffect.h"
#include "RelaxedFloat.h"

class CPollardLevelerEffect : public CPollardEffect {
 public:
  static constexpr VstInt32 kNumParams = 5;
  enum { kInternalUse, kPower, kInputThres, kOutCeiling, kRecovery };
  // Meter indexes the editor reads through getParameter.
  enum { kMeterPeakLeft = 11, kMeterPeakRight, kMeterOverLeft, kMeterOverRight, kMeterReduction };
  enum { kPeakLeft, kPeakRight, kOverLeft, kOverRight, kReduction, kMeterCount };

  explicit CPollardLevelerEffect(audioMasterCallback audioMaster);
  ~CPollardLevelerEffect() override;

  float getParameter(VstInt32 index) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  float meterLevel(int which) const override { return meters[which]; }
  CLevelingMaximizer& getLeveler() { return *leveler; }

 protected:
  AEffEditor* createEditor() override;
  void clearMeters() override;
  void resetDsp() override;
  void setDspSampleRate(int rate, bool rebuild) override;
  void applySetting(VstInt32 index) override;

 private:
  std::optional<CLevelingMaximizer> leveler;
  RelaxedFloat meters[kMeterCount] = {};
};
