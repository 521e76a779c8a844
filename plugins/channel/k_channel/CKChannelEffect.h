// K-Channel: a stereo channel strip. Swap, polarity and mono, input gain,
// a seven-section equaliser, a compressor before or after it, de-esser,
// gate, analog colour, output gain and an output clip stage, with level and
// gain meters. First generation: six programs in memory, its own laws.
#pragma once

#include <atomic>

#include "CAnalogMode.h"
#include "CCompressor.h"
#include "CDeesser.h"
#include "CGate.h"
#include "CLimit.h"
#include "CParametricEQ.h"
#include "CKEffect.h"
#include "RelaxedFloat.h"

class CKChannelEffect : public CKEffect {
 public:
  static constexpr VstInt32 kNumParams = 47;
  static constexpr VstInt32 kNumPrograms = 6;
  enum {
    kHpfFreq, kLpfFreq, kMasterEq,
    kLoShelfInsert, kLoShelfGain, kLoShelfFreq,
    kBandAInsert, kBandAGain, kBandAFreq, kBandABw,
    kBandBInsert, kBandBGain, kBandBFreq, kBandBBw,
    kBandCInsert, kBandCGain, kBandCFreq, kBandCBw,
    kHiShelfInsert, kHiShelfGain, kHiShelfFreq,
    kCpInsert, kCpPreEq, kCpThreshold, kCpRatio, kCpAttack, kCpRelease, kCpMakeUp, kCpType,
    kDsInsert, kDsFilter, kDsFreq, kDsThreshold, kDsAttack, kDsListen,
    kGateInsert, kGateThreshold, kGateAttack, kGateRelease,
    kInGain, kOutGain, kLimit, kSwap, kPhase, kMode, kMono, kBypass,
  };
  // getParameter indexes of the meters.
  enum { kMeterComp = 52, kMeterDeesser, kMeterGate, kMeterInL, kMeterInR, kMeterOutL, kMeterOutR };
  static constexpr float kLimiterReleaseMs = 100.f;

  explicit CKChannelEffect(audioMasterCallback audioMaster);
  ~CKChannelEffect() override;

  void setSampleRate(float rate) override;
  float getParameter(VstInt32 index) override;
  void getParameterName(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  // The host text of parameter index at normalised value x; the editor's
  // readouts share it.
  static void formatValue(VstInt32 index, float x, char* text);
  // Whole decibels of a gain parameter: int(48.99x) - 24.
  static int gainDb(float x);
  static const float kHpfHz[17];
  static const float kLpfHz[17];

  // Read access for tests.
  float highPassHz() const { return hpfHz; }
  float lowPassHz() const { return lpfHz; }
  bool highPassOn() const { return hpfOn; }
  bool lowPassOn() const { return lpfOn; }
  float phaseStep() const { return phaseMode; }
  bool analogActive() const { return analogOn != 0.f; }
  float inputGain() const { return inGainLin; }
  float outputGain() const { return outGainLin; }
  double meterFall() const { return meterDecay; }
  const CAnalogMode& analogStage() const { return analog; }
  const CDeesser& deesserStage() const { return deesser; }
  const CGate& gateStage() const { return gate; }

 protected:
  void applyParameter(VstInt32 index, float x) override;
  float fromPlainValue(VstInt32 index, float value) override;
  float heldValue(VstInt32 index, float x) override;
  AEffEditor* createEditor() override;

 private:
  void designEq();
  void resetDsp();
  void resetDspObjects() override { resetDsp(); }
  float processChannel(int c, float v);

  CParametricEQ eq;
  CCompressor comp;
  CGate gate;
  CDeesser deesser;
  CAnalogMode analog;
  CLimit limiter;
  RelaxedFloat values[kNumParams] = {};
  // With both channels out, the equaliser runs a stretch of the block at a
  // time through these, the stages around it sample by sample.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  float inputLevels[2][kStretch] = {};
  void processStretch(const float* const* in, float** outputs, VstInt32 start, int n, bool stereoIn);
  bool hpfOn = false, lpfOn = false;
  float swap = 0.f, hpfHz = 20.f, lpfHz = 17000.f, phaseMode = 0.f, analogOn = 0.f;
  float inGainLin = 0.f, outGainLin = 0.f;
  RelaxedFloat inputPeak[2] = {0.f, 0.f}, outputPeak[2] = {0.f, 0.f};
  RelaxedFloat compGain[2] = {1.f, 1.f}, deesserGain[2] = {1.f, 1.f}, gateGain[2] = {1.f, 1.f};
  double meterDecay = 1.0;
  // Set by every parameter change; the audio thread then redesigns the
  // equaliser before its next block.
  std::atomic<bool> eqChanged{true};
};
