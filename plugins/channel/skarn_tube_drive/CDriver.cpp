#include "CDriver.h"

#include <cmath>

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_DRIVER_LANES 1
#else
#define TARNWELL_DRIVER_LANES 0
#endif

namespace {

constexpr float kOffset = 1e-18f;
constexpr double kOffsetD = (double)kOffset;
constexpr double kDbToLog = 0.11512925464970228;
// Highest section frequency as a share of the sample rate.
constexpr double kHighestShare = 0.499;

// a^x in single precision as 2^(x log2 a).
float powerOf(float a, float x) { return std::exp2(x * std::log2(a)); }

}  // namespace

CDriver::CDriver(int32_t rate)
    : convolvers{CConvolver(44100), CConvolver(44100)}, sampleRate(rate == 0 ? 44100.f : (float)rate) {
  designFilters(0);
  designFilters(1);
}

CDriver::~CDriver() = default;

void CDriver::setSampleRate(float rate) {
  sampleRate = rate;
  designFilters(0);
  designFilters(1);
}

double CDriver::limitFrequency(double frequency, double rate) {
  const double highest = kHighestShare * rate;
  return frequency > highest ? highest : frequency;
}

void CDriver::designFilters(int channel) {
  const double rate = sampleRate;
  sections[channel].designHighPass(limitFrequency(highPassHz, rate), rate, q);
  sections[2 + channel].designLowPass(limitFrequency(lowPassHz, rate), rate, q);
}

void CDriver::setParam(int32_t type, float x) {
  if (!(x >= 0.f)) x = 0.f;  // NaN too
  if (x > 1.f) x = 1.f;
  switch (type) {
    case kLowPass:
      lowPassHz = 100.f * powerOf(220.f, x);
      designFilters(0);
      designFilters(1);
      break;
    case kHighPass:
      highPassHz = 20.f * powerOf(500.f, x);
      designFilters(0);
      designFilters(1);
      break;
    case kFilterSlope:
      q = 0.5f + 2.5f * x;
      designFilters(0);
      designFilters(1);
      break;
    case kDrive:
      drive = x;
      break;
    case kGateThreshold:
      gateThreshold = 0.44f * x * x + 0.01f;
      break;
    case kGateAttack: {
      const float t = powerOf(400.f, x);
      attackFactor = std::pow(10.0, 1.0 / ((double)t * 0.001 * sampleRate));
      break;
    }
    case kGateRelease: {
      const float t = 50.f * powerOf(80.f, x);
      releaseFactor = 1.0 / std::pow(10.0, 1.0 / ((double)t * 0.001 * sampleRate));
      break;
    }
    case kOutput:
      outputGain = (float)std::exp((double)(40.f * x - 20.f) * kDbToLog);
      break;
    case kFilterIn:
      filterIn = x;
      break;
    case kDriverIn:
      driverIn = x;
      break;
    case kGateIn:
      gateIn = x;
      break;
    case kCrustifier: {
      crustifier = x;
      const int32_t k = (int32_t)(7.f * x);
      convolvers[0].selectImpulse(k);
      convolvers[1].selectImpulse(k);
      break;
    }
    default:
      break;
  }
}

float CDriver::stepGate(float x) {
  // A gate that is out stands open: whatever a step would do, the gain is 1.
  if (!(gateThreshold > 0.01f && gateIn >= 0.5f)) {
    gateGain = 1.f;
    return 1.f;
  }
  // The signed sample: negative half-waves count as below the threshold.
  if (x >= gateThreshold && gateGain < 1.f) gateGain = (float)(gateGain * attackFactor);
  if (x < gateThreshold) {
    const float t = (float)(gateGain * releaseFactor);
    if (t > 0.001f) gateGain = t;
  }
  return gateGain;
}

float CDriver::process(int channel, float x, float* out) {
  const float xin = x + kOffset;
  const float g = stepGate(xin);
  lastGateGain = g;
  float s = xin * g;
  if (drive > 0.01f && driverIn > 0.5f) {
    const float e = 0.9f - 0.7f * drive;
    s = s > 0.f ? e * std::pow(s, e) : -(e * std::pow(-s, e));
    s += kOffset;
  }
  if (crustifier > 0.f) s = convolvers[channel].process(s) + kOffset;
  if (filterIn > 0.5f) {
    const double v = (double)s + kOffsetD;
    const double h = sections[channel].tick(v);
    const double y = sections[2 + channel].tick(h + kOffsetD);
    *out = (float)((double)outputGain * y) + kOffset;
  } else {
    *out = s * outputGain;
  }
  return lastGateGain;
}

