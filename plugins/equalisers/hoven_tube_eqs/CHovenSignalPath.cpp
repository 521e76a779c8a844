/*
 * Runs two channels through an input low-pass and gain, a mid section, a program section, the
 * output gain and an optional soft clipper, with falling peak meters. setParameter turns a
 * normalised value into a setting, and redesign derives the coefficients from all settings
 * together. process copies at power off, takes runWave when lanes are built in and both sections
 * are on, and runStretch otherwise. Those two share filter states, colour history and meters and
 * must keep the same arithmetic, since blocks may alternate between them. setSampleRate only
 * stores the rate; the next setParameter brings it into the coefficients.
 */
#include "CHovenSignalPath.h"

#include <cmath>
#include <type_traits>

#include "BiquadLanes.h"
#include "BiquadStep.h"

namespace {

// At this floor half the rate is 22050 Hz, which leaves the highest design frequencies here, 16000
// and 18400 Hz, below it.
const double kLowestRate = 44100.0;
const float kInputCutoff = 18400.f;
const float kInputBandwidth = 1.3f;
const float kMidLowBandwidth = 2.f;
const float kHighCutSlope = 0.5f;
// Added to an input sample and taken away again, this rounds tiny values to exactly 0: 1e-30 +
// 1e-18 is 1e-18 in float, and the difference is 0. Ordinary samples come back unchanged. It works
// only while the compiler keeps the two operations as written.
const float kDenormalGuard = 1e-18f;
// Added per sample while the power is off, so a falling meter settles near 5e-20 (at 44100 Hz)
// instead of sinking into the subnormal range.
const float kMeterFloor = 1e-24f;
const float kTopPeakFrequency = 16000.f;

// The step count that setParameter hands to stepOf is the table length less one, and a bandwidth
// table shares the index of its frequency table, so these have to change together.
const float kMidLowFrequencies[] = {200.f, 300.f, 500.f, 700.f, 1000.f};
const float kMidFrequencies[] = {200.f, 300.f, 500.f, 700.f, 1000.f, 1500.f, 2000.f, 3000.f, 4000.f, 5000.f, 7000.f};
const float kMidBandwidths[] = {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.3f, 1.1f, 0.7f, 0.5f};
const float kMidHighFrequencies[] = {1500.f, 2000.f, 3000.f, 4000.f, 5000.f};
const float kMidHighBandwidths[] = {1.4f, 1.1f, 0.9f, 0.7f, 0.5f};
const float kProgramLowFrequencies[] = {50.f, 90.f, 180.f, 300.f};
const float kProgramHighFrequencies[] = {3000.f, 4000.f, 5000.f, 8000.f, 10000.f, 12000.f, 16000.f};
const float kHighCutFrequencies[] = {2000.f, 4000.f, 8000.f};

// Colour taps: centre tap, and the outer pair that shares one coefficient.
const float kMidColourCentre = 1.0232077f, kMidColourOuter = 0.0208577f;
const float kProgramColourCentre = 1.0332077f, kProgramColourOuter = 0.0308577f;

// The colour taps and the gains scale decaying tails into the subnormal
// range; such a result becomes 0, as in the filter step.
float flushSubnormal(float v) { return std::fpclassify(v) == FP_SUBNORMAL ? 0.f : v; }

// NaN fails the comparison and gives the floor too. Infinity would pass, which is why
// setSampleRate tests for it first.
double floorRate(double rate) { return rate >= kLowestRate ? rate : kLowestRate; }

// The table entry of step whole-part(steps * n), or -1 outside the table.
int stepOf(float n, int steps) {
  // Example: the mid frequency at n = 0.75 gives 7.5, entry 7, 3000 Hz with bandwidth 1.3. On -1
  // the callers keep the previous setting.
  const float scaled = n * (float)steps;
  if (!(scaled >= 0.f) || scaled >= (float)(steps + 1)) return -1;
  return (int)scaled;
}

float decibelsToFactor(float db) { return std::pow(10.f, db / 20.f); }

}  // namespace

