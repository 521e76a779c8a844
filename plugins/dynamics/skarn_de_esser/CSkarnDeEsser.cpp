/*
 * Lowers the level when a filtered copy of the input exceeds a threshold. Each sample's filtered
 * value becomes a reduction step, a ring of recent steps keeps a running sum, and that sum sets
 * the gain applied to the unfiltered input. The single-sample calls and the block calls share the
 * filter states, ring, sum, meter and cached gain, so their steps must stay in the same order. In
 * listen mode the filtered signal is output instead, while the sum and meter keep running.
 */
#include "CSkarnDeEsser.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "DspCommon.h"
#include "PredictedFlush.h"

namespace {

// 20 * log10(1 - 0.995 x^3) / 100: the reduction per dB of excess.
const double kRangeScale = 0.08685889638065036;
// Slightly under 1, so a mantissa that lands on a table entry does not truncate to the entry below
// through rounding.
const float kTableOffset = 0.999999f;
const float kListenAbove = 0.1f;

// flushDenormal of the ring's sum, whose recursion it would lengthen by two
// additions: skipped where it leaves the sum as it is, from 2^-34 up and at
// +0, where the window holds no reduction.
inline float flushSumPredicted(float v) {
  if (v == 0.f && !std::signbit(v)) return v;
  return flushDenormalPredicted(v);
}

}  // namespace

CSkarnDeEsser::CSkarnDeEsser(double rate)
    : sampleRate(floorSampleRate(rate)),
      ringLength(0),
      ring(new float[kRingCapacity]()),
      decibelTable(new float[kTableSize]) {
  // The window is 10 ms long, 441 samples at 44.1 kHz, unless the ring's capacity cuts it short.
  const int length = (int)(0.01 * sampleRate);
  ringLength = length < kRingCapacity ? length : kRingCapacity;
  clearBiquad(lowPass);
  clearBiquad(highPass);
  // Entry i holds log10 of the mantissa 1 + i / 1000, so entry 1000 is log10(2).
  for (int i = 0; i < kTableSize; ++i) decibelTable[i] = (float)std::log10(1.0 + 0.001 * i);
  reset();
}

CSkarnDeEsser::~CSkarnDeEsser() = default;

// Ring and sum have to be cleared together, because the sum is only ever updated by differences.
// Filter states and the meter are left to restart().
void CSkarnDeEsser::reset() {
  for (int i = 0; i < kRingCapacity; ++i) ring[i] = 0.f;
  ringPosition = 0;
  sum = 0.f;
}

void CSkarnDeEsser::designFilters() {
  const float rate = (float)sampleRate;
  // The top frequency of 16000 Hz lies below half of the lowest sample rate, 22050 Hz, so a
  // setting in 0..1 needs no clamp.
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
      // A linear bound 1 % (about 0.09 dB) below the threshold, which lets quiet samples skip the
      // logarithm. The margin exceeds the table's coarsest step of about 0.009 dB, so the skip
      // does not alter a result. It must be recomputed with the threshold.
      quietBound = (float)(std::pow(10.0, threshold / 20.0) * 0.99);
      break;
    case kListen: listen = x; break;
    case kFrequency: {
      // Equals 20^x, so the frequency runs from 800 Hz through about 3578 Hz at x = 0.5 to 16000
      // Hz.
      const float power = std::pow(2.f, (float)x * std::log(20.f) / std::log(2.f));
      frequency = 800.f * power;
      designFilters();
      break;
    }
    case kFilterMode: filterMode = x; break;
    case kRange: {
      const float cube = std::pow((float)x, 3.f);
      // The 0.995 keeps at least 0.005 at x = 1, so the logarithm stays finite; the factor there
      // is about -0.46 per dB of excess. At x = 0 it is 0 and nothing is reduced.
      const float remaining = 1.f - 0.995f * cube;
      rangeFactor = std::log(remaining) * kRangeScale;
      break;
    }
    default: break;
  }
}

