// VESSARY: bass enhancer, exciter, stereo widener and limiter on the partner
// framework. Around its fxVessary engine the effect applies the input gain,
// the stereo width matrix, the limiter drive and the output gain, and keeps
// seven level meters beside the framework's four peaks.
//
// Threads: setParameter, setSampleRate, suspend and resume arrive on host
// threads and only store values (atomics) or ask for a reset; the audio
// thread hands the engine its new settings and carries out the reset at the
// start of the next block, so the engine is never touched from two threads.
#pragma once

#include <atomic>
#include <cstdint>

#include "CTemplateEffect.h"
#include "fxVessary.h"

class CBrelk_Vessary_Effect : public CTemplateEffect {
 public:
  enum Parameter {
    kPower,
    kInput,
    kOutput,
    kLimiter,
    kSubBassTuning,
    kLimiterGain,
    kStereoImaging,
    kSubBassDrive,
    kBottomDrive,
    kExciterDrive,
    kNumParams
  };
  // Meter ids after the framework's four peaks (12 .. 15).
  enum MeterId {
    kInputOverLeft = 16,
    kInputOverRight,
    kOutputOverLeft,
    kOutputOverRight,
    kOutputVuLeft,
    kOutputVuRight,
    kGainReduction,
  };
  static constexpr VstInt32 kUniqueId = CCONST('V', 's', 'r', 'y');
  static constexpr VstInt32 kVendorVersion = 5010;
  static constexpr VstInt32 kFirstMeterId = 12;
  static const TemplateProduct kProduct;
  static const TemplateParameterRow kParameters[kNumParams - 1];

  explicit CBrelk_Vessary_Effect(audioMasterCallback audioMaster);
  ~CBrelk_Vessary_Effect() override;

  void setParameter(VstInt32 index, float value) override;
  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
  float getExtraMeterValue(VstInt32 id) override;

  // Read access for tests.
  float getInputGain() const { return inputGain.load(std::memory_order_relaxed); }
  float getOutputGain() const { return outputGain.load(std::memory_order_relaxed); }
  float getLimiterDriveGain() const { return limiterDriveGain.load(std::memory_order_relaxed); }
  float getLimiterSwitch() const { return limiterSwitch.load(std::memory_order_relaxed); }
  // The engine's setting of type as last handed over (normalised, or ms).
  float getEngineSetting(int type) const { return engineSettings[type].load(std::memory_order_relaxed); }
  // The engine itself: only while no audio runs.
  const fxVessary& engine() const { return vessary; }

 private:
  enum Request : uint32_t { kResetEngine = 1u, kClearEngine = 2u, kNewRate = 4u };
  static constexpr int kEngineSettings = 8;
  static constexpr int kExtraMeters = 7;

  void handEngine(int type, float value);
  // Audio thread: requested resets, then new settings, then the guard.
  void prepareEngine();
  void passThrough(float** inputs, float** outputs, VstInt32 frames);
  std::atomic<float>& extraMeter(MeterId id) { return extraMeters[id - kInputOverLeft]; }

  fxVessary vessary;
  std::atomic<float> inputGain{0.5f};
  std::atomic<float> outputGain{1.f};
  std::atomic<float> limiterDriveGain{0.5f};
  std::atomic<float> limiterSwitch{0.f};
  std::atomic<float> stereoImaging{0.f};
  std::atomic<float> power{1.f};
  std::atomic<float> engineSettings[kEngineSettings];
  std::atomic<uint32_t> settingsPending{0};
  std::atomic<uint32_t> requests{0};
  std::atomic<float> engineRate{44100.f};
  std::atomic<float> extraMeters[kExtraMeters];
};
