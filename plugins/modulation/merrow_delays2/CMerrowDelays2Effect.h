// Merrow Delays 2: a stereo delay with note-value times per channel (host or
// own tempo), shared feedback, a drive stage and a resonant high-pass and
// low-pass pair swept by an LFO, chained in one of six orders, with input
// level, dry/wet mix, output level, stereo width and a per-channel peak
// limiter. Settings are read once per block; host time is refreshed per
// channel per frame.
#pragma once

#include "CBrickWallLimiter.h"
#include "CLFO.h"
#include "CMerrowEffect.h"
#include "COverdrive.h"
#include "CPassFilters.h"
#include "CStereoDelayLine.h"

class CMerrowDelays2Effect : public CMerrowEffect {
 public:
  static constexpr VstInt32 kNumParams = 30;
  enum {
    kInternalUse,
    kBypass,
    kFilter,
    kLowCut,
    kResonance,
    kHighCut,
    kOverdrive,
    kLfoOn,
    kLfoSync,
    kLfoRate,
    kLfoDepth,
    kLfoWave,
    kPeakLimit,
    kStereoWidth,
    kDelaySync,
    kLeftTime,
    kRightTime,
    kLeftDot,
    kRightDot,
    kLeftTriplet,
    kRightTriplet,
    kDelayTempo,
    kLeftOn,
    kRightOn,
    kFeedback,
    kInLoop,
    kInputLevel,
    kOutputLevel,
    kMix,
    kFxMode,
  };
  enum Meter { kInputLeft, kInputRight, kOutputLeft, kOutputRight, kLfoValue };
  // getParameter index of the first meter (input left); the LFO value is 4 on.
  static constexpr VstInt32 kFirstMeterIndex = kNumParams + kMeterIndexOffset;
  static constexpr float kLimiterReleaseMs = 75.f;

  explicit CMerrowDelays2Effect(audioMasterCallback audioMaster);
  ~CMerrowDelays2Effect() override;

  float getParameter(VstInt32 index) override;
  void setSampleRate(float rate) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  // Read access for tests and the editor.
  float meter(Meter m) const { return meterLevels[m]; }
  VstInt32 integerSampleRate() const { return integerRate; }
  VstInt32 restartInterval() const { return hostTime().syncInterval(); }
  CStereoDelayLine& delayLine() { return delay; }
  CPassFilters& lowCutFilter() { return lowCut; }
  CPassFilters& highCutFilter() { return highCut; }
  CLFO& modulator() { return lfo; }

 protected:
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  void resetDspObjects() override;

 private:
  void prepareBlock(VstInt32 frames);
  struct Gains {
    double gi, go;
    float mix, dry, k, loop;
  };
  static constexpr VstInt32 kStretch = 256;
  static void mixAndSpread(const float (*plain)[kStretch], const float (*v)[kStretch], const Gains& g, float keep,
                           float* outL, float* outR, VstInt32 n);
  // The frame loop's work for two channels, not bypassed.
  void processStereo(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount, float* m, const Gains& g,
                     int mode, bool filters, bool driven, bool limit);

  CPassFilters lowCut;
  CPassFilters highCut;
  CBrickWallLimiter limiter;
  CLFO lfo;
  CStereoDelayLine delay;
  COverdrive drive;
  VstInt32 integerRate;
};
