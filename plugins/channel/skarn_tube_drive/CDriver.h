// The valve drive of Skarn Tube Drive, per channel: a noise gate whose one
// gain both channels step, a power-law drive, the Crustifier convolution
// and a high-pass and low-pass pair, then the output gain.
#pragma once

#include <cstdint>

#include "CConvolver.h"
#include "DriverPairs.h"
#include "DriverSection.h"

class CDriver {
 public:
  enum Param {
    kLowPass,
    kHighPass,
    kFilterSlope,
    kDrive,
    kGateThreshold,
    kGateAttack,
    kGateRelease,
    kOutput,
    kFilterIn,
    kDriverIn,
    kGateIn,
    kCrustifier,
    kParamCount
  };

  explicit CDriver(int32_t sampleRate);
  virtual ~CDriver();

  // Redesigns every section; the gate keeps the factors of its last setting.
  void setSampleRate(float rate);
  void setParam(int32_t type, float x);
  float stepGate(float x);
  // One sample of one channel; returns the gate gain.
  float process(int channel, float x, float* out);
  // process for both channels over n samples (at most kRun), sample after
  // sample left then right as the effect calls it, with the same bits: the
  // gate in that order, each later stage over the run; returns the gate
  // gain of the last step.
  static constexpr int kRun = 256;
  float processBlockStereo(const float* left, const float* right, float* outLeft, float* outRight, int n);
  // processBlockStereo handing sample i's two results to out(i, l, r) from
  // inside the last stage's loop, so the caller's work on them runs beside
  // that stage's recursions.
  template <class Out>
  float processBlockStereoThen(const float* left, const float* right, int n, Out&& out);
  // Convolvers, filter sections and the gate back to rest; settings stay.
  void clearSignal();
  void designFilters(int channel);

  // The sections may not pass half the sample rate; see designFilters.
  static double limitFrequency(double frequency, double sampleRate);

  // Read access for tests and the effect.
  CConvolver& convolver(int channel) { return convolvers[channel]; }
  const DriverSection& highPass(int channel) const { return sections[channel]; }
  const DriverSection& lowPass(int channel) const { return sections[2 + channel]; }
  float getSampleRate() const { return sampleRate; }
  float getOutputGain() const { return outputGain; }
  double getQ() const { return q; }
  double getHighPassHz() const { return highPassHz; }
  double getLowPassHz() const { return lowPassHz; }
  float getGateThreshold() const { return gateThreshold; }
  float getDrive() const { return drive; }
  double getAttackFactor() const { return attackFactor; }
  double getReleaseFactor() const { return releaseFactor; }
  float getGateGain() const { return gateGain; }

 private:
  // The gate, the drive and the Crustifier over n samples (at most kRun).
  void runStagesStereo(const float* left, const float* right, float* stagedLeft, float* stagedRight, int n);

  CConvolver convolvers[2];
  DriverSection sections[4] = {};  // high-pass 0, 1, then low-pass 0, 1
  float sampleRate;
  float outputGain = 0.f;
  double q = 0.5;
  double highPassHz = 100.0;
  double lowPassHz = 2000.0;
  float filterIn = 0.f;
  float gateThreshold = 0.f;
  float gateIn = 0.f;
  float drive = 0.f;
  float driverIn = 0.f;
  float crustifier = 0.f;
  double attackFactor = 0.0;
  double releaseFactor = 0.0;
  float gateGain = 1.f;
  float lastGateGain = 1.f;
};

template <class Out>
float CDriver::processBlockStereoThen(const float* left, const float* right, int n, Out&& out) {
  if (n <= 0) return lastGateGain;
  float s[2][kRun];
  runStagesStereo(left, right, s[0], s[1], n);
  if (filterIn > 0.5f) {
    tickDriverPairsStereo(sections, outputGain, s[0], s[1], n, out);
  } else {
    for (int i = 0; i < n; ++i) out(i, s[0][i] * outputGain, s[1][i] * outputGain);
  }
  return lastGateGain;
}
