// Caddow Program EQ: a stereo program equaliser on the legacy framework.
// Each sample passes an input gain, the boost and attenuate equaliser
// CBoostAttenEQ, an output gain and a polarity switch; "Power Switch" off
// bypasses the gains and the equaliser (the polarity still acts). Peak
// meters follow the signal before and after the equaliser. For the AAX
// adapter it has a plain-value mode; it offers the host no chunk, and its
// program and bank files keep their values in native byte order.
//
// Threads: the host's threads set parameters, the rate, suspend and resume;
// each only stores a value or asks for something. The audio thread owns
// the equaliser: at the start of every block it takes a new rate (and
// redesigns every section for it), carries out an asked-for clear and
// hands the equaliser the settings that changed, then runs the block. It
// publishes the meters at the end of each block for the editor's idle.
#pragma once

#include <atomic>
#include <cstdint>

#include "CBoostAttenEQ.h"
#include "CTarnwell.h"

class CCaddowProgramEQEffect : public CTarnwell {
 public:
  enum Parameter {
    kInternalUse,
    kInternalUse2,
    kLowBoost,
    kLowAtten,
    kLowFreq,
    kLowEqType,
    kLowInsert,
    kHighBoost,
    kHighAtten,
    kHighFreq,
    kHighEqType,
    kHighInsert,
    kLoMidGain,
    kLoMidBandwidth,
    kLoMidX10,
    kLoMidFreq,
    kLoMidInsert,
    kHiMidGain,
    kHiMidBandwidth,
    kHiMidX10,
    kHiMidFreq,
    kHiMidInsert,
    kHPF,
    kLPF,
    kPhase,
    kInputLevel,
    kOutputLevel,
    kPowerSwitch,
    kMeterMode,
    kPrograms,
    kNumParams
  };
  static_assert(int(kLowBoost) == int(CBoostAttenEQ::kLowBoost) && int(kLPF) == int(CBoostAttenEQ::kLowPass),
                "the equaliser's settings are the effect's parameter numbers");
  static constexpr VstInt32 kNumPrograms = 22;
  // getParameter's meter readings, left and right.
  enum Meter { kLeftMeter = 35, kRightMeter = 36 };
  static const LegacyTraits kTraits;

  explicit CCaddowProgramEQEffect(audioMasterCallback audioMaster);
  ~CCaddowProgramEQEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  // The adapter's plain-value command switches the mode on and answers 1;
  // any other index switches it off and answers 0.
  VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
  void getParameterName(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  // The linear factor of an "Input Level" or "Output Level" setting:
  // 10^((24 x - 12) / 20), 0 at -90 dB and below.
  static float levelGain(float x);

  // Read access for tests: the equaliser and gains as the last block left them.
  bool isPlainValueMode() const { return plainValueMode.load(); }
  const CBoostAttenEQ& equaliser() const { return eq; }
  float getInputGain() const { return inputGain; }
  float getOutputGain() const { return outputGain; }
  double getMeterDecay() const { return meterDecay; }

 protected:
  CTarnwellEditor* createEditor() override;
  // In plain-value mode the value is first turned into a normalised one.
  // A NaN keeps the value the parameter has; the result is held to 0 .. 1.
  float incomingValue(VstInt32 index, float value) override;
  float getMeterReading(VstInt32 index) override;

 private:
  void prepareBlock();
  void applySampleRate(int32_t rate);
  void apply(VstInt32 index, float x);

  CBoostAttenEQ eq;
  std::atomic<bool> plainValueMode{false};
  // The records' defaults and what "Init Current Preset" writes.
  float defaultValues[kNumParams];
  float initValues[kNumParams];

  // Owned by the audio thread.
  float applied[kNumParams];
  float inputGain = 0.f;
  float outputGain = 0.f;
  double meterDecay = 0.0;
  // Input left, input right, output left, output right.
  float meters[4] = {};
  // The equaliser runs a stretch of the block at a time through here.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  uint32_t clearsDone = 0;
  uint32_t ratesDone = 0;

  // Handed over by the host's threads.
  std::atomic<int32_t> requestedRate;
  std::atomic<uint32_t> rateRequests{0};
  std::atomic<uint32_t> clearsAsked{0};
  std::atomic<float> publishedMeters[4];
};
