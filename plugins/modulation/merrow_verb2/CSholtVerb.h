// Comb and all-pass reverb: a mono feed, an optional three-band equaliser
// before or after the tank, a pre-delay of up to 200 ms, an optional
// two-pole high-pass and low-pass, then per output channel eight parallel
// damped combs and four series all-passes, cross-mixed by the width and
// added to the dry inputs. All buffers live inside the engine, so neither
// the audio path nor a rate change allocates.
#pragma once

#include <cstdint>

#include "CAllPassFilter.h"
#include "CCombFilter.h"
#include "CDelayLine.h"
#include "CVerbEqualizer.h"

class CSholtVerb {
 public:
  static constexpr int kCombs = 8;
  static constexpr int kAllPasses = 4;
  // The longest tuning (1640 at 44100 Hz) scaled to 192000 Hz is 7140
  // samples; lengths at still higher rates are held to the buffer.
  static constexpr int32_t kBufferSize = 7168;
  static constexpr float kInputGain = 0.015f;
  static const int32_t kCombTuning[2][kCombs];
  static const int32_t kAllPassTuning[2][kAllPasses];

  explicit CSholtVerb(double sampleRate);
  virtual ~CSholtVerb();

  CSholtVerb(const CSholtVerb&) = delete;
  CSholtVerb& operator=(const CSholtVerb&) = delete;

  void setSampleRate(double rate);
  void setRoomSize(float x);
  void setRoomType(float t);
  void setDamp(float x);
  void setWidth(float x);
  void setMode(float x);
  void setWet(float x);
  void setDry(float x) { dry = x; }
  void setPreDelay(float x);
  void setPreDelayOn(float x) { preDelayOn = x; }
  void setFiltersOn(float x) { filtersOn = x; }
  void setEqPosition(float x) {
    eqPosition = x;
    placeEqualizer();
  }
  void setEqOn(float x) {
    eqOn = x;
    placeEqualizer();
  }
  void setLowCut(float x);
  void setHighCut(float x);
  void setEqLow(float x) { equalizer.setParam(0, x); }
  void setEqMid(float x) { equalizer.setParam(1, x); }
  void setEqHigh(float x) { equalizer.setParam(2, x); }
  void update();
  // Silences the tank, pre-delay, filters and equaliser; frozen, it keeps all.
  void mute();

  void process(float inL, float inR, float* outL, float* outR);
  // process over frames samples, stage after stage a stretch at a time, with
  // the same bits; the outputs may be the inputs.
  void processBlock(const float* inL, const float* inR, float* outL, float* outR, int32_t frames);

  // Read access for tests and the effect.
  double getSampleRate() const { return sampleRate; }
  int32_t getPreDelaySamples() const { return preDelaySamples; }
  float getRoomSize() const { return roomSize; }
  float getDamping() const { return damping; }
  float getInputGain() const { return inputGain; }
  float getRoomType() const { return roomType; }
  double getHighPassCoefficient() const { return highPassCoefficient; }
  double getLowPassCoefficient() const { return lowPassCoefficient; }
  const CCombFilter& comb(int channel, int k) const { return combs[channel * kCombs + k]; }
  const CAllPassFilter& allPass(int channel, int k) const { return allPasses[channel * kAllPasses + k]; }

 private:
  // Where the equaliser runs: 0 nowhere, 1 before the tank (on channel 0's
  // state), 2 after it (channels 0 and 1).
  static int equalizerPlace(float on, float position) {
    if (on == 0.f) return 0;
    return position < 0.5f ? 1 : (position > 0.5f ? 2 : 0);
  }
  // A move of the equaliser starts its states from rest: carried over, the
  // tank's output left in channel 0 would come back into the tank's input,
  // and moves in quick succession pump the tank up until it overflows.
  void placeEqualizer();

  // Two cascaded one-pole low-passes; the high-pass form is input minus them.
  static double inputFilter(double k, double* states, float input, bool highPass);

  CDelayLine preDelayLine;
  CVerbEqualizer equalizer;
  double sampleRate = 44100.0;
  int32_t preDelaySamples = 0;
  float preDelayOn = 0.f;
  float roomValue = 0.f;
  float roomType = 0.f;
  float filtersOn = 0.f;
  float eqPosition = 0.f;
  float eqOn = 0.f;
  int eqPlace = 0;
  float inputGain = kInputGain;
  float roomSize = 0.f;
  float combFeedback = 0.f;
  float damping = 0.f;
  float combDamping = 0.f;
  float wet = 0.f;
  float dry = 0.f;
  float width = 0.f;
  float mode = 0.f;
  double highPassCoefficient = 0.0;
  double lowPassCoefficient = 0.0;
  double filterStates[2][2] = {};
  CCombFilter combs[2 * kCombs];
  CAllPassFilter allPasses[2 * kAllPasses];
  float bufferSpace[2 * (kCombs + kAllPasses)][kBufferSize];
};
