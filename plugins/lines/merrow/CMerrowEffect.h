// What every Merrow plug-in shares on top of the framework: the line's
// traits, the processing rate (whole, at least 44100 Hz), the five meters a
// host reads above the parameters with their fall, and the resume that
// puts the DSP back at rest.
#pragma once

#include <cfloat>

#include "CTarnwellVST.h"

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

 protected:
  CMerrowEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId, const char* productName);

  static EffectTraits merrowTraits();
  // A host rate as the whole processing rate, never below 44100 Hz.
  static VstInt32 processingRateOf(float rate);

  // A meter rises to a larger signed sample and otherwise falls; samples
  // that are not finite leave it falling, so it cannot stick at infinity.
  static inline void follow(float& m, float v, double fall) {
    if (v > m && v <= FLT_MAX)
      m = v;
    else
      m = (float)(m * fall);
  }

  RelaxedFloat meterLevels[kMeterSlots];
  // Fixed at construction: 20 dB of fall in 0.8 s at the rate of that time.
  const double fallFactor;
};
