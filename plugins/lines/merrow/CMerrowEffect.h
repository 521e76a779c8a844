// What every Merrow plug-in shares on top of the framework: the line's
// traits, the processing rate (whole, at least 44100 Hz), the five meters a
// host reads above the parameters with their fall, the LFO rate law with
// its bar-line restarts, and the resume that puts the DSP back at rest.
#pragma once

#include "CTarnwellVST.h"
#include "MerrowMeters.h"

class CLFO;

class CMerrowEffect : public CTarnwellVST {
 public:
  // Input left/right, output left/right, then the plug-in's fifth reading
  // (the LFO position or the gain), written by the processing.
  static constexpr int kMeterSlots = 5;
  // The first meter's getParameter index past the last parameter.
  static constexpr VstInt32 kMeterIndexOffset = 6;

  // The levels at numParams + 6 .. + 9 as level^0.485, the fifth reading
  // at + 10 as it stands; any other index as the framework answers it.
  float getParameter(VstInt32 index) override;
  // The rate again, every stage at rest, no delay reported.
  void resume() override;

  double meterFallFactor() const { return fallFactor; }
  // Bar lines counted since the LFO's last restart.
  VstInt32 barCounter() const { return bars; }

 protected:
  CMerrowEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId, const char* productName);

  static EffectTraits merrowTraits();
  // A host rate as the whole processing rate, never below 44100 Hz.
  static VstInt32 processingRateOf(float rate);

  // One meter step, as merrowMeterFollow.
  static inline void follow(float& m, float v, double fall) { merrowMeterFollow(m, v, fall); }

  // The LFO's rate for a block of frames: with sync, the bar division x at
  // beatsPerSecond, restarted on every syncInterval-th bar line that falls
  // in the block; otherwise 0.05 * 440^x Hz.
  void setLfoRate(CLFO& lfo, float x, bool sync, double beatsPerSecond, VstInt32 frames);

  RelaxedFloat meterLevels[kMeterSlots];
  // Fixed at construction: 20 dB of fall in 0.8 s at the rate of that time.
  const double fallFactor;

 private:
  VstInt32 bars = 0;
};