#if TARNWELL_DRIVER_LANES
namespace {

// One section for both channels in the two double lanes, stepped as
// DriverSection::tick steps each.
struct SectionPair {
  __m128d b0, b1, b2, a1, a2, x1, x2, y1, y2, lastInput, lastOutput;
};

SectionPair pairOf(const DriverSection& l, const DriverSection& r) {
  return {_mm_setr_pd(l.nb0, r.nb0), _mm_setr_pd(l.nb1, r.nb1),   _mm_setr_pd(l.nb2, r.nb2),
          _mm_setr_pd(l.na1, r.na1), _mm_setr_pd(l.na2, r.na2),   _mm_setr_pd(l.x1, r.x1),
          _mm_setr_pd(l.x2, r.x2),   _mm_setr_pd(l.y1, r.y1),     _mm_setr_pd(l.y2, r.y2),
          _mm_setr_pd(l.lastInput, r.lastInput), _mm_setr_pd(l.lastOutput, r.lastOutput)};
}

void storePair(const SectionPair& p, DriverSection& l, DriverSection& r) {
  double v[2];
  _mm_storeu_pd(v, p.x1), l.x1 = v[0], r.x1 = v[1];
  _mm_storeu_pd(v, p.x2), l.x2 = v[0], r.x2 = v[1];
  _mm_storeu_pd(v, p.y1), l.y1 = v[0], r.y1 = v[1];
  _mm_storeu_pd(v, p.y2), l.y2 = v[0], r.y2 = v[1];
  _mm_storeu_pd(v, p.lastInput), l.lastInput = v[0], r.lastInput = v[1];
  _mm_storeu_pd(v, p.lastOutput), l.lastOutput = v[0], r.lastOutput = v[1];
}

// offset is the sections' own, 1e-18 in double.
inline __m128d tickPair(SectionPair& t, __m128d v, __m128d offset) {
  __m128d y = _mm_add_pd(_mm_mul_pd(t.b0, v), _mm_mul_pd(t.b1, t.x1));
  y = _mm_add_pd(y, _mm_mul_pd(t.b2, t.x2));
  y = _mm_sub_pd(y, _mm_mul_pd(t.a1, t.y1));
  y = _mm_sub_pd(y, _mm_mul_pd(t.a2, t.y2));
  t.x2 = _mm_add_pd(t.x1, offset);
  t.x1 = _mm_add_pd(v, offset);
  t.y2 = _mm_add_pd(t.y1, offset);
  t.y1 = _mm_add_pd(y, offset);
  t.lastInput = v;
  t.lastOutput = y;
  return y;
}

}  // namespace