namespace {

// toDecibels with the table passed in.
inline float decibelsFrom(const float* table, float v) {
  // Splits the magnitude into a mantissa in 1..10 and a power of ten. For 0.05 the mantissa is 5
  // and e is -2; entry 4000 holds 0.699, giving (-2 + 0.699) * 20 = -26 dB.
  float a = v > 0.f ? v : -v;
  // Zero has to leave here, since multiplying by 10 would never bring it up to 1.
  if (a == 0.f) return CSkarnDeEsser::kSilenceDb;
  // A NaN would fail every comparison below and read entry 0, a level of 0 dB.
  if (std::isnan(a)) return CSkarnDeEsser::kSilenceDb;
  if (a > FLT_MAX) a = FLT_MAX;  // an infinite value reads the loudest finite level
  int e = 0;
  while (a < 1.f) {
    a = 10.f * a;
    e = e - 1;
  }
  // Ends only because the value is finite by now: a tenth of infinity is still infinity.
  while (a >= 10.f) {
    a = 0.1f * a;
    e = e + 1;
  }
  const float position = (a - kTableOffset) * 1000.f;
  int i = position > 0.f ? (int)position : 0;
  if (i > CSkarnDeEsser::kTableSize - 1) i = CSkarnDeEsser::kTableSize - 1;
  return ((float)e + table[i]) * 20.f;
}

// The settings a reduction step reads, held in locals over a run.
struct StepSettings {
  const float* table;
  float quietBound;
  double threshold, rangeFactor;

  float step(float sidechainValue) const {
    if (std::fabs(sidechainValue) < quietBound) return 0.f;
    const float sidechainLevel = decibelsFrom(table, sidechainValue);
    // A level equal to the threshold, or a threshold that is NaN, gives no reduction.
    if (!(sidechainLevel > threshold)) return 0.f;
    // Zero or negative while the range setting is in 0..1: 10 dB of excess at full range gives
    // about -4.6.
    return (float)((sidechainLevel - threshold) * rangeFactor);
  }
};

}  // namespace

float CSkarnDeEsser::toDecibels(float v) const { return decibelsFrom(decibelTable.get(), v); }

float CSkarnDeEsser::sidechainOf(float x) {
  // A non-finite sample would leave the filter states not a number for good.
  float y = tickBiquad(highPass, std::isfinite(x) ? x : 0.f);
  // The low-pass shares the high-pass's frequency, so this mode narrows the sidechain to a band
  // around it.
  if (filterMode > 0.5) y = tickBiquad(lowPass, y);
  return y;
}

float CSkarnDeEsser::reductionStep(float sidechainValue) const {
  return StepSettings{decibelTable.get(), quietBound, threshold, rangeFactor}.step(sidechainValue);
}

// Adds the new step and drops the one from ringLength samples ago, so the cost does not grow with
// the window. The old value must be read before it is overwritten.
void CSkarnDeEsser::accumulate(float step) {
  sum = sum + step;
  const float old = ring[ringPosition];
  ring[ringPosition] = step;
  ringPosition = ringPosition + 1;
  if (ringPosition >= (unsigned)ringLength) ringPosition = 0;
  sum = sum - old;
  // The sum is negative while reducing, so the meter value is positive: a sum of -300 stores 0.3.
  if (meter < -sum) meter = -0.001f * sum;
}

double CSkarnDeEsser::gainOf(float reductionSum) {
  // Compared as bits, so -0 and +0 (and a NaN) are told apart.
  if (std::memcmp(&reductionSum, &gainSum, sizeof reductionSum) != 0) {
    gainSum = reductionSum;
    // A hundredth of the sum is the gain in dB: -600 means -6 dB, a gain of about 0.5. The
    // exponential is only computed when the sum has changed.
    gain = std::exp((double)(0.01f * reductionSum) * kDbToLog);
  }
  return gain;
}

// Comes after the gain has been taken from the sum, since it may flush that sum for the next
// sample. A meter of 0.3 returns 0.7.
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

