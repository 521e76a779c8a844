// Pollard Multiband: each channel split into low, mid and high by a
// crossover; each band pair gets a gain and a band leveler; the soloed
// bands (all when none is) are summed into an output leveler. A fifth
// leveler on the untouched input feeds only the gain-reduction meter. The
// signal passes two 5 ms look-aheads, reported as latency.
#pragma once

#include <optional>

#include "CLevelingMaximizer.h"
#include "CPollardEffect.h"
#include "CXOverEQ.h"
#include "RelaxedFloat.h"

class CPollardMultibandEffect : public CPollardEffect {
 public:
  static constexpr VstInt32 kNumParams = 17;
  enum {
    kInternalUse,
    kPower,
    kInputThres,
    kOutCeiling,
    kRecovery,
    kMode,
    kLowXOver,
    kHighXOver,
    kLowHiQ,
    kHighHiQ,
    kLowGain,
    kMidGain,
    kHighGain,
    kSoloLow,
    kSoloMid,
    kSoloHigh,
    kMeterMode,
  };
  // Meter indexes the editor reads through getParameter.
  enum {
    kMeterReduction = 23,
    kMeterLow,
    kMeterMid,
    kMeterHigh,
    kMeterOverLeft,
    kMeterOverRight,
    kMeterPeakLeft,
    kMeterPeakRight,
  };
  enum { kPeakLeft, kPeakRight, kOverLeft, kOverRight, kBandLow, kBandMid, kBandHigh, kReduction, kMeterCount };
  enum { kLow, kMid, kHigh, kBandCount };
  enum { kOutputLeveler = kBandCount, kMeterLeveler, kLevelerCount };

  explicit CPollardMultibandEffect(audioMasterCallback audioMaster);
  ~CPollardMultibandEffect() override;

  // Keeps the solo values as the host passed them (after clamping), so any
  // value above 0 solos its band.
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  // The sample loop: the stereo path (stage by stage over stretches of the
  // block, with the same bits) in tests.
  void processFrames(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount, VstInt32 outputCount);

  float meterLevel(int which) const override { return meters[which]; }
  float bandGain(int band) const { return gains[band]; }
  float soloValue(int band) const { return solos[band]; }
  CLevelingMaximizer& getLeveler(int which) { return *levelers[which]; }
  CXOverEQ& getCrossover(int channel) { return channel == 0 ? crossoverLeft : crossoverRight; }

 protected:
  AEffEditor* createEditor() override;
  void clearMeters() override;
  void resetDsp() override;
  void setDspSampleRate(int rate, bool rebuild) override;
  void applySetting(VstInt32 index) override;

 private:
  void buildLevelers(int rate);
  static constexpr int kStretch = 256;
  void processStretch(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n,
                      bool stereoIn);

  std::optional<CLevelingMaximizer> levelers[kLevelerCount];
  CXOverEQ crossoverLeft;
  CXOverEQ crossoverRight;
  RelaxedFloat meters[kMeterCount] = {};
  float gains[kBandCount] = {};
  float solos[kBandCount] = {};
  // pollardFallFloor of the meters' falls.
  float floorPeak = 0.f, floorOver = 0.f, floorReduction = 0.f;
};
