// Pollard Warmth: a two-band warmth equaliser per channel in front of one
// leveling maximiser with five ceilings and a continuous release, a 5 ms
// look-ahead reported as latency, and peak, over and gain-reduction meters.
#pragma once

#include <optional>

#include "CLevelingMaximizer.h"
#include "CPollardEffect.h"
#include "CXOverEQ.h"
#include "RelaxedFloat.h"

class CPollardWarmthEffect : public CPollardEffect {
 public:
  static constexpr VstInt32 kNumParams = 14;
  enum {
    kInternalUse,
    kPower,
    kInputThres,
    kOutCeiling,
    kMode,
    kRecovery,
    kLowFreq,
    kHighFreq,
    kLowGain,
    kHighGain,
    kLowHiQ,
    kHighHiQ,
    kLowEQ,
    kHighEQ,
  };
  // Meter indexes the editor reads through getParameter.
  enum { kMeterReduction = 20, kMeterOverLeft, kMeterOverRight, kMeterPeakLeft, kMeterPeakRight };
  enum { kPeakLeft, kPeakRight, kOverLeft, kOverRight, kReduction, kMeterCount };

  explicit CPollardWarmthEffect(audioMasterCallback audioMaster);
  ~CPollardWarmthEffect() override;

  float getParameter(VstInt32 index) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  float meterLevel(int which) const override { return meters[which]; }
  CLevelingMaximizer& getLeveler() { return *leveler; }
  CXOverEQ& getEqualiser(int channel) { return channel == 0 ? equaliserLeft : equaliserRight; }

 protected:
  AEffEditor* createEditor() override;
  void clearMeters() override;
  void resetDsp() override;
  void setDspSampleRate(int rate, bool rebuild) override;
  void applySetting(VstInt32 index) override;

 private:
  std::optional<CLevelingMaximizer> leveler;
  CXOverEQ equaliserLeft;
  CXOverEQ equaliserRight;
  RelaxedFloat meters[kMeterCount] = {};
};