CHovenSignalPath::CHovenSignalPath(double constructionRate)
    : sampleRate(floorRate(constructionRate)), history() {
  // The meter falls 20 dB in 2.5 seconds at the construction rate.
  fallFactor = 1.0 / std::pow(10.0, 1.0 / (2.5 * sampleRate));
  for (int c = 0; c < 2; ++c) {
    clearBiquad(inputFilter[c]);
    // redesign leaves this filter out, so it stays as designed for the construction rate, as does
    // the meter fall.
    designLowPass(inputFilter[c], kInputCutoff, kInputBandwidth, (float)sampleRate);
    for (auto& pair : filters) clearBiquad(pair[c]);
  }
}

void CHovenSignalPath::setSampleRate(double rate) {
  sampleRate = floorRate(std::isfinite(rate) ? rate : kLowestRate);
}

// Redesigns everything after any index, because settings reach across filters: the program low
// boost also sets the slope and depth of the low cut. n must not be negative, since pow with a
// fractional exponent then gives NaN.
void CHovenSignalPath::setParameter(int index, float n) {
  int step;
  switch (index) {
    // n = 0.5 gives 0 dB, factor 1; the ends are -18 dB (about 0.126) and +18 dB (about 7.94).
    case kInput: inputFactor = decibelsToFactor(36.f * n - 18.f); break;
    case kOutput: outputFactor = decibelsToFactor(36.f * n - 18.f); break;
    case kClipper: clipperValue = n; break;
    case kMidLowFreq:
      if ((step = stepOf(n, 4)) >= 0) midLowFreq = kMidLowFrequencies[step];
      break;
    // The exponent above 1 makes the knob start gently: half way gives about 4 of the 10.5 dB.
    case kMidLowBoost: midLowGain = 10.5f * std::pow(n, 1.4f); break;
    case kMidMidFreq:
      if ((step = stepOf(n, 10)) >= 0) {
        midFreq = kMidFrequencies[step];
        midBw = kMidBandwidths[step];
      }
      break;
    // The exponent below 1 does the reverse: half way already gives about -7.1 of the -12 dB.
    case kMidMidAtten: midGain = -12.f * std::pow(n, 0.75f); break;
    case kMidHighFreq:
      if ((step = stepOf(n, 4)) >= 0) {
        midHighFreq = kMidHighFrequencies[step];
        midHighBw = kMidHighBandwidths[step];
      }
      break;
    case kMidHighBoost: midHighGain = 8.5f * std::pow(n, 1.2f); break;
    case kProgramLowBoost:
      lowBoostGain = 17.f * n;
      // Runs from 0.45 at n = 0 to 0.55 at n = 1 and serves both program shelves.
      slope = std::pow(1.1f, n) - 0.55f;
      lowBoostN = n;
      break;
    case kProgramLowAtten: lowAttenN = n; break;
    case kProgramLowFreq:
      if ((step = stepOf(n, 3)) >= 0) programLowFreq = kProgramLowFrequencies[step];
      break;
    case kBandwidth: bandwidthN = n; break;
    case kProgramHighBoost: highBoostN = n; break;
    case kProgramHighFreq:
      if ((step = stepOf(n, 6)) >= 0) programHighFreq = kProgramHighFrequencies[step];
      break;
    case kProgramHighAtten: highAttenN = n; break;
    case kProgramAttenSelect:
      if ((step = stepOf(n, 2)) >= 0) highCutFreq = kHighCutFrequencies[step];
      break;
    default: break;
  }
  redesign();
}

