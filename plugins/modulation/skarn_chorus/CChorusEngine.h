// The dual chorus: two sections of two modulated voices each (one LFO per
// section, its values also delayed through control rings so the voices move
// apart), a balance, a low-pass and a high-pass per section, then a two-band
// equaliser per channel, an auto-panner on a third LFO and an optional peak
// limiter per channel. Settings are normalised 0..1 and used as passed.
#pragma once

#include <atomic>
#include <cstdint>

#include "CFractionalDelay.h"
#include "CSimpleEQ.h"
#include "CSimplePeakLimiter.h"
#include "DelayB.h"
#include "LFO.h"
#include "RelaxedFloat.h"

class CChorusEngine {
 public:
  // One biquad normalised to a0 = 1, with c1 = -a1 and c2 = -a2.
  struct FilterSection {
    float c1 = 0.f, c2 = 0.f, b0 = 0.f, b1 = 0.f, b2 = 0.f;
    float x1 = 0.f, x2 = 0.f, y1 = 0.f, y2 = 0.f;
    float tick(float x);
    // tick over n samples in place.
    void tickBlock(float* x, int n);
  };
  enum { kLowPassAL, kLowPassAR, kLowPassBL, kLowPassBR, kHighPassAL, kHighPassAR, kHighPassBL, kHighPassBR };

  static constexpr int32_t kVoiceLength = 1922;

  explicit CChorusEngine(float sampleRate);
  ~CChorusEngine() = default;

  CChorusEngine(const CChorusEngine&) = delete;
  CChorusEngine& operator=(const CChorusEngine&) = delete;

  void setSampleRate(float fs);
  void process(float inLeft, float inRight, float* outLeft, float* outRight);
  // Voices, filters, equalisers and limiters back to rest; the LFOs and the
  // control delays, which only time moves, keep running.
  void clearSignal();
  // process for n frames (the outputs may be the inputs), the LFOs' values
  // worked out a stretch at a time.
  void processBlock(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n);
  // 1 chorus B, 2 the panner, anything else chorus A.
  float getLfoValue(int which) const;

  void setChorusAOn(float x) { chorusAOn = x; }
  void setChorusBOn(float x) { chorusBOn = x; }
  void setRateA(float x) { lfoA.setRate(x); }
  void setRateB(float x) { lfoB.setRate(x); }
  void setDivisionA(float x) { lfoA.setTempoDivision(x); }
  void setDivisionB(float x) { lfoB.setTempoDivision(x); }
  void setSyncA(float x) { lfoA.sync = x; }
  void setSyncB(float x) { lfoB.sync = x; }
  void setDepthA(float x) { lfoA.setDepth(x); }
  void setDepthB(float x) { lfoB.setDepth(x); }
  void setWaveA(float x) { lfoA.setWave(waveIndex(x)); }
  void setWaveB(float x) { lfoB.setWave(waveIndex(x)); }
  void setDelayA(float x) { delayScaleA = x + 1.f; }
  void setDelayB(float x) { delayScaleB = x + 1.f; }
  void setPanA(float x) { panA = x; }
  void setPanB(float x) { panB = x; }
  void setLowPassA(float x);
  void setLowPassB(float x);
  void setHighPassA(float x);
  void setHighPassB(float x);
  void setMixA(float m);
  void setMixB(float m);

  void setPannerOn(float x) { pannerOn = x; }
  void setPannerRate(float x) { lfoPanner.setRate(x); }
  void setDivisionPanner(float x) { lfoPanner.setTempoDivision(x); }
  void setSyncPanner(float x) { lfoPanner.sync = x; }
  void setPannerDepth(float x) { lfoPanner.setDepth(x); }
  void setPannerWave(float x) { lfoPanner.setWave(waveIndex(x)); }

  void setLowEqOn(float x);
  void setLowEqGain(float x);
  void setHighEqOn(float x);
  void setHighEqGain(float x);
  void setLimiter(float x) { limiterOn = x; }

  // Read access for tests and the effect.
  float getSampleRate() const { return sampleRate; }
  int32_t getLongDelay() const { return longDelay; }
  int32_t getShortDelay() const { return shortDelay; }
  // As process uses it: a new design is taken up at the next sample.
  const FilterSection& section(int i) const { return sections[i]; }
  // The voice delay in samples of section A (b false) or B for control v.
  float voiceDelay(bool sectionB, float v) const;
  // Low-pass and high-pass corner frequencies for a setting x.
  static float lowPassHz(float x);
  static float highPassHz(float x);

 private:
  static float waveIndex(float x) { return (float)(int)(x * 4.f); }
  void computeDelays();
  void designPair(int left, float hz, bool highPass);
  static void balance(float q, float l, float r, float* outL, float* outR);
  // Takes up a pair's newest complete design; called by process at every
  // frame and by processBlock once a stretch.
  void pickUpDesign(int pair);
  // process after the LFO values are set: the sections up to the sum, then
  // after the equalisers.
  void sumFrame(float inLeft, float inRight, float* sumLeft, float* sumRight, bool aOn, bool bOn);
  void finishFrame(float inLeft, float inRight, float equalisedLeft, float equalisedRight, float* outLeft,
                   float* outRight, bool aOn, bool bOn, bool pOn);
  // A section's shortest and longest voice delay in samples, and the delay
  // between them for a control v.
  void delayRange(bool sectionB, float* m, float* M) const;
  template <class T>
  static T delayBetween(float m, float M, T v) {
    return m + (M - m) * (v + 1.f) * 0.5f;
  }
  // balance for a float or a Quad (FloatLanes.h) of frames, q a float or Quad:
  // both sides worked out and one taken, the bits of balance in each lane.
  template <class Q, class T>
  static void balanceOf(Q q, T l, T r, T* outL, T* outR) {
    const auto up = q > 0.5f;
    const T lowL = (0.5f - q) * 2.f * r + l, lowR = q * 2.f * r;
    const T highL = (1.f - q) * 2.f * l, highR = (q - 0.5f) * 2.f * l + r;
    *outL = up ? highL : lowL;
    *outR = up ? highR : lowR;
  }

  // A filter pair's coefficients as the setters publish them: the sequence
  // is odd while a design is being written, so the audio thread never takes
  // up a half-written one (it keeps the previous until the next sample).
  struct PublishedDesign {
    std::atomic<uint32_t> sequence{0};
    std::atomic<float> coefficient[5];  // c1, c2, b0, b1, b2
    uint32_t taken = 0;                  // audio thread only
  };

  CSimplePeakLimiter limiterLeft, limiterRight;
  LFO lfoA, lfoB, lfoPanner;
  DelayB controlDelay[4];
  CFractionalDelay voice[4];
  CSimpleEQ eqLeft, eqRight;
  FilterSection sections[8];
  PublishedDesign designs[4];  // pairs in the order of sections
  float sampleRate;
  int32_t longDelay = 0;
  int32_t shortDelay = 0;
  // The editor reads them through getLfoValue while the audio thread runs.
  RelaxedFloat lfoValueA = 0.5f, lfoValueB = 0.5f, lfoValuePanner = 0.5f;
  float panA = 0.f, panB = 0.f;
  float dryA = 0.f, wetA = 0.f, dryB = 0.f, wetB = 0.f;
  float chorusAOn = 0.f, chorusBOn = 0.f, pannerOn = 0.f;
  float sumGainA = 0.70710677f, sumGainB = 0.70710677f;
  float delayScaleA = 0.f, delayScaleB = 0.f;
  float limiterOn = 0.f;
  float lowPassA = 0.f, highPassA = 0.f, lowPassB = 0.f, highPassB = 0.f;
};
