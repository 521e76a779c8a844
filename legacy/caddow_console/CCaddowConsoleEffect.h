// Caddow Console: a channel strip on the legacy framework. Input level, a
// tube stage, a compressor and a four-band equaliser with a high-pass (the
// compressor before or after the equaliser), output level, an optional
// brick-wall stage, phase inversion, a power switch and one needle meter
// showing the input level, the output level or the gain reduction.
//
// Threads: parameters come from the host's or the editor's thread; they are
// stored (atomic words) and marked, and the audio thread hands the marked
// ones to the equaliser and the compressor at the start of its next block,
// so settings change between blocks. A new sample rate and a resume are
// likewise asked for and carried out at the next block. The audio thread
// owns the DSP objects and the meters, and publishes the meters at the end
// of each block for the editor's idle to read.
//
// Meters: five levels, the input and output peaks of each channel and one
// gain reduction, which is all the needle and the tube lamp show (the
// right channel's peaks are kept but not shown).
#pragma once

#include <atomic>
#include <cstdint>

#include "CBrickWallLimiter.h"
#include "CEQTone.h"
#include "CMerrowCompressor.h"
#include "CTarnwell.h"
#include "caddow_tube/CTubeWarmer.h"

class CCaddowConsoleEffect : public CTarnwell {
 public:
  enum Parameter {
    kHPF = 2,
    kEQCP,
    kBrickWall,
    kPhase,
    kInputLevel,
    kOutputLevel,
    kThreshold,
    kCompression,
    kAttack,
    kRelease,
    kCompressor,
    kPeakRms,
    kTubeWarmth,
    kTubeDrive,
    kPower,
    kBass,
    kBassFreq,
    kBassEqType,
    kBassOnOff,
    kLowMid,
    kLowMidFreq,
    kLowMidOnOff,
    kLowMidQ,
    kHighMid,
    kHighMidFreq,
    kHighMidOnOff,
    kHighMidQ,
    kTreble,
    kTrebleFreq,
    kTrebleEqType,
    kTrebleOnOff,
    kMeterMode,
    kPrograms,
    kNumParams
  };
  // getParameter's meter readings.
  enum Meter { kNeedle = 40, kTubeLamp = 41 };
  static constexpr VstInt32 kNumPrograms = 22;
  static const LegacyTraits kTraits;

  explicit CCaddowConsoleEffect(audioMasterCallback audioMaster);
  ~CCaddowConsoleEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override {}
  void resume() override;
  VstIntPtr vendorSpecific(VstInt32 lArg, VstIntPtr lArg2, void* ptrArg, float floatArg) override;
  VstInt32 canDo(char* text) override;
  void getParameterName(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  // Texts of the value laws, shared with the editor's value displays.
  static void formatLevelDb(float value, char* text);
  static void formatAttack(float value, char* text);
  static void formatRelease(float value, char* text);
  static void formatBassGain(float value, char* text);
  static void formatMidGain(float value, char* text);
  static void formatTrebleGain(float value, char* text);
  static void formatBassFreq(float value, char* text);
  static void formatLowMidFreq(float value, char* text);
  static void formatHighMidFreq(float value, char* text);
  static void formatTrebleFreq(float value, char* text);

  // Read access for tests (the DSP objects belong to the audio thread).
  bool isPlainValueMode() const { return plainValueMode.load(); }
  const CEQTone& equaliser() const { return eq; }
  const CMerrowCompressor& compressor() const { return comp; }
  const CBrickWallLimiter& brickWall() const { return limiter; }
  double getMeterDecay() const { return meterDecay; }
  float getInputGain() const { return inputGain.load(std::memory_order_relaxed); }
  float getOutputGain() const { return outputGain.load(std::memory_order_relaxed); }

 protected:
  void applyParameter(VstInt32 index, float value) override;
  float incomingValue(VstInt32 index, float value) override;
  float getMeterReading(VstInt32 index) override;
  CTarnwellEditor* createEditor() override;

 private:
  struct Meters {
    float inputLeft, inputRight, outputLeft, outputRight, reduction;
    void flush();
  };
  // What a block reads of the switches.
  struct Switches {
    bool power, tube, compressor, eqFirst, brickWall, phase, meterIn, meterOut, meterGR;
    float inputGain, outputGain;
  };

  void beginBlock();
  void applyPendingRate();
  void applyPendingParameters();
  void forwardParameter(VstInt32 index, float value);
  void restartStages();
  Switches readSwitches() const;
  double decayFor(VstInt32 rate) const;

  CEQTone eq;
  caddow::CTubeWarmer tube;
  CMerrowCompressor comp;
  CBrickWallLimiter limiter;
  std::atomic<bool> plainValueMode{false};
  std::atomic<float> inputGain{0.f};
  std::atomic<float> outputGain{0.f};
  // The meters' fall per sample at the stages' rate (the audio thread's).
  double meterDecay = 0.0;
  // The audio thread's meters and what it last published of them.
  Meters meters = {};
  std::atomic<float> publishedInputLeft{0.f};
  std::atomic<float> publishedOutputLeft{0.f};
  std::atomic<float> publishedReduction{0.f};
  // Parameters changed since the audio thread last looked: bit index - 2.
  std::atomic<uint32_t> pendingParameters{0};
  std::atomic<VstInt32> pendingRate{0};
  std::atomic<bool> restartPending{false};
  float defaultValues[kNumParams];
};