void CHovenSignalPath::redesign() {
  const float rate = (float)sampleRate;
  const float bw = bandwidthN, ha = highAttenN, hb = highBoostN;
  float top;
  // The exact comparison holds because the setting is copied from a table whose last entry is the
  // same float.
  if (programHighFreq != kTopPeakFrequency) {
    // top is the gain in dB at full boost. The attenuation knob raises it by up to 10 dB, less as
    // the bandwidth knob opens, and narrows the peak; with knobs in 0..1 the bandwidth stays at
    // 0.7 or more.
    top = 20.5f - 9.f * std::pow(bw, 0.55f) + ha * (10.f - 10.f * bw);
    highPeakBw = std::pow(2.3f, bw) + 0.7f - ha * hb;
  } else {
    top = 21.5f - 9.5f * bw;
    highPeakBw = std::pow(1.6f, bw) - 0.4f;
  }
  // Zero boost gives 0 dB and full boost gives top. With top = 20.5, half boost gives the square
  // root of 21.5 less 1, about 3.6 dB.
  highPeakGainDb = std::pow(top + 1.f, hb) - 1.f;
  // Runs from 0 dB to -16 dB, with about -3.1 dB at half way.
  highCutGainDb = -(std::pow(17.f, ha) - 1.f);
  // Full attenuation cuts 20 dB without low boost and 25 dB with all of it.
  lowCutGainDb = -(20.f + 5.f * lowBoostN) * std::pow(lowAttenN, 1.2f);

  BiquadCoefficients design[kFilterCount];
  designPeaking(design[kMidLow], midLowFreq, midLowGain, kMidLowBandwidth, rate);
  designPeaking(design[kMidDip], midFreq, midGain, midBw, rate);
  designPeaking(design[kMidHigh], midHighFreq, midHighGain, midHighBw, rate);
  designHighShelf(design[kHighCut], highCutFreq, highCutGainDb, kHighCutSlope, rate);
  designPeaking(design[kHighPeak], programHighFreq, highPeakGainDb, highPeakBw, rate);
  designLowShelf(design[kLowCut], programLowFreq, lowCutGainDb, slope, rate);
  designLowShelf(design[kLowBoost], programLowFreq, lowBoostGain, slope, rate);
  // Only the coefficient base is assigned, so the running state of each filter survives a knob
  // movement. Both channels get the same design.
  for (int f = 0; f < kFilterCount; ++f)
    for (auto& filter : filters[f]) static_cast<BiquadCoefficients&>(filter) = design[f];
}

// Leaves the input low-pass and the colour history as they are; restart clears those as well.
void CHovenSignalPath::reset() {
  meters[0] = meters[1] = 0.f;
  for (auto& pair : filters)
    for (auto& filter : pair) clearBiquad(filter);
}

void CHovenSignalPath::restart() {
  reset();
  for (BiquadFilter& filter : inputFilter) clearBiquad(filter);
  for (auto& section : history)
    for (auto& channel : section) channel[0] = channel[1] = 0.f;
}

void CHovenSignalPath::followMeters(const float* const* v, int count) {
  // In locals for the stretch: each meter waits on itself only.
  float m[2] = {meters[0], meters[1]};
  // Kept in double because the factor is only about 2.1e-5 below 1 at 44100 Hz, which a float
  // would hold coarsely.
  const double fall = fallFactor;
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < 2; ++c) {
      const float level = std::fabs(v[c][i]);
      // Rises at once and falls by a constant ratio. A NaN sample fails the comparison, so the
      // meter just falls.
      if (level > m[c])
        m[c] = level;
      else
        m[c] = (float)(m[c] * fall);
    }
  meters[0] = m[0];
  meters[1] = m[1];
}

void CHovenSignalPath::process(const float* const* inputs, float* const* outputs, int frames, int inputCount,
                               int outputCount, const Switches& s) {
  // A single input feeds both channels, and a second output is written only when there is one.
  const bool stereoIn = inputCount >= 2;
  const bool stereoOut = outputCount >= 2;
  if (s.powerOff) {
    for (int i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i];
      if (stereoOut) outputs[1][i] = stereoIn ? inputs[1][i] : inputs[0][i];
      for (RelaxedFloat& m : meters) m = (float)(m.load() * fallFactor) + kMeterFloor;
    }
    return;
  }
#if TARNWELL_BIQUAD_LANES
  // The wavefront has both sections wired into its lags, so a block with either of them off goes
  // through runStretch.
  if (s.midOn && s.programOn) {
    const float* right = stereoIn ? inputs[1] : inputs[0];
    float* rightOut = stereoOut ? outputs[1] : outputs[0];
    const bool clip = clipperValue > 0.5f;
    if (clip && s.meterOutput)
      runWave<true, true>(inputs[0], right, outputs[0], rightOut, frames, s);
    else if (clip)
      runWave<true, false>(inputs[0], right, outputs[0], rightOut, frames, s);
    else if (s.meterOutput)
      runWave<false, true>(inputs[0], right, outputs[0], rightOut, frames, s);
    else
      runWave<false, false>(inputs[0], right, outputs[0], rightOut, frames, s);
    return;
  }
#endif
  for (int start = 0; start < frames; start += kStretch)
    runStretch(inputs, outputs, start, frames - start < kStretch ? frames - start : kStretch, stereoIn, stereoOut, s);
}

