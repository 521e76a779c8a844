/*
 * Turns normalised levels into gains and runs an RMS compressor one sample at a time. The setters
 * convert times, threshold and slope into the numbers step() reads; process and processStereo
 * bound the sample, apply the input gain, hand the power to step() and multiply the result by the
 * gain it returns. Each envelope feeds back into itself, so samples pass enteringSample first, and
 * isSettled lets the owner notice a detector that has stopped being finite and call reset.
 */
#include "CAmpCompressor.h"

#include <cmath>

#include "RangeGuards.h"

namespace {

constexpr int32_t kDefaultRate = 44100;
constexpr double kSettleRatio = 0.01;  // a coefficient covers 99 % of a step
// Far beyond any real signal, yet its square stays well inside a double.
constexpr float kSampleBound = 1000.f;
constexpr float kSilentBelowDb = -90.f;

int channelIndex(int channel) {
  return channel < 0 ? 0 : (channel >= CAmpCompressor::kChannels ? CAmpCompressor::kChannels - 1 : channel);
}

}  // namespace

float CAmpCompressor::enteringSample(float x) {
  // This test has to come before the limits: both comparisons are false for NaN, which would pass
  // through.
  if (!std::isfinite(x)) return 0.f;
  return x > kSampleBound ? kSampleBound : (x < -kSampleBound ? -kSampleBound : x);
}

float CAmpCompressor::levelTaper(float setting) {
  return std::pow(clampUnit(setting), 0.26262626f) * 144.f - 120.f;
}

float CAmpCompressor::levelGain(float setting) {
  const float level = levelTaper(setting);
  // Settings up to about 0.0025 fall below the cut and mute completely; 1 gives +24 dB, a gain of
  // about 15.85.
  return level > kSilentBelowDb ? std::pow(10.f, level * 0.05f) : 0.f;
}

CAmpCompressor::CAmpCompressor(int32_t rate) : sampleRate(rate >= 1 ? rate : kDefaultRate) {
  for (int c = 0; c < kChannels; ++c) {
    envelope[c] = 0.0;
    gain[c] = 1.f;
  }
  setThreshold(0.5f);
  setRelease(50.f, 5000.f, 0.f);
  setAttack(2.f, 400.f, 0.f);
}

void CAmpCompressor::setInputLevel(float setting) { inputGain.store(levelGain(setting), std::memory_order_relaxed); }

void CAmpCompressor::setThreshold(float x) {
  // x = 1 gives the lowest threshold in the 0..1 range, 1/52 or about 0.019. At x = 0 the division
  // yields infinity, which no RMS value exceeds.
  threshold.store(1.f / (x * x * 52.f + 0.f), std::memory_order_relaxed);
}

double CAmpCompressor::coefficientFor(double ms) const {
  const double samples = static_cast<double>(sampleRate.load(std::memory_order_relaxed)) * ms * 0.001;
  // No time (or none that makes sense) follows the signal at once.
  if (!(samples > 0.0)) return 0.0;
  // For 2 ms at 44100 Hz, 88.2 samples give exp(-4.605 / 88.2), about 0.949 per sample.
  return std::exp(std::log(kSettleRatio) / samples);
}

void CAmpCompressor::setAttack(float minimum, float maximum, float position) {
  const double ms = minimum + (maximum - minimum) * position;
  attackTime.store(ms, std::memory_order_relaxed);
  attackCoefficient.store(coefficientFor(ms), std::memory_order_relaxed);
}

void CAmpCompressor::setRelease(float minimum, float maximum, float position) {
  const double ms = minimum + (maximum - minimum) * position;
  releaseTime.store(ms, std::memory_order_relaxed);
  releaseCoefficient.store(coefficientFor(ms), std::memory_order_relaxed);
}

void CAmpCompressor::setSlope(float setting) {
  slopeRoot.store(std::sqrt(clampUnit(setting)), std::memory_order_relaxed);
}

void CAmpCompressor::setSampleRate(int32_t rate) {
  if (rate < 1) return;
  // The new rate has to be stored first, since coefficientFor reads it.
  sampleRate.store(rate, std::memory_order_relaxed);
  attackCoefficient.store(coefficientFor(attackTime.load(std::memory_order_relaxed)), std::memory_order_relaxed);
  releaseCoefficient.store(coefficientFor(releaseTime.load(std::memory_order_relaxed)), std::memory_order_relaxed);
}

void CAmpCompressor::reset() {
  for (int c = 0; c < kChannels; ++c) {
    envelope[c] = 0.0;
    gain[c] = 1.f;
  }
}

bool CAmpCompressor::isSettled() const {
  for (double e : envelope)
    if (!std::isfinite(e)) return false;
  return true;
}

float CAmpCompressor::step(int c, double p) {
  // A tie counts as falling.
  const double coefficient = p > envelope[c] ? attackCoefficient.load(std::memory_order_relaxed)
                                             : releaseCoefficient.load(std::memory_order_relaxed);
  envelope[c] = (envelope[c] - p) * coefficient + p;
  const double rms = std::sqrt(envelope[c]);
  const float limit = threshold.load(std::memory_order_relaxed);
  float g = 1.f;
  if (rms > static_cast<double>(limit)) {
    const float inverse = 1.f / limit;
    // The exponent runs from -0.3 to -1. With a threshold of 1/13 and an RMS of 0.5 the ratio is
    // 6.5: slope 0 gives a gain of about 0.57, slope 1 gives 1/6.5, which brings the level back to
    // the threshold.
    const double exponent = -0.3 - 0.7 * static_cast<double>(slopeRoot.load(std::memory_order_relaxed));
    g = static_cast<float>(std::exp(std::log(static_cast<double>(inverse) * rms) * exponent));
    if (g < 0.f) g = 0.f;
  }
  gain[c] = g;
  return g;
}

float CAmpCompressor::process(int channel, float x, float* out) {
  const int c = channelIndex(channel);
  const float gained = enteringSample(x) * inputGain.load(std::memory_order_relaxed);
  const float power = gained * gained;
  const float g = step(c, static_cast<double>(power));
  if (out) *out = gained * g;
  return 1.f - g;
}

float CAmpCompressor::processStereo(float left, float right, float* outLeft, float* outRight) {
  const float gainIn = inputGain.load(std::memory_order_relaxed);
  const float a = enteringSample(left) * gainIn;
  const float b = enteringSample(right) * gainIn;
  const float powerA = a * a, powerB = b * b;
  // The louder power drives the shared detector, so both sides get the same gain and the stereo
  // image does not shift.
  const float g = step(0, static_cast<double>(powerB > powerA ? powerB : powerA));
  if (outLeft) *outLeft = a * g;
  if (outRight) *outRight = b * g;
  return 1.f - g;
}
