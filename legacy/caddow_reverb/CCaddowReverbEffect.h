// Caddow Reverb: a stereo reverb on the legacy framework. A pre-delayed
// copy of the input feeds two wet paths, the ambience network CReverbTank
// and the comb tail CTarnwellVerb; their sum passes the tone shelves
// CBaxandall (when "Eq OnOff" is on) and the width control and is mixed with
// the untouched input.
//
// Threads: the host's threads set parameters, the rate, suspend and resume;
// each only stores a value or asks for something. The audio thread owns the
// DSP: at the start of every block it takes a new rate (and with it the comb
// count "Quality" chose, the pre-delay and the meter fall), carries out an
// asked-for clear and applies the parameters that changed, then runs the
// block with those settings.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "CBaxandall.h"
#include "CDelayLine.h"
#include "CReverbTank.h"
#include "CTarnwell.h"
#include "CTarnwellVerb.h"

class CCaddowReverbEffect : public CTarnwell {
 public:
  enum Parameter {
    kInternalUse,
    kInternalUse2,
    kPreDelay,
    kAmbiance,
    kAmbLevel,
    kDecay,
    kDamping,
    kTailLevel,
    kWidth,
    kPower,
    kEqOnOff,
    kLoGain,
    kLoFreq,
    kHiGain,
    kHiFreq,
    kInputLevel,
    kOutputLevel,
    kMix,
    kQuality,
    kPrograms,
    kNumParams
  };
  static constexpr VstInt32 kNumPrograms = 26;
  // getParameter's indexes of the four peak meters.
  enum Meter { kInputLeftMeter = 25, kInputRightMeter, kOutputLeftMeter, kOutputRightMeter };
  static constexpr uint32_t kTankCapacity = 192000;
  // The tail's comb counts for "Quality" Low and High.
  static constexpr int32_t kLowQualityCombs = 16;
  static constexpr int32_t kHighQualityCombs = 24;
  static const LegacyTraits kTraits;
  // The record defaults ("Welcome...") and what "Init Current Preset" writes.
  static const std::array<float, kNumParams> kWelcomeValues;
  static const std::array<float, kNumParams> kInitValues;

  explicit CCaddowReverbEffect(audioMasterCallback audioMaster);
  ~CCaddowReverbEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  void getParameterName(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  // Read access for tests: the DSP as the last block left it.
  const CReverbTank& getTank() const { return tank; }
  const CTarnwellVerb& getTail() const { return tail; }
  int32_t getPreDelaySamples() const { return preDelaySamples; }
  float meter(int k) const { return meters[k].load(std::memory_order_relaxed); }

 protected:
  CTarnwellEditor* createEditor() override;
  // NaN keeps the value the parameter has; anything else is held to 0 .. 1.
  float incomingValue(VstInt32 index, float value) override;
  float getMeterReading(VstInt32 index) override;

 private:
  // The audio thread's work at the start of a block.
  void prepareBlock();
  void applySampleRate(int32_t rate);
  void apply(VstInt32 index, float x);
  void clearAll();
  // A piece of a block with Power on; m holds the four meters.
  void runChunk(const float* inL, const float* inR, float* outL, float* outR, int frames, float (&m)[4]);
  void setPreDelay(float x);
  void setQuality(float x);
  bool stagesAreFinite() const;

  CReverbTank tank;
  CBaxandall shelves;
  CDelayLine preDelayL, preDelayR;
  CTarnwellVerb tail;

  // Owned by the audio thread.
  float applied[kNumParams];
  int32_t workingRate;
  int32_t preDelaySamples = 0;
  float inputGain = 0.f;
  float outputGain = 0.f;
  double meterRelease;
  uint32_t clearsDone = 0;
  uint32_t ratesDone = 0;
  // Whether the tank or the tail ran since they were last cleared; their
  // buffers start silent.
  bool touched = false;
  // Blocks are worked through in pieces of this many frames.
  static constexpr VstInt32 kChunk = 64;

  // Handed over by the host's threads.
  std::atomic<int32_t> requestedRate;
  std::atomic<uint32_t> rateRequests{0};
  std::atomic<uint32_t> clearsAsked{0};
  // Input left, input right, output left, output right.
  std::atomic<float> meters[4];
};