// Works in place on v and writes one meter value per sample. Runs of at most kRun samples keep the
// sidechain within its stack buffer.
void CSkarnDeEsser::processBlock(float* v, int n, float* meters) {
  float side[kRun];
  for (int start = 0; start < n; start += kRun) {
    const int m = n - start < kRun ? n - start : kRun;
    float* x = v + start;
    // The sidechain filters over the run first: nothing they read depends
    // on the steps after them.
    for (int i = 0; i < m; ++i) side[i] = std::isfinite(x[i]) ? x[i] : 0.f;
    tickBiquadBlock(highPass, side, m);
    if (filterMode > 0.5) tickBiquadBlock(lowPass, side, m);
    stepRun(x, side, m, meters + start);
  }
}

// Treats the channels as two separate de-essers, each with its own reduction, unlike
// processStereo, which applies one gain to both. The objects must be distinct; only their
// filtering is done together.
void CSkarnDeEsser::processBlockStereo(CSkarnDeEsser& left, CSkarnDeEsser& right, float* l, float* r, int n,
                                       float* leftMeters, float* rightMeters) {
  float side[2][kRun];
  BiquadFilter* const leftFilters[2] = {&left.highPass, &left.lowPass};
  BiquadFilter* const rightFilters[2] = {&right.highPass, &right.lowPass};
  // Each side may have its own filter mode; a count of 1 leaves the low-pass, second in the array,
  // out.
  const int leftCount = left.filterMode > 0.5 ? 2 : 1, rightCount = right.filterMode > 0.5 ? 2 : 1;
  for (int start = 0; start < n; start += kRun) {
    const int m = n - start < kRun ? n - start : kRun;
    float* x[2] = {l + start, r + start};
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < m; ++i) side[c][i] = std::isfinite(x[c][i]) ? x[c][i] : 0.f;
    tickBiquadCascades(leftFilters, leftCount, rightFilters, rightCount, side[0], side[1], m);
    left.stepRun(x[0], side[0], m, leftMeters + start);
    right.stepRun(x[1], side[1], m, rightMeters + start);
  }
}

// process's steps after the sidechain filters, for a run of m samples and
// their filtered sidechain, with the ring's sum, the meter and the gain in
// locals.
void CSkarnDeEsser::stepRun(float* x, const float* side, int m, float* meters) {
  // Needs m of at least 1, because the last sidechain sample is stored at the end; both callers
  // loop only while samples remain.
  const bool gained = listen <= kListenAbove;
  float total = sum, level = meter, lastSum = gainSum;
  double g = gain;
  unsigned position = ringPosition;
  const unsigned length = (unsigned)ringLength;
  float* r = ring.get();
  const StepSettings settings{decibelTable.get(), quietBound, threshold, rangeFactor};
  float step = lastStep;
  for (int i = 0; i < m; ++i) {
    step = flushDenormal(settings.step(side[i]));
    if (step > 1.f) step = 1.f;
    total = total + step;
    const float old = r[position];
    r[position] = step;
    position = position + 1;
    if (position >= length) position = 0;
    total = total - old;
    if (level < -total) level = -0.001f * total;
    if (gained) {
      if (std::memcmp(&total, &lastSum, sizeof total) != 0) {
        lastSum = total;
        g = std::exp((double)(0.01f * total) * kDbToLog);
      }
      x[i] = (float)(g * x[i]);
    } else {
      x[i] = side[i];
    }
    // Flushed after the gain is taken, as process does through finishMeter, so both paths feed the
    // same sum to the gain.
    total = flushSumPredicted(total);
    if (!(level >= 0.f)) level = 0.f;
    if (level > 1.f) level = 1.f;
    meters[i] = (float)(1.0 - level);
  }
  // The locals go back to the members here, so the next run or a single-sample call continues from
  // the same state.
  lastStep = step;
  sum = total;
  meter = level;
  gainSum = lastSum;
  gain = g;
  ringPosition = position;
  sidechain = side[m - 1];
}

double CSkarnDeEsser::processStereo(float left, float right, float* outLeft, float* outRight) {
  // Takes the larger signed value, not the louder one: 0.2 and -0.9 give 0.2.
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

// The cached gain needs no clearing, since gainOf recomputes it once the sum differs from the one
// it belongs to.
void CSkarnDeEsser::restart() {
  reset();
  clearBiquad(lowPass);
  clearBiquad(highPass);
  sidechain = lastStep = meter = 0.f;
}
