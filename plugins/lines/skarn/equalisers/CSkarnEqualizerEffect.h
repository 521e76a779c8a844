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

  // A larger signed sample lifts the meter, otherwise it falls by d.
  static inline void meterStep(float& m, float s, double d) {
    if (s > m)
      m = s;
    else
      m = (float)(m * d);
  }
  static inline void meterFall(float& m, double d) { m = flushDenormal((float)(m * d)); }
  static inline void meterFall(RelaxedFloat& m, double d) { m = flushDenormal((float)(m * d)); }
  // The flushed input sample; a non-finite one counts as silence, so it
  // cannot latch the filters' states.
  static inline float cleanInput(float x) { return std::isfinite(x) ? flushDenormal(x) : 0.f; }

  // The limiter, when on, over a stretch of both channels in place, with
  // after(i) once sample pair i is limited; then the stretch goes out.
  template <class After>
  void limitAndWrite(bool limit, float* left, float* right, int count, After after, float** outputs,
                     VstInt32 start) {
    if (limit)
      limiter.processStereo(left, right, count, after);
    else
      for (int i = 0; i < count; ++i) after(i);
    for (int i = 0; i < count; ++i) outputs[0][start + i] = left[i];
    for (int i = 0; i < count; ++i) outputs[1][start + i] = right[i];
  }

  CSimplePeakLimiter limiter;
  // Written by the audio thread, read by getParameter on the host's threads.
  RelaxedFloat meters[kMeterCount] = {};
  double fallFactor = 1.0;

 private:
  const VstInt32 limiterParameter;
};
