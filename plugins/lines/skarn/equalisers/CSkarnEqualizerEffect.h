// What the Skarn equaliser effects share on top of the framework: bypass as
// parameter 1, one peak limiter for both channels reset whenever its switch
// parameter is touched, signed peak meters falling 20 dB per second at the
// construction rate, the rate floor, and every setting handed to the DSP
// objects again after each parameter change or rate change.
#pragma once

#include <cmath>
#include <cstddef>

#include "CSimplePeakLimiter.h"
#include "CTarnwellVST.h"
#include "DspCommon.h"
#include "PredictedFlush.h"
#include "SkarnMeters.h"

class CSkarnEqualizerEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kBypassIndex = 1;
  static constexpr int kStatusTextSize = 256;
  enum Meter { kInputLeft, kInputRight, kOutputLeft, kOutputRight, kMeterCount };

  CSkarnEqualizerEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId,
                        const char* productName, VstInt32 limiterIndex);

  // Rates below 44100 (and NaN) count as 44100; the DSP objects take the new
  // rate and every setting again, so all filters are redesigned for it.
  void setSampleRate(float rate) override;
  void suspend() override {}
  void resume() override;

  // The status display's text for parameter index at normalised value x
  // (the empty text for an index without one).
  virtual void getStatusText(VstInt32 index, float x, char* text) = 0;

  // For tests and the editor.
  float meter(Meter m) const { return meters[m]; }
  double meterFallFactor() const { return fallFactor; }
  CSimplePeakLimiter& peakLimiter() { return limiter; }

  // 10^(dB/20) for a level control spanning -span..+span dB over 0..1.
  static float levelFactor(float x, float spanDb);

 protected:
  void defineParametersAndComplete(const ParameterRow* rows, VstInt32 count);

  // Every setting to both channels' DSP objects, from the normalised values.
  virtual void applySettings() = 0;
  virtual void resetDsp() = 0;
  void resetDspObjects() override {
    resetDsp();
    limiter.reset();
  }
  virtual void setDspSampleRate() = 0;

  void parameterChanged(VstInt32 index) override;

  // The line's meter laws (SkarnMeters.h).
  static inline void meterStep(float& m, float s, double d) { skarnMeterStep(m, s, d); }
  static inline void meterFall(float& m, double d) { skarnMeterFall(m, d); }
  static inline void meterFall(RelaxedFloat& m, double d) { m = flushDenormal((float)(m * d)); }
  static inline float cleanInput(float x) { return skarnCleanInput(x); }

  // The limiter, when on, over the pairs level(i, l, r) gives for a
  // stretch; each pair then goes out at start + i and to after(i, l, r).
  template <class Level, class After>
  void limitAndWrite(bool limit, int count, Level level, After after, float** outputs, VstInt32 start) {
    float* outLeft = outputs[0] + start;
    float* outRight = outputs[1] + start;
    auto write = [&](int i, float l, float r) {
      outLeft[i] = l;
      outRight[i] = r;
      after(i, l, r);
    };
    if (limit) {
      limiter.processStereoThrough(count, level, write);
    } else {
      for (int i = 0; i < count; ++i) {
        float l, r;
        level(i, l, r);
        write(i, l, r);
      }
    }
  }

  CSimplePeakLimiter limiter;
  // Written by the audio thread, read by getParameter on the host's threads.
  RelaxedFloat meters[kMeterCount] = {};
  double fallFactor = 1.0;

 private:
  const VstInt32 limiterParameter;
};
