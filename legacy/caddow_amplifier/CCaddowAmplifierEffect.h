// Caddow Amplifier: a two-channel tube compressor and limiter on the legacy
// framework. Channel A runs on the left input and output, B on the right;
// each has an input level, a compressor engine (threshold, attack and
// release pair, slope from compression to limiting), a tube stage, an
// output level ("GR Adjust"), a power switch and a meter in one of three
// modes. With Link on, engine A detects the louder channel and sets one
// gain for both; each channel keeps its own tube stage and output level.
//
// Threads: parameters come from the host's or the editor's thread and reach
// the engines and tube stages as atomic settings; the chains read the
// switches and output levels at the start of each block. The audio thread
// owns the detectors, the DC blockers and the meters, and publishes the
// meters at the end of each block for the editor's idle to read. suspend
// and resume ask for the stages to be cleared before the next block.
#pragma once

#include <atomic>

#include "CAmpCompressor.h"
#include "CTarnwell.h"
#include "caddow_tube/CTubeWarmer.h"

class CCaddowAmplifierEffect : public CTarnwell {
 public:
  enum Parameter {
    kLink = 2,
    kInputLevelA,
    kThresholdA,
    kAttackReleaseA,
    kDCAdjustA,
    kGRAdjustA,
    kTubeDriveA,
    kMeterModeA,
    kPowerA,
    kInputLevelB,
    kThresholdB,
    kAttackReleaseB,
    kDCAdjustB,
    kGRAdjustB,
    kTubeDriveB,
    kMeterModeB,
    kPowerB,
    kPrograms,
    kNumParams
  };
  // The parameters of one channel, from its first (Input Level).
  enum ChannelParameter { kInputLevel, kThreshold, kAttackRelease, kDCAdjust, kGRAdjust, kTubeDrive, kMeterMode,
                          kPower, kChannelParameters };
  static constexpr VstInt32 kChannelA = kInputLevelA, kChannelB = kInputLevelB;
  static constexpr VstInt32 channelParameter(int channel, ChannelParameter p) {
    return (channel == 0 ? kChannelA : kChannelB) + p;
  }
  // getParameter's meter readings: the two VU meters and the two tube glows.
  enum Meter { kMeterA = 25, kMeterB, kGlowA, kGlowB };
  static constexpr VstInt32 kNumPrograms = 22;
  static constexpr VstInt32 kVendorVersion = 4000;
  static const LegacyTraits kTraits;

  // The attack and release pairs, by step int(12 v).
  struct TimePair {
    float attackMs, releaseMs;
    const char* text;
  };
  static constexpr int kTimeSteps = 13;
  static const TimePair kTimeTable[kTimeSteps];

  explicit CCaddowAmplifierEffect(audioMasterCallback audioMaster);
  ~CCaddowAmplifierEffect() override;

  void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  VstInt32 getVendorVersion() override { return kVendorVersion; }
  void getParameterName(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;

  // The two chains; with replacing clear the unlinked one adds to the outputs.
  virtual void processUnlinked(float** inputs, float** outputs, VstInt32 frames, bool replacing);
  virtual void processLinked(float** inputs, float** outputs, VstInt32 frames, bool replacing);
  // The linked chain, or the unlinked one for the first outputCount (at most 2) channels.
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;
  // The host-visible name, which a host may have changed.
  void getProgramRecordName(char* text) override;

  // Texts of the value laws, shared with the editor's value displays.
  static void formatLevel(float value, char* text);
  static void formatThreshold(float value, char* text);
  static void formatRatio(float value, char* text);
  static void formatMeterMode(float value, char* text);
  static void formatTimeStep(float value, char* text);

  // Read access for tests.
  const CAmpCompressor& engine(int channel) const { return engines[channel != 0]; }
  const caddow::CTubeWarmer& tube(int channel) const { return tubes[channel != 0]; }
  double getMeterDecay() const { return meterDecay.load(std::memory_order_relaxed); }

 protected:
  void applyParameter(VstInt32 index, float value) override;
  float getMeterReading(VstInt32 index) override;
  CTarnwellEditor* createEditor() override;

 private:
  // What the chains read of the parameters, taken at the start of a block.
  struct ChannelSwitches {
    bool on;          // Power not exactly 0
    bool tube;        // Tube-Drive above 0
    bool followsGR;   // Meter Mode exactly 1
    float outputGain;
  };
  struct Meters {
    float inputPeak, outputPeak, reductionLevel;
    // A channel switched off: the peaks fall, the reduction shows none.
    void fallSwitchedOff(double decay);
    void flush();
  };

  ChannelSwitches switchesOf(int channel) const;
  void beginBlock();
  void endBlock(float** outputs, VstInt32 channels, VstInt32 frames);
  void runUnlinked(float** inputs, float** outputs, VstInt32 frames, int channels, bool replacing);
  void applyTimeStep(int channel, float value);
  void updateMeterDecay();

  CAmpCompressor engines[2];
  caddow::CTubeWarmer tubes[2];
  std::atomic<float> inputGain[2];
  std::atomic<float> outputGain[2];
  std::atomic<double> meterDecay{0.0};
  // The audio thread's meters, and what it last published of them.
  Meters meters[2] = {};
  std::atomic<float> publishedInputPeak[2];
  std::atomic<float> publishedOutputPeak[2];
  std::atomic<float> publishedReduction[2];
  // The records' defaults and what "Init Current Preset" writes.
  float defaultValues[kNumParams];
  float initValues[kNumParams];
  // Asked by suspend and resume, carried out at the next block.
  std::atomic<bool> tubeResetPending{false};
  std::atomic<bool> restartPending{false};
};
