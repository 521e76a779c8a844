// VESSARY's signal path between the effect's gains: a three-band split of
// each channel (bottom drive on the low band, exciter drive on the high band,
// the latter pulled down while the channel is loud), a mono sub-bass signal
// from the sum of both channels, and an optional peak limiter with a
// 120 Hz .. 8 kHz detector and a fixed ceiling. One stereo pair per call.
//
// The audio thread owns the object: settings arrive through setParam there
// too (the effect hands them over at block starts). A sample that is not a
// number enters as silence and a finite one is held to +-1000, so no state
// leaves the finite range; restartStagesNotFinite is the last guard.
#pragma once

#include "BiquadFilter.h"

class fxVessary {
 public:
  enum ParamType {
    kLowGain = 0,
    kHighGain = 1,
    kLimiterSwitch = 2,
    kSubBassAmount = 3,
    kSubBassFrequency = 4,
    kLevelSensitivity = 5,
    kAttackTime = 6,
    kReleaseTime = 7,
  };
  static constexpr float kLowestConstructionRate = 44100.f;
  static constexpr double kInputHold = 1000.0;
  static constexpr float kCeiling = 0.9999f;

  explicit fxVessary(float sampleRate);
  virtual ~fxVessary() = default;

  // type 0..7 (see ParamType); others only recompute the coefficients.
  // Values are normalised, apart from the two times in milliseconds.
  virtual void setParam(int type, float value);
  // One output pair; answers the gain-reduction meter's level: 1.5 times
  // the limiter envelope while the limiter runs, else 1.
  virtual float process(float left, float right, float* leftOut, float* rightOut);
  // Keeps the rate as given (a rate that is not a positive number means
  // 44100 Hz) and resets.
  virtual void setSampleRate(float rate);
  // Clears every state but the limiter envelope and recomputes.
  virtual void reset();
  virtual void updateCoefficients();

  // reset() and the limiter envelope too: a stream starts from rest.
  void clearAll();
  // Stages whose state is no longer finite start again from rest.
  void restartStagesNotFinite();

  // --- read access (tests, meters) ------------------------------------------
  double getSampleRate() const { return sampleRate; }
  double getHighGain() const { return highGain; }
  double getLowGain() const { return lowGain; }
  double getSubBassFrequency() const { return subBassFrequency; }
  double getAttackCoefficient() const { return attackCoefficient; }
  double getReleaseCoefficient() const { return releaseCoefficient; }
  double getEnvelope() const { return envelope; }
  double getSmoothedLevel(int channel) const { return channels[channel & 1].smoothedLevel; }
  double getLevelFactor(int channel) const { return channels[channel & 1].levelFactor; }
  double getK1() const { return k1; }
  double getK2() const { return k2; }
  double getH() const { return H; }

 private:
  struct Channel {
    double levelFactor = 0.0;
    double smoothedLevel = 0.0;
    double band = 0.0;
    double low = 0.0;
    double hp1 = 0.0;
    double hp2 = 0.0;
    double previousBand = 0.0;
  };
  static double timeCoefficient(double ms, double rate);
  double splitChannel(Channel& c, double x) const;
  void clearChannel(Channel& c);

  // Settings.
  double sampleRate;
  double highGain = 0.0;
  double lowGain = 0.0;
  double limiterSwitch = 0.0;
  double levelSensitivity = 1.0;
  double subBassAmount = 0.0;
  double subBassFrequency = 120.0;
  double attackTime = 0.0;
  double releaseTime = 250.0;

  // Derived values.
  double attackCoefficient = 0.0;
  double releaseCoefficient = 0.0;
  double k1 = 0.0;
  double k2 = 0.0;
  double weightNew = 0.0;
  double weightHeld = 0.0;
  double H = 0.0;
  double K = 0.0;

  // State.
  double envelope = 0.0;
  Channel channels[2];
  double s1 = 0.0;
  double s2 = 0.0;
  float lastSubBass[2] = {0.f, 0.f};
  BiquadFilter subBassLeft;       // A
  BiquadFilter subBassRight;      // B
  BiquadFilter detectorHighPass;  // C
  BiquadFilter detectorLowPass;   // D
};