#if TARNWELL_BIQUAD_LANES
namespace {

// flushSubnormal in every lane.
inline __m128 flushSubnormalLanes(__m128 v) {
  // Works on the bits: without the sign, a subnormal lies above 0 and below 0x00800000, the
  // smallest normal float. Integer comparisons still see it when the processor treats subnormals
  // as zero.
  const __m128i magnitude = _mm_and_si128(_mm_castps_si128(v), _mm_set1_epi32(0x7FFFFFFF));
  const __m128i subnormal = _mm_and_si128(_mm_cmpgt_epi32(_mm_set1_epi32(0x00800000), magnitude),
                                          _mm_cmpgt_epi32(magnitude, _mm_setzero_si128()));
  return _mm_andnot_ps(_mm_castsi128_ps(subnormal), v);
}

// One section's colour filter, the left channel in lanes 0 and 2, the right
// in 1 and 3.
struct ColourLanes {
  __m128 centre, outer, vintage, h0, h1;

  ColourLanes(float c, float o, bool on, const float (*h)[2])
      : centre(_mm_set1_ps(c)),
        outer(_mm_set1_ps(o)),
        vintage(lanesOn(on, on)),
        h0(_mm_setr_ps(h[0][0], h[1][0], h[0][0], h[1][0])),
        h1(_mm_setr_ps(h[0][1], h[1][1], h[0][1], h[1][1])) {}

  // The history takes x only where take is set.
  __m128 step(__m128 x, bool take = true) {
    const __m128 coloured = _mm_add_ps(_mm_mul_ps(centre, h0), _mm_mul_ps(outer, _mm_add_ps(x, h1)));
    if (take) {
      h1 = h0;
      h0 = x;
    }
    // The history has moved on even when vintage is off, so switching it on finds the true
    // neighbouring samples.
    return chooseLanes(vintage, flushSubnormalLanes(coloured), x);
  }

  void store(float (*h)[2]) const {
    alignas(16) float v[2][4];
    _mm_store_ps(v[0], h0);
    _mm_store_ps(v[1], h1);
    // Lanes 2 and 3 repeat 0 and 1, because step is fed a vector's upper half doubled, so the
    // lower two hold the whole history.
    for (int c = 0; c < 2; ++c) {
      h[c][0] = v[0][c];
      h[c][1] = v[1][c];
    }
  }
};

// followMeters' step for both meters (lanes 0 and 1).
inline __m128 followLanes(__m128 meter, __m128 x, __m128d fall) {
  const __m128 level = _mm_and_ps(x, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
  const __m128 fallen = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(meter), fall));
  // Only lanes 0 and 1 mean anything; the upper two carry leftovers that are never stored.
  return chooseLanes(_mm_cmpgt_ps(level, meter), level, fallen);
}

}  // namespace

