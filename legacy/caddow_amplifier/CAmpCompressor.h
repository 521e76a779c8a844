// Caddow Amplifier's dynamics engine: an input level, an RMS detector with
// attack and release times, and a gain above a threshold whose slope runs
// from gentle compression (setting 0, about 1.43:1) to limiting (setting 1).
// There is no knee: below the threshold the gain is exactly 1.
//
// The per-channel step serves one channel; the stereo step drives one
// detector (channel 0's) with the louder of two samples and applies one
// gain to both. Each step returns the gain reduction 1 - gain.
//
// Threads: the setters may run on the host's or the editor's thread while
// the steps run on the audio thread; every setting is an atomic number the
// steps read as they go, so a new coefficient applies from the next sample.
// setSampleRate recomputes both coefficients from the stored times. reset
// (audio thread) puts the detectors back at rest.
//
// Units: settings are normalised 0..1, times in milliseconds, the rate in
// Hz, the threshold a linear RMS level.
#pragma once

#include <atomic>
#include <cstdint>

class CAmpCompressor {
 public:
  static constexpr int kChannels = 6;

  // The level law of the input and output levels: (x^0.26262626) * 144 -
  // 120 dB (x held to 0..1, NaN as 0), so 0 dB lies near x = 0.4995.
  static float levelTaper(float setting);
  // 10^(level / 20) for a level above -90 dB, else 0.
  static float levelGain(float setting);
  // A sample from outside as the detector takes it: a non-finite one would
  // stay in the envelope for good and enters as silence; an absurd one is
  // held to +-1000.
  static float enteringSample(float x);

  // Release 50 ms, attack 2 ms, threshold 1/13, input gain 0 (silent until
  // setInputLevel); a rate below 1 Hz counts as 44100.
  explicit CAmpCompressor(int32_t sampleRate);

  void setInputLevel(float setting);
  // threshold = 1 / (52 x^2); x = 0 means no gain reduction at all.
  void setThreshold(float x);
  // The time is minimum + (maximum - minimum) * position ms; the
  // coefficient reaches 99 % of a step in that time.
  void setAttack(float minimum, float maximum, float position);
  void setRelease(float minimum, float maximum, float position);
  // The slope's square root, from a setting held to 0..1.
  void setSlope(float setting);
  // Keeps the times and recomputes their coefficients for the rate; a
  // rate below 1 Hz is ignored.
  void setSampleRate(int32_t rate);
  // Every envelope back to 0 and every gain to 1; settings stay.
  void reset();

  // One sample of one channel (0 .. 5); writes the output and returns 1 - gain.
  float process(int channel, float x, float* out);
  // One stereo sample through channel 0's detector and gain.
  float processStereo(float left, float right, float* outLeft, float* outRight);

  float getInputGain() const { return inputGain.load(std::memory_order_relaxed); }
  float getThreshold() const { return threshold.load(std::memory_order_relaxed); }
  double getAttackTime() const { return attackTime.load(std::memory_order_relaxed); }
  double getReleaseTime() const { return releaseTime.load(std::memory_order_relaxed); }
  double getAttackCoefficient() const { return attackCoefficient.load(std::memory_order_relaxed); }
  double getReleaseCoefficient() const { return releaseCoefficient.load(std::memory_order_relaxed); }
  int32_t getSampleRate() const { return sampleRate.load(std::memory_order_relaxed); }
  // False once a detector stopped being finite (its owner then resets it).
  bool isSettled() const;

 private:
  // Detector and gain of one channel for the gained input power p.
  float step(int channel, double p);
  double coefficientFor(double ms) const;

  std::atomic<double> attackTime{2.0};
  std::atomic<double> releaseTime{50.0};
  std::atomic<float> inputGain{0.f};
  std::atomic<int32_t> sampleRate;
  double envelope[kChannels];
  std::atomic<double> attackCoefficient{0.0};
  std::atomic<double> releaseCoefficient{0.0};
  float gain[kChannels];
  std::atomic<float> threshold{0.f};
  std::atomic<float> slopeRoot{0.f};
};
