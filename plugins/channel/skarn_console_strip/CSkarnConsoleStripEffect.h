// Skarn Console Strip: polarity, input gain, stepped pass filters, gate,
// two-stage triode blend, equaliser and compressor in either order, output
// gain and a peak limiter, with input, output, gate and gain-reduction
// meters.
#pragma once

#include "C12AX7Tube.h"
#include "CDunmoreComp.h"
#include "CDunmoreEqualizer.h"
#include "CDunmoreGate.h"
#include "CSimplePeakLimiter.h"
#include "CSteppedPassFilters.h"
#include "CTarnwellVST.h"

class CSkarnConsoleStripEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 37;
  enum {
    kInternalUse,
    kBypass,
    kInputLevel,
    kOutputLevel,
    kHpf,
    kLpf,
    kPhase,
    kLimit,
    kTubeAmount,
    kTubeColor,
    kTubeTriode,
    kTubeInsert,
    kGateThreshold,
    kGateAttack,
    kGateRelease,
    kGateInsert,
    kCompThreshold,
    kCompAttack,
    kCompRelease,
    kCompRatio,
    kCompMakeUp,
    kCompPostEq,
    kCompInsert,
    kEqBand1Q,
    kEqBand1Freq,
    kEqBand1Gain,
    kEqBand2Q,
    kEqBand2Freq,
    kEqBand2Gain,
    kEqBand3Q,
    kEqBand3Freq,
    kEqBand3Gain,
    kEqBand4Q,
    kEqBand4Freq,
    kEqBand4Gain,
    kEqInsert,
    kMeterMode
  };
  // getParameter indexes of the meters.
  enum { kInputMeter = 43, kOutputMeter, kGateMeter, kReductionMeter };

  explicit CSkarnConsoleStripEffect(audioMasterCallback audioMaster);
  ~CSkarnConsoleStripEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override {}
  void resume() override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  // The value text of parameter index at normalised value x, with its
  // unit; empty for index 0 and for indexes without a parameter. text
  // holds at least 32 characters.
  static void valueText(VstInt32 index, float x, char* text);
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  // Channel 0 left, 1 right.
  float inputMeter(int channel) const { return inputPeak[channel]; }
  float outputMeter(int channel) const { return outputPeak[channel]; }
  float gateMeter(int channel) const { return gateGain[channel]; }
  float reductionMeter(int channel) const { return reduction[channel]; }
  double meterDecay() const { return decay; }
  int workingRate() const { return rate; }

  CDunmoreComp& compressor() { return comp; }
  CDunmoreGate& noiseGate() { return gate; }
  CDunmoreEqualizer& equalizer(int channel) { return channel ? eqRight : eqLeft; }
  CSteppedPassFilters& passFilters(int channel) { return channel ? passRight : passLeft; }
  C12AX7Tube& tubeStage(int channel, int stage) { return tubes[2 * channel + stage]; }
  CSimplePeakLimiter& limiter() { return peakLimiter; }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  // What a resume clears, carried out by the audio thread.
  void resetDspObjects() override { CSkarnConsoleStripEffect::resume(); }

 private:
  float processChannelTube(int channel, float x);
  // In stereo the stages run one after another over a stretch of the block
  // through here, the linked ones sample by sample.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  void processStretch(float** inputs, float** outputs, VstInt32 start, int n);

  CDunmoreComp comp;
  CDunmoreGate gate;
  CDunmoreEqualizer eqLeft;
  CDunmoreEqualizer eqRight;
  CSteppedPassFilters passLeft;
  CSteppedPassFilters passRight;
  C12AX7Tube tubes[4];
  CSimplePeakLimiter peakLimiter;
  int rate;
  // The meters, read by getParameter on the host's threads.
  RelaxedFloat inputPeak[2] = {0.f, 0.f};
  RelaxedFloat outputPeak[2] = {0.f, 0.f};
  RelaxedFloat gateGain[2] = {0.f, 0.f};
  RelaxedFloat reduction[2] = {0.f, 0.f};
  double decay = 1.0;
  float bypass = 0.f, gateInsert = 0.f, compInsert = 0.f, limit = 0.f, eqInsert = 0.f, compPostEq = 0.f;
  float phase = 0.f, tubeInsert = 0.f, tubeTriode = 0.f;
  float makeUpGain = 1.f, inputGain = 1.f, outputGain = 1.f;
};