// Both channels' filter pairs in the two double lanes: the high-pass pair,
// then the low-pass pair on its outputs.
static void tickPairsStereo(DriverSection* sections, float gain, const float* left, const float* right, float* outLeft,
                            float* outRight, int n) {
  SectionPair high = pairOf(sections[0], sections[1]), low = pairOf(sections[2], sections[3]);
  // The input offset, the float 1e-18 widened, and the sections' own.
  const __m128d offset = _mm_set1_pd(kOffsetD), sectionOffset = _mm_set1_pd(1e-18);
  const __m128d g = _mm_set1_pd((double)gain);
  const __m128 outputOffset = _mm_set1_ps(kOffset);
  for (int i = 0; i < n; ++i) {
    const __m128d v = _mm_add_pd(_mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(left + i), _mm_load_ss(right + i))), offset);
    const __m128d h = tickPair(high, v, sectionOffset);
    const __m128d y = tickPair(low, _mm_add_pd(h, offset), sectionOffset);
    const __m128 out = _mm_add_ps(_mm_cvtpd_ps(_mm_mul_pd(g, y)), outputOffset);
    _mm_store_ss(outLeft + i, out);
    _mm_store_ss(outRight + i, _mm_shuffle_ps(out, out, _MM_SHUFFLE(1, 1, 1, 1)));
  }
  storePair(high, sections[0], sections[1]);
  storePair(low, sections[2], sections[3]);
}
#else
// Both channels' filter pairs side by side: four independent recursions,
// each step as DriverSection::tick takes it.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
static void tickPairsStereo(DriverSection* sections, float gain, const float* left, const float* right, float* outLeft,
                            float* outRight, int n) {
  struct State {
    double b0, b1, b2, a1, a2, x1, x2, y1, y2, lastInput, lastOutput;
  } st[4];
  for (int k = 0; k < 4; ++k) {
    const DriverSection& d = sections[k];
    st[k] = {d.nb0, d.nb1, d.nb2, d.na1, d.na2, d.x1, d.x2, d.y1, d.y2, d.lastInput, d.lastOutput};
  }
  // The sections' own offset, 1e-18 in double.
  constexpr double kSectionOffset = 1e-18;
  auto tick = [](State& t, double v) {
    const double y = t.b0 * v + t.b1 * t.x1 + t.b2 * t.x2 - t.a1 * t.y1 - t.a2 * t.y2;
    t.x2 = t.x1 + kSectionOffset;
    t.x1 = v + kSectionOffset;
    t.y2 = t.y1 + kSectionOffset;
    t.y1 = y + kSectionOffset;
    t.lastInput = v;
    t.lastOutput = y;
    return y;
  };
  const double g = (double)gain;
  for (int i = 0; i < n; ++i) {
    const double hl = tick(st[0], (double)left[i] + kOffsetD);
    const double hr = tick(st[1], (double)right[i] + kOffsetD);
    const double yl = tick(st[2], hl + kOffsetD);
    const double yr = tick(st[3], hr + kOffsetD);
    outLeft[i] = (float)(g * yl) + kOffset;
    outRight[i] = (float)(g * yr) + kOffset;
  }
  for (int k = 0; k < 4; ++k) {
    DriverSection& d = sections[k];
    d.x1 = st[k].x1, d.x2 = st[k].x2, d.y1 = st[k].y1, d.y2 = st[k].y2;
    d.lastInput = st[k].lastInput, d.lastOutput = st[k].lastOutput;
  }
}
#endif

float CDriver::processBlockStereo(const float* left, const float* right, float* outLeft, float* outRight, int n) {
  if (n <= 0) return lastGateGain;
  float s[2][kRun];
  const float* in[2] = {left, right};
  float* out[2] = {outLeft, outRight};
  if (gateThreshold > 0.01f && gateIn >= 0.5f) {
    // stepGate's steps with the gain and the settings in locals.
    const float threshold = gateThreshold;
    const double attack = attackFactor, release = releaseFactor;
    float g = gateGain;
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 2; ++c) {
        const float xin = in[c][i] + kOffset;
        if (xin >= threshold && g < 1.f) g = (float)(g * attack);
        if (xin < threshold) {
          const float t = (float)(g * release);
          if (t > 0.001f) g = t;
        }
        s[c][i] = xin * g;
      }
    gateGain = lastGateGain = g;
  } else {
    // The gate is out: it stands open.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < n; ++i) s[c][i] = (in[c][i] + kOffset) * 1.f;
    gateGain = lastGateGain = 1.f;
  }
  if (drive > 0.01f && driverIn > 0.5f) {
    const float e = 0.9f - 0.7f * drive;
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < n; ++i) {
        const float v = s[c][i];
        s[c][i] = (v > 0.f ? e * std::pow(v, e) : -(e * std::pow(-v, e))) + kOffset;
      }
  }
  if (crustifier > 0.f)
    for (int c = 0; c < 2; ++c) {
      convolvers[c].processBlock(s[c], n);
      for (int i = 0; i < n; ++i) s[c][i] = s[c][i] + kOffset;
    }
  if (filterIn > 0.5f) {
    tickPairsStereo(sections, outputGain, s[0], s[1], outLeft, outRight, n);
  } else {
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < n; ++i) out[c][i] = s[c][i] * outputGain;
  }
  return lastGateGain;
}

void CDriver::clearSignal() {
  for (CConvolver& c : convolvers) c.clear();
  for (DriverSection& s : sections) s.lastInput = s.x1 = s.x2 = s.lastOutput = s.y1 = s.y2 = 0.0;
  gateGain = lastGateGain = 1.f;
}
