// K-Sepia: a vintage vocal chain. Gate, compressor, two-shelf tone, the
// gramophone stage (pulse stream into a resonant band-pass, blended with
// the dry voice), output level and limiter, with a switchable level meter.
// First generation: 7 factory programs in memory and its own mapping.
#pragma once

#include "CDynamics.h"
#include "CFilters.h"
#include "CLimit.h"
#include "CNoiseGate.h"
#include "CProgramEQ.h"
#include "CKEffect.h"
#include "DISCTONER.h"
#include "RelaxedFloat.h"

class CKSepiaEffect : public CKEffect {
 public:
  static constexpr VstInt32 kNumParams = 19;
  static constexpr VstInt32 kNumPrograms = 7;
  enum {
    kGateActive,
    kGate,
    kCompActive,
    kComp,
    kTone,
    kBass,
    kTreble,
    kGramophone,
    kVinylAmount,
    kCrackleSpeed,
    kDrive,
    kHpf,
    kLpf,
    kMeterSwitch,
    kInputLevel,
    kOutputLevel,
    kMix,
    kLimiter,
    kBypass,
  };
  // getParameter indices the editor's meters read.
  enum { kMeterGateGain = 24, kMeterCompGain = 25, kMeterLevel = 26 };
  static constexpr float kMeterFloor = 3e-5f;

  explicit CKSepiaEffect(audioMasterCallback audioMaster);
  ~CKSepiaEffect() override;

  void setSampleRate(float rate) override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;
  // The sample loop: what processBlock runs when bypassed, and the
  // reference of its stretch path (the same bits) in tests.
  void processFrames(float* const* in, float** outputs, VstInt32 first, VstInt32 frames, int channels);

  double getMeterFall() const { return meterFall; }
  float getInputGain() const { return inputGain; }
  float getOutputGain() const { return outputGain; }
  const CFilters& getFilters() const { return filters; }
  const DISCTONER& getDiscToner() const { return discToner; }

  // The host's frequency text of HPF and LPF.
  static void formatFrequency(float x, char* text);

 protected:
  void applyParameter(VstInt32 index, float value) override;
  float fromPlainValue(VstInt32 index, float value) override;
  AEffEditor* createEditor() override;

 private:
  void resetDsp();
  void resetDspObjects() override { resetDsp(); }

  // Unless bypassed, it runs a stretch of the block at a time through
  // these, stage after stage.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  float inputLevels[2][kStretch] = {};
  void processStretch(const float* const* in, float** outputs, VstInt32 start, int n, int channels);
  void gateAndCompress(int n);
  CFilters filters;
  DISCTONER discToner;
  CDynamics compressor;
  CNoiseGate gate;
  CProgramEQ tone;
  CLimit limiter;
  RelaxedFloat values[kNumParams] = {};
  float inputGain = 0.f, outputGain = 0.f, wetGain = 0.f, dryGain = 0.f;
  RelaxedFloat levelMeter[2] = {kMeterFloor, kMeterFloor};
  RelaxedFloat gateMeter[2] = {0.f, 0.f};
  RelaxedFloat compMeter[2] = {1.f, 1.f};
  double meterFall = 0.0;
};