// Lags behind the input, in samples: the input low-pass 0; the input gain
// and the mid low peak 2; the mid dip 3; the mid high peak 5; the mid colour
// and both shelves 6; the shelf sum and the high peak 7; the high cut 9; the
// program colour, the output gain, the clipper and the output 10. Each stage
// takes what the one before it gave one or two passes earlier, so within a
// pass no stage waits on another; a vector's upper filter lags its lower one
// by two, as in tickBiquadCascade's wavefront. Every sample still passes each
// stage in order with runStretch's operations.
template <bool Clip, bool MeterOutput>
void CHovenSignalPath::runWave(const float* left, const float* right, float* leftOut, float* rightOut, int n,
                               const Switches& s) {
  // Each lag follows from the wiring in pass: a value read from out* adds one pass, one from old*
  // adds two. A stage moved to another source needs its lag changed here as well.
  enum { kLagMidLow = 2, kLagMidDip = 3, kLagMidHigh = 5, kLagShelves = 6, kLagHighPeak = 7, kLagHighCut = 9 };
  enum { kLagOut = 10 };
  BiquadLanes a = loadLanes(inputFilter[0], inputFilter[1], filters[kMidLow][0], filters[kMidLow][1]);
  BiquadLanes b = loadLanes(filters[kMidDip][0], filters[kMidDip][1], filters[kMidHigh][0], filters[kMidHigh][1]);
  BiquadLanes c = loadLanes(filters[kLowBoost][0], filters[kLowBoost][1], filters[kLowCut][0], filters[kLowCut][1]);
  BiquadLanes d =
      loadLanes(filters[kHighPeak][0], filters[kHighPeak][1], filters[kHighCut][0], filters[kHighCut][1]);
  ColourLanes mid(kMidColourCentre, kMidColourOuter, s.midVintage, history[0]);
  ColourLanes program(kProgramColourCentre, kProgramColourOuter, s.programVintage, history[1]);
  __m128 meter = _mm_setr_ps(meters[0], meters[1], 0.f, 0.f);
  const __m128d fall = _mm_set1_pd(fallFactor);
  const __m128 guard = _mm_set1_ps(kDenormalGuard);
  const __m128 inGain = _mm_set1_ps(inputFactor), outGain = _mm_set1_ps(outputFactor);
  const __m128 clipIn = _mm_set1_ps(0.8f), top = _mm_set1_ps(0.99f), bottom = _mm_set1_ps(-0.99f);
  const __m128d linear = _mm_set1_pd(1.5), cubic = _mm_set1_pd(0.5);
  // out*: each vector's result of the pass before; old*: of the one before that.
  __m128 outA = _mm_setzero_ps(), oldA = outA, outB = outA, oldB = outA, outC = outA, outD = outA, oldD = outA;
  // What both shelves took in the pass before.
  __m128 shelfIn = outA;

  // A stage is on while its lag's sample is one of the block; off stages
  // keep their state. Inside the block, passes go in twos, the second with
  // the filters' histories turned (stepLanesInPlace).
  enum Step { kEdgeStep, kSingleStep, kFirstOfTwo, kSecondOfTwo };
  auto pass = [&](int t, auto step) __attribute__((always_inline)) {
    constexpr Step kStep = decltype(step)::value;
    constexpr bool kEdge = kStep == kEdgeStep;
    auto on = [&](int lag) { return !kEdge || (t - lag >= 0 && t - lag < n); };
    __m128 in = _mm_setzero_ps();
    // Past the end of the block nothing is read; a zero stands in while the later stages drain.
    if (!kEdge || t < n) in = _mm_unpacklo_ps(_mm_load_ss(left + t), _mm_load_ss(right + t));
    in = _mm_sub_ps(_mm_add_ps(in, guard), guard);
    const __m128 gained = _mm_mul_ps(oldA, inGain);
    if (!MeterOutput && on(kLagMidLow)) meter = followLanes(meter, gained, fall);
    const __m128 xA = _mm_movelh_ps(in, gained);
    const __m128 xB = _mm_shuffle_ps(outA, oldB, _MM_SHUFFLE(1, 0, 3, 2));
    // The doubled upper half of outB puts left and right in both halves of xC, so the boost and
    // cut shelves take the same input.
    const __m128 xC = mid.step(_mm_movehl_ps(outB, outB), on(kLagShelves));
    // shelfIn still holds the input of the pass that produced outC, so it has to be read before it
    // is replaced.
    const __m128 shelves = _mm_sub_ps(_mm_add_ps(outC, _mm_movehl_ps(outC, outC)), shelfIn);
    shelfIn = xC;
    const __m128 xD = _mm_movelh_ps(shelves, oldD);
    __m128 y = _mm_mul_ps(program.step(_mm_movehl_ps(outD, outD), on(kLagOut)), outGain);
    if (Clip) {
      // The limits come first because min and max return their second operand when one is NaN; a
      // NaN then passes through, as in the comparisons of runStretch.
      y = _mm_max_ps(bottom, _mm_min_ps(top, _mm_mul_ps(y, clipIn)));
      const __m128d x = _mm_cvtps_pd(y);
      const __m128d cube = _mm_mul_pd(_mm_mul_pd(x, x), x);
      y = _mm_cvtpd_ps(_mm_sub_pd(_mm_mul_pd(linear, x), _mm_mul_pd(cubic, cube)));
    }
    y = flushSubnormalLanes(y);
    if (on(kLagOut)) {
      // Right first: with one output, rightOut is leftOut and left wins.
      _mm_store_ss(rightOut + t - kLagOut, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
      // Writes ten samples behind the reading position, so an output may be the same buffer as its
      // input.
      _mm_store_ss(leftOut + t - kLagOut, y);
      if (MeterOutput) meter = followLanes(meter, y, fall);
    }
    // Has to come before the filters step: out* still holds the previous pass here. Copied
    // afterwards, the two-pass lags would shrink to one.
    oldA = outA;
    oldB = outB;
    oldD = outD;
    if (kEdge) {
      outA = stepLanesWhere(a, xA, lanesOn(on(0), on(kLagMidLow)));
      outB = stepLanesWhere(b, xB, lanesOn(on(kLagMidDip), on(kLagMidHigh)));
      outC = stepLanesWhere(c, xC, lanesOn(on(kLagShelves), on(kLagShelves)));
      outD = stepLanesWhere(d, xD, lanesOn(on(kLagHighPeak), on(kLagHighCut)));
    } else if (kStep == kSingleStep) {
      outA = stepLanes(a, xA);
      outB = stepLanes(b, xB);
      outC = stepLanes(c, xC);
      outD = stepLanes(d, xD);
    } else {
      constexpr bool kTurned = kStep == kSecondOfTwo;
      outA = stepLanesInPlace<kTurned>(a, xA);
      outB = stepLanesInPlace<kTurned>(b, xB);
      outC = stepLanesInPlace<kTurned>(c, xC);
      outD = stepLanesInPlace<kTurned>(d, xD);
    }
  };
  constexpr std::integral_constant<Step, kEdgeStep> edge{};
  constexpr std::integral_constant<Step, kSingleStep> single{};
  constexpr std::integral_constant<Step, kFirstOfTwo> first{};
  constexpr std::integral_constant<Step, kSecondOfTwo> second{};
  // Ten more passes than samples let the last sample reach the output. With n = 64, passes 0 to 9
  // and 64 to 73 are edge passes and 10 to 63 go in 27 pairs; with n = 10 or fewer every pass is
  // an edge pass.
  const int passes = n + kLagOut;
  int t = 0;
  for (; t < passes && (t < kLagOut || t >= n); ++t) pass(t, edge);
  // The pairs must be complete, since the first leaves the histories turned for the second. An odd
  // pass left over takes the single step instead.
  for (; t + 1 < n; t += 2) {
    pass(t, first);
    pass(t + 1, second);
  }
  for (; t < n; ++t) pass(t, single);
  for (; t < passes; ++t) pass(t, edge);

  // The argument order mirrors loadLanes above, so each state returns to the filter it came from
  // and the next block can take either route.
  storeLaneStates(a, inputFilter[0], inputFilter[1], filters[kMidLow][0], filters[kMidLow][1]);
  storeLaneStates(b, filters[kMidDip][0], filters[kMidDip][1], filters[kMidHigh][0], filters[kMidHigh][1]);
  storeLaneStates(c, filters[kLowBoost][0], filters[kLowBoost][1], filters[kLowCut][0], filters[kLowCut][1]);
  storeLaneStates(d, filters[kHighPeak][0], filters[kHighPeak][1], filters[kHighCut][0], filters[kHighCut][1]);
  mid.store(history[0]);
  program.store(history[1]);
  alignas(16) float m[4];
  _mm_store_ps(m, meter);
  meters[0] = m[0];
  meters[1] = m[1];
}
#endif

// Runs count neighbouring entries of filters in series, at most 3. The enum therefore has to
// number the mid peaks in signal order and put kHighPeak right before kHighCut.
void CHovenSignalPath::cascade(int first, int count, float* const* v, int n) {
  BiquadFilter* lf[3];
  BiquadFilter* rf[3];
  for (int k = 0; k < count; ++k) {
    lf[k] = &filters[first + k][0];
    rf[k] = &filters[first + k][1];
  }
  tickBiquadCascade(lf, rf, count, v[0], v[1], n);
}

void CHovenSignalPath::parallelShelves(BiquadFilter* boostPair, BiquadFilter* cutPair, float* left, float* right,
                                       int n) {
  // In locals, so the four recursions run side by side in registers.
  BiquadFilter boostLeft = boostPair[0], boostRight = boostPair[1];
  BiquadFilter cutLeft = cutPair[0], cutRight = cutPair[1];
  for (int i = 0; i < n; ++i) {
    const float l = left[i], r = right[i];
    const float boostedLeft = tickBiquadInline(boostLeft, l), boostedRight = tickBiquadInline(boostRight, r);
    const float cutDownLeft = tickBiquadInline(cutLeft, l), cutDownRight = tickBiquadInline(cutRight, r);
    // Each shelf passes the dry signal, so it is taken off once; with both flat, l + l - l gives
    // l. The changes add up instead of multiplying: +17 dB and -25 dB deep in the lows give 7.08 +
    // 0.06 - 1 = 6.14, about +15.8 dB, where a series would give -8 dB.
    left[i] = boostedLeft + cutDownLeft - l;
    right[i] = boostedRight + cutDownRight - r;
  }
  boostPair[0] = boostLeft;
  boostPair[1] = boostRight;
  cutPair[0] = cutLeft;
  cutPair[1] = cutRight;
}

void CHovenSignalPath::colour(int section, const Switches& s, int count) {
  const float centre = section == 0 ? kMidColourCentre : kProgramColourCentre;
  const float outer = section == 0 ? kMidColourOuter : kProgramColourOuter;
  const bool vintage = section == 0 ? s.midVintage : s.programVintage;
  for (int c = 0; c < 2; ++c) {
    float* h = history[section][c];
    float h0 = h[0], h1 = h[1];
    float* v = work[c];
    for (int i = 0; i < count; ++i) {
      const float x = v[i];
      // Centred on the previous sample, so the coloured signal comes one sample late. The mid taps
      // give about +0.55 dB at the lowest frequencies and -0.16 dB at half the rate, the program
      // taps about +0.79 and -0.25 dB.
      const float coloured = centre * h0 + outer * (x + h1);
      h1 = h0;
      h0 = x;
      if (vintage) v[i] = flushSubnormal(coloured);
    }
    h[0] = h0;
    h[1] = h1;
  }
}

// runChannel's stages, each over the stretch for both channels in turn.
void CHovenSignalPath::runStretch(const float* const* inputs, float* const* outputs, int start, int count,
                                  bool stereoIn, bool stereoOut, const Switches& s) {
  // The input is copied into work first, so the outputs may share its buffers. colour reads work
  // directly and relies on v pointing there.
  float* v[2] = {work[0], work[1]};
  for (int i = 0; i < count; ++i) {
    const float left = inputs[0][start + i] + kDenormalGuard - kDenormalGuard;
    v[0][i] = left;
    v[1][i] = stereoIn ? inputs[1][start + i] + kDenormalGuard - kDenormalGuard : left;
  }
  BiquadFilter* inputLeft = &inputFilter[0];
  BiquadFilter* inputRight = &inputFilter[1];
  tickBiquadCascade(&inputLeft, &inputRight, 1, v[0], v[1], count);
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < count; ++i) v[c][i] *= inputFactor;
  if (!s.meterOutput) followMeters(v, count);
  // A section that is off is not run, and its filter states and history wait unchanged until it is
  // on again.
  if (s.midOn) {
    cascade(kMidLow, 3, v, count);
    colour(0, s, count);
  }
  if (s.programOn) {
    parallelShelves(filters[kLowBoost], filters[kLowCut], v[0], v[1], count);
    cascade(kHighPeak, 2, v, count);
    colour(1, s, count);
  }
  const bool clip = clipperValue > 0.5f;
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < count; ++i) {
      float x = v[c][i] * outputFactor;
      if (clip) {
        // A full-scale 1.0 becomes 0.8 and leaves as 1.2 - 0.256 = 0.944. Quiet signals gain a
        // factor of 1.2, and the limit of 0.99 leaves as about 0.9999, where the curve is almost
        // flat.
        x *= 0.8f;
        if (x > 0.99f) x = 0.99f;
        if (x < -0.99f) x = -0.99f;
        const double cube = (double)x * x * x;
        x = (float)(1.5 * x - 0.5 * cube);
      }
      v[c][i] = flushSubnormal(x);
    }
  for (int i = 0; i < count; ++i) {
    outputs[0][start + i] = v[0][i];
    if (stereoOut) outputs[1][start + i] = v[1][i];
  }
  // Measures after the clipper, so the meters show what the outputs receive; the earlier call
  // measures behind the input gain. One of the two runs per stretch.
  if (s.meterOutput) followMeters(v, count);
}
