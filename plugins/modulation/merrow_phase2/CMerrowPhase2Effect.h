// Merrow Phase 2: a stereo phaser of 2 to 24 all-pass stages swept by a
// free-running or bar-synchronised LFO, with feedback, an optional linked
// peak limiter, overdrive, output level and an equal-power dry/wet mix.
// The processing reads every parameter once per block; the sweep position
// follows the LFO once per block while the LFO advances every frame.
#pragma once

#include "CBrickWallLimiter.h"
#include "CLFO.h"
#include "CMerrowEffect.h"
#include "COverdrive.h"
#include "CPhaser.h"

class CMerrowPhase2Effect : public CMerrowEffect {
 public:
  static constexpr VstInt32 kNumParams = 17;
  enum {
    kInternalUse,
    kBypass,
    kLfoSync,
    kLfoRate,
    kLfoDepth,
    kLfoWave,
    kPhaserStage,
    kResonance,
    kLowContour,
    kHighContour,
    kDigitalAnalog,
    kInvertFeed,
    kPeakLimit,
    kOverdrive,
    kStereoWidth,
    kOutputLevel,
    kMix,
  };
  enum Meter { kInputLeft, kInputRight, kOutputLeft, kOutputRight, kLfoValue };
  // getParameter index of the first meter (input left); the LFO value is 4 on.
  static constexpr VstInt32 kFirstMeterIndex = kNumParams + kMeterIndexOffset;
  static constexpr float kLimiterReleaseMs = 1500.f;
  static constexpr float kLowestHostRate = 22050.f;

  explicit CMerrowPhase2Effect(audioMasterCallback audioMaster);
  ~CMerrowPhase2Effect() override;

  void setSampleRate(float rate) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  // Read access for tests and the editor.
  float meter(Meter m) const { return meterLevels[m]; }
  VstInt32 integerSampleRate() const { return integerRate; }
  CPhaser& phaserStage() { return phaser; }
  CLFO& modulator() { return lfo; }
  CBrickWallLimiter& peakLimiter() { return limiter; }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  void resetDspObjects() override;

 private:
  void prepareBlock(VstInt32 frames);
  // The frame loop's work for two channels, not bypassed.
  void processStereo(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount, float* m, double gain,
                     bool limit, bool overdrive);

  CLFO lfo;
  COverdrive drive;
  CPhaser phaser;
  CBrickWallLimiter limiter;
  VstInt32 integerRate;
};
