/*
 * Shapes a two-channel signal with a low shelf followed by a high shelf. setParam turns a
 * normalised value into decibels or hertz and redesigns both sections; process then runs a sample
 * through those whose gain is not 0 dB. Each section keeps separate state for channels 0 and 1.
 */
#include "CBaxandall.h"

#include <cmath>

#include "DspCommon.h"
#include "SectionDesigns.h"

namespace {

constexpr float kGainSpanDb = 30.f;
constexpr float kGainOffsetDb = 15.f;
constexpr float kLowSpanHz = 750.f;
constexpr float kLowBaseHz = 50.f;
constexpr float kHighSpanHz = 7000.f;
constexpr float kHighBaseHz = 1000.f;

double clearedState(const BiquadSection& s) {
  double sum = 0.0;
  for (int c = 0; c < 2; ++c) sum += s.x1[c] + s.x2[c] + s.y1[c] + s.y2[c];
  return sum;
}

}  // namespace

CBaxandall::CBaxandall(int32_t rate) : sections(new BiquadSection[2]()), sampleRate(wholeSampleRate(rate)) {}

CBaxandall::~CBaxandall() = default;

void CBaxandall::reset() {
  clearSection(sections[0]);
  clearSection(sections[1]);
}

void CBaxandall::setSampleRate(double rate) {
  sampleRate = static_cast<int32_t>(floorSampleRate(wholeSampleRate(rate)));
  redesign();
}

void CBaxandall::setParam(int type, float x) {
  // Written as a negated comparison so that NaN, which fails every ordering, also becomes 0.
  if (!(x >= 0.f)) x = 0.f;
  // Beyond 1 the high shelf would leave the audio band.
  if (x > 1.f) x = 1.f;
  // x^1.5 gives finer steps near the low end: at x = 0.25 the curve is 0.125, so the low shelf
  // sits at 143.75 Hz and the high one at 1875 Hz.
  const float curve = x * std::sqrt(x);
  switch (type) {
    case kLowGain: lowGainDb = kGainSpanDb * x - kGainOffsetDb; break;
    case kLowFrequency: lowFrequency = kLowSpanHz * curve + kLowBaseHz; break;
    case kHighGain: highGainDb = kGainSpanDb * x - kGainOffsetDb; break;
    case kHighFrequency: highFrequency = kHighSpanHz * curve + kHighBaseHz; break;
    default: return;
  }
  redesign();
}

void CBaxandall::redesign() {
  designSection(kLowShelf, lowFrequency, lowGainDb, &sections[0]);
  designSection(kHighShelf, highFrequency, highGainDb, &sections[1]);
}

void CBaxandall::designSection(int type, double frequency, double gainDb, BiquadSection* section) {
  const SectionTerms terms(frequency, gainDb, static_cast<double>(sampleRate));
  if (type == kLowShelf)
    designLowShelfSection(*section, terms);
  else
    designHighShelfSection(*section, terms);
}

// The leading :: picks the free function; without it the method would call itself.
float CBaxandall::tickSection(int channel, BiquadSection* section, float x) { return ::tickSection(channel, section, x); }

void CBaxandall::process(int channel, float x, float* out) {
  // The exact comparison works because x = 0.5 gives 30 * 0.5 - 15 = 0 without rounding. A skipped
  // section keeps its old state.
  if (lowGainDb != 0.0) x = tickSection(channel, &sections[0], x);
  const float y = highGainDb != 0.0 ? tickSection(channel, &sections[1], x) : x;
  *out = y + kDenormalGuard;
}

bool CBaxandall::isFinite() const {
  return std::isfinite(clearedState(sections[0])) && std::isfinite(clearedState(sections[1]));
}
