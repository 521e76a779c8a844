// TOLLEN, the tape echo of the partner framework: input gain, the echo
// engine CAnalogDelay read through a CLFO's wow, in Echo Mode 0 an overdrive
// and a 5200 Hz low-pass on the repeats, a stereo spread of the repeats, an
// equal-power dry/wet mix and the output gain. The echo time is free (10 to
// 2000 ms) or a note value at the host's tempo.
//
// Threads: setParameter, setSampleRate, suspend and resume may come from any
// host thread. They store the normalised values in atomics and ask the audio
// thread, through request bits, to apply the settings, change the rate or
// clear the echo; processReplacing carries the requests out at the start of
// its next block. The DSP objects belong to the audio thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "BiquadFilter.h"
#include "CAnalogDelay.h"
#include "CLFO.h"
#include "COverdrive.h"
#include "CTemplateEffect.h"

class CBrelk_Tollen_Effect : public CTemplateEffect {
 public:
  enum Parameter {
    kPower,
    kInputLevel,
    kOutputLevel,
    kEchoMode,
    kSync,
    kVintage,
    kFx1,
    kFx2,
    kEchoLevel,
    kEchoTime,
    kPingPong,
    kRepeats,
    kMix,
    kSpread,
    kInternalUse,
    kNumParams
  };
  static constexpr VstInt32 kUniqueId = CCONST('T', 'l', 'l', 'n');
  static constexpr VstInt32 kVendorVersion = 5100;
  static constexpr VstInt32 kFirstMeterId = 17;
  // The engine is built for this rate; the host's arrives with setSampleRate.
  static constexpr float kEngineConstructionRate = 96000.f;
  // Sync on without a usable host tempo.
  static constexpr float kFallbackTempo = 120.f;
  static constexpr int kNoteValues = 17;
  static const float kNoteDivisions[kNoteValues];
  static const TemplateProduct kProduct;
  static const TemplateParameterRow kParameters[kNumParams - 1];

  explicit CBrelk_Tollen_Effect(audioMasterCallback audioMaster);
  ~CBrelk_Tollen_Effect() override;

  void setParameter(VstInt32 index, float value) override;
  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  // Echo Mode first, so its switch runs before the block's FX values.
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset = false) override;
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;

  // The echo time's note value per working-rate millisecond, a quarter of
  // it: (60000 / tempo) / this is the delay in samples.
  virtual float syncDelayDivisor(VstInt32 index);

  // --- read access (the audio thread's objects: read them between blocks) -------
  const CAnalogDelay& engine() const { return echo; }
  const CLFO& lfo() const { return wow; }
  float getHostTempo() const { return hostTempo; }
  float getHostRate() const { return hostRate.load(std::memory_order_relaxed); }
  float getDryGain() const { return dryGain; }
  float getWetGain() const { return wetGain; }
  float getWowDrive() const { return wowDrive; }
  float getSpreadDirect() const { return wetSpreadDirect; }
  float getSpreadCross() const { return wetSpreadCross; }
  float lfoRate() const { return lfoRateHz; }
  float lfoDepth() const { return lfoDepthValue; }
  // The delay in samples that the echo time and tempo ask for.
  float delayTimeSamples(float tempo, float echoTime, bool sync) const;

 private:
  enum Request : uint32_t { kApplySettings = 1, kChangeRate = 2, kClearEcho = 4 };

  void ask(uint32_t requests) { pendingRequests.fetch_or(requests, std::memory_order_release); }
  float published(VstInt32 index) const { return values[index].load(std::memory_order_relaxed); }
  void carryOutRequests();
  static void passThrough(const float* inL, const float* inR, float* outL, float* outR, VstInt32 frames);
  // Every DSP setting from the published values.
  void applySettings();
  void designDriveLowPass();
  void setLfo(float rate, float depth);

  CAnalogDelay echo;
  CLFO wow;
  COverdrive driveLeft;
  COverdrive driveRight;
  BiquadFilterWithRate driveLowPass[2];
  float wowDrive = 0.f;
  float dryGain = 0.f, wetGain = 0.f;
  float hostTempo = 0.f;
  float wetSpreadDirect = 1.f, wetSpreadCross = 0.f;
  float lfoRateHz = 0.f, lfoDepthValue = 0.f;
  int appliedMode = 0;

  std::atomic<float> values[kNumParams];
  std::atomic<float> hostRate{44100.f};
  std::atomic<uint32_t> pendingRequests{0};
};
