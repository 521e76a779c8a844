// Merrow Mod 2: a stereo chorus and flanger. An LFO sweeps the delay of a
// modulated delay pair; the wet signal passes the shaper and brick-wall
// limiter, an optional overdrive and the output gain, and is mixed with the
// dry input at equal power. Settings are read once per block; the delay
// range follows X-Delay and Chorus/Flanger as soon as they change.
#pragma once

#include "CBrickWallLimiter.h"
#include "CFlangerChorus.h"
#include "CLFO.h"
#include "CMerrowEffect.h"
#include "COverdrive.h"

class CMerrowMod2Effect : public CMerrowEffect {
 public:
  static constexpr VstInt32 kNumParams = 14;
  enum {
    kInternalUse,
    kBypass,
    kXDelay,
    kLfoSync,
    kLfoRate,
    kLfoDepth,
    kLfoWave,
    kDigitalAnalog,
    kFeedback,
    kOverdrive,
    kStereoWidth,
    kOutputLevel,
    kMix,
    kChorusFlanger,
  };
  enum Meter { kInputLeft, kInputRight, kOutputLeft, kOutputRight, kLfoValue };
  static constexpr VstInt32 kFirstMeterIndex = kNumParams + kMeterIndexOffset;
  static constexpr float kLimiterReleaseMs = 1500.f;

  explicit CMerrowMod2Effect(audioMasterCallback audioMaster);
  ~CMerrowMod2Effect() override;

  void setSampleRate(float rate) override;
  void suspend() override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  // Chooses the delay range from the X-Delay setting x and the current mode.
  virtual void updateDelayRange(float x);

  float meter(Meter m) const { return meterLevels[m]; }
  VstInt32 processingRate() const { return integerRate; }
  CFlangerChorus& delayPair() { return chorus; }
  CLFO& modulator() { return lfo; }
  CBrickWallLimiter& outputLimiter() { return limiter; }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  void resetDspObjects() override;

 private:
  void prepareBlock(VstInt32 frames);
  // The frame loop's work for two outputs, not bypassed.
  void processStereo(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount, float* m, double gain,
                     float dry, float wet, bool overdrive);

  CLFO lfo;
  COverdrive drive;
  CFlangerChorus chorus;
  CBrickWallLimiter limiter;
  VstInt32 integerRate;
};
