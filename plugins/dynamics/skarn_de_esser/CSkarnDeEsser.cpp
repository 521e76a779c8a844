#include "CSkarnDeEsser.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "DspCommon.h"

namespace {

// 20 * log10(1 - 0.995 x^3) / 100: the reduction per dB of excess.
const double kRangeScale = 0.08685889638065036;
const float kTableOffset = 0.999999f;
const float kListenAbove = 0.1f;

}  // namespace

CSkarnDeEsser::CSkarnDeEsser(double rate)
    : sampleRate(floorSampleRate(rate)),
      ringLength(0),
      ring(new float[kRingCapacity]()),
      decibelTable(new float[kTableSize]) {
  const int length = (int)(0.01 * sampleRate);
  ringLength = length < kRingCapacity ? length : kRingCapacity;
  clearBiquad(lowPass);
  clearBiquad(highPass);
  for (int i = 0; i < kTableSize; ++i) decibelTable[i] = (float)std::log10(1.0 + 0.001 * i);
  reset();
}

CSkarnDeEsser::~CSkarnDeEsser() = default;

void CSkarnDeEsser::reset() {
  for (int i = 0; i < kRingCapacity; ++i) ring[i] = 0.f;
  ringPosition = 0;
  sum = 0.f;
}

void CSkarnDeEsser::designFilters() {
  const float rate = (float)sampleRate;
  designLowPass(lowPass, (float)frequency, 1.f, rate, FrequencyClamp::Off);
  designHighPass(highPass, (float)frequency, 1.f, rate, FrequencyClamp::Off);
}

void CSkarnDeEsser::setSampleRate(double rate) {
  sampleRate = floorSampleRate(rate);
  designFilters();
}

void CSkarnDeEsser::setParam(int type, double x) {
  switch (type) {
    case kThreshold:
      threshold = -60.0 * x;
      quietBound = (float)(std::pow(10.0, threshold / 20.0) * 0.99);
      break;
    case kListen: listen = x; break;
    case kFrequency: {
      const float power = std::pow(2.f, (float)x * std::log(20.f) / std::log(2.f));
      frequency = 800.f * power;
      designFilters();
      break;
    }
    case kFilterMode: filterMode = x; break;
    case kRange: {
      const float cube = std::pow((float)x, 3.f);
      const float remaining = 1.f - 0.995f * cube;
      rangeFactor = std::log(remaining) * kRangeScale;
      break;
    }
    default: break;
  }
}

float CSkarnDeEsser::toDecibels(float v) const {
  float a = v > 0.f ? v : -v;
  if (a == 0.f) return kSilenceDb;
  if (std::isnan(a)) return kSilenceDb;
  if (a > FLT_MAX) a = FLT_MAX;  // an infinite value reads the loudest finite level
  int e = 0;
  while (a < 1.f) {
    a = 10.f * a;
    e = e - 1;
  }
  while (a >= 10.f) {
    a = 0.1f * a;
    e = e + 1;
  }
  const float position = (a - kTableOffset) * 1000.f;
  int i = position > 0.f ? (int)position : 0;
  if (i > kTableSize - 1) i = kTableSize - 1;
  return ((float)e + decibelTable[i]) * 20.f;
}

float CSkarnDeEsser::sidechainOf(float x) {
  // A non-finite sample would leave the filter states not a number for good.
  float y = tickBiquad(highPass, std::isfinite(x) ? x : 0.f);
  if (filterMode > 0.5) y = tickBiquad(lowPass, y);
  return y;
}

float CSkarnDeEsser::reductionStep(float sidechainValue) const {
  if (std::fabs(sidechainValue) < quietBound) return 0.f;
  const float sidechainLevel = toDecibels(sidechainValue);
  if (!(sidechainLevel > threshold)) return 0.f;
  return (float)((sidechainLevel - threshold) * rangeFactor);
}

void CSkarnDeEsser::accumulate(float step) {
  sum = sum + step;
  const float old = ring[ringPosition];
  ring[ringPosition] = step;
  ringPosition = ringPosition + 1;
  if (ringPosition >= (unsigned)ringLength) ringPosition = 0;
  sum = sum - old;
  if (meter < -sum) meter = -0.001f * sum;
}

double CSkarnDeEsser::gainOf(float reductionSum) {
  // Compared as bits, so -0 and +0 (and a NaN) are told apart.
  if (std::memcmp(&reductionSum, &gainSum, sizeof reductionSum) != 0) {
    gainSum = reductionSum;
    gain = std::exp((double)(0.01f * reductionSum) * kDbToLog);
  }
  return gain;
}

double CSkarnDeEsser::finishMeter() {
  sum = flushDenormal(sum);
  if (!(meter >= 0.f)) meter = 0.f;  // NaN too
  if (meter > 1.f) meter = 1.f;
  return 1.0 - meter;
}

double CSkarnDeEsser::process(float x, float* out) {
  sidechain = sidechainOf(x);
  float step = flushDenormal(reductionStep(sidechain));
  if (step > 1.f) step = 1.f;
  lastStep = step;
  accumulate(step);
  if (listen <= kListenAbove)
    *out = (float)(gainOf(sum) * x);
  else
    *out = sidechain;
  return finishMeter();
}

double CSkarnDeEsser::processStereo(float left, float right, float* outLeft, float* outRight) {
  sidechain = sidechainOf(left >= right ? left : right);
  const float step = flushDenormal(reductionStep(sidechain));
  lastStep = step;
  accumulate(step);
  if (listen <= kListenAbove) {
    const double g = gainOf(sum);
    *outLeft = (float)(g * left);
    *outRight = (float)(g * right);
  } else {
    *outLeft = sidechain;
    *outRight = sidechain;
  }
  return finishMeter();
}

void CSkarnDeEsser::restart() {
  reset();
  clearBiquad(lowPass);
  clearBiquad(highPass);
  sidechain = lastStep = meter = 0.f;
}
