// One channel of Skarn Expander Gate: a low-pass then high-pass sidechain,
// a peak envelope with a slow signed fall, and a closed / opening / holding
// / closing machine ramping a gate gain g linearly between 0 and 1; the
// applied gain runs from the floor (closed) to unity (open).
#pragma once

#include "BiquadFilter.h"

class CSkarnGateExpander {
 public:
  enum Param {
    kAttack = 1,
    kDecay = 2,
    kThreshold = 3,
    kRange = 4,
    kHold = 5,
    kHighPass = 6,
    kLowPass = 7,
    kListen = 8,
  };
  enum State { kClosed = 1, kOpening = 2, kHolding = 3, kClosing = 4 };

  explicit CSkarnGateExpander(double sampleRate);
  virtual ~CSkarnGateExpander();

  // Closed, hold counter and envelope 0; the gate gain and settings stay.
  virtual void reset();
  // Every state back to construction (settings kept): what a resume leaves.
  virtual void restart();
  // Redesigns both filters; steps and hold keep their old rate until set.
  virtual void setSampleRate(double rate);
  // x normalised.
  virtual void setParam(int type, double x);
  // One sample; writes the output and returns the applied gain.
  virtual double process(float x, float* out);

  int getState() const { return state; }
  int getHoldCounter() const { return holdCounter; }
  double getGateGain() const { return gateGain; }
  double getEnvelope() const { return envelope; }
  double getThreshold() const { return threshold; }
  double getAttackStep() const { return attackStep; }
  double getDecayStep() const { return decayStep; }
  double getHoldLength() const { return holdLength; }
  double getFloor() const { return floorGain; }
  const BiquadFilter& getLowPass() const { return lowPass; }
  const BiquadFilter& getHighPass() const { return highPass; }

  static float highPassHertz(float x);
  static float lowPassHertz(float x);

 private:
  void designHighPassFilter();
  void designLowPassFilter();

  double sampleRate;
  float highPassSetting = 0.f;
  float lowPassSetting = 0.f;
  double envelope = 0.0;
  double threshold = 0.0;
  double gateGain = 0.0;
  double decayStep = 0.0;
  double attackStep = 0.0;
  double holdLength = 0.0;
  double floorGain = 0.0;
  double listen = 0.0;
  int state = kClosed;
  int holdCounter = 0;
  BiquadFilter lowPass;
  BiquadFilter highPass;
};
