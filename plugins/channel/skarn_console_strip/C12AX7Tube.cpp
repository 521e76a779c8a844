#include "C12AX7Tube.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ArcCurve.h"
#include "DspCommon.h"

namespace {
// Settled states become exact zeros; a non-finite one would never leave.
float settle(float v) { return std::isfinite(v) && (v > 1e-9f || v < -1e-9f) ? v : 0.f; }

// settle for a recursion's dependent steps: audio almost never settles, so
// the test (1e-9 < |v| <= FLT_MAX, one unsigned comparison of the bits) is
// predicted and the value passes on without waiting for it.
inline float settlePredicted(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  constexpr std::uint32_t kAbove = 0x3089705Fu + 1u;  // the bits of 1e-9f, plus one
  constexpr std::uint32_t kMaxBits = 0x7F7FFFFFu;    // FLT_MAX
#if defined(__GNUC__)
  if (__builtin_expect((bits & 0x7FFFFFFFu) - kAbove <= kMaxBits - kAbove, 1)) return v;
#else
  if ((bits & 0x7FFFFFFFu) - kAbove <= kMaxBits - kAbove) return v;
#endif
  return 0.f;
}

// y[i] - settle(y[i - 1]) in place over a run of m curve values, settle(y[-1])
// being lastShaped, which becomes settle(y[m - 1]): the blocker's first
// subtraction, taken before its recursion. From the top down, four at a time.
void differences(float* y, int m, float& lastShaped) {
  const float last = settle(y[m - 1]);
  int i = m - 1;
#if TARNWELL_ARC_LANES
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  const __m128 dead = _mm_set1_ps(1e-9f), top = _mm_set1_ps(FLT_MAX);
  for (; i - 3 >= 1; i -= 4) {
    const __m128 before = _mm_loadu_ps(y + i - 4);
    const __m128 a = _mm_and_ps(before, magnitude);
    const __m128 settled = _mm_and_ps(before, _mm_and_ps(_mm_cmpgt_ps(a, dead), _mm_cmple_ps(a, top)));
    _mm_storeu_ps(y + i - 3, _mm_sub_ps(_mm_loadu_ps(y + i - 3), settled));
  }
#endif
  for (; i >= 1; --i) y[i] = y[i] - settle(y[i - 1]);
  y[0] = y[0] - lastShaped;
  lastShaped = last;
}
}  // namespace

C12AX7Tube::C12AX7Tube(double sampleRate) : rate(floorSampleRate(sampleRate)) {}

float C12AX7Tube::guardedRoot(float v) { return ArcCurve::root(v); }

void C12AX7Tube::setSampleRate(double newRate) { rate = floorSampleRate(newRate); }

void C12AX7Tube::setParam(int type, float x) {
  if (type == 0)
    driveValue = 0.1f + 9.9f * x;
  else if (type == 1)
    biasValue = 20.f * x - 10.f;
}

void C12AX7Tube::design() {
  m = 12.f / driveValue;
  d = m / (10.5f - biasValue) * 23.636364f;
  const float s = guardedRoot(2.f * m * m - 1.f);
  h = s + 1.f;
  pOff = (2.f - h) * 0.5f;
  pC = (m * m - h + 1.f) * 0.5f;
  k = h / guardedRoot(2.f * s - 2.f * m * m);
  o = k * k + 1.f;
  const double tenth = 0.1 * rate;
  r = (float)(tenth / (tenth + 1.0));
  nOff = -d / guardedRoot(o);
  nC = d * d / o;
  nW = 2.f * k * d / guardedRoot(o);
  const float t = guardedRoot(4.f * nC + 2.f * nW - 1.f);
  twoNOffPlusT = 2.f * nOff + t;
  g = 2.f / (twoNOffPlusT + 1.f);
  designedDrive = driveValue;
  designedBias = biasValue;
}

void C12AX7Tube::process(float x, float* out) {
  if (driveValue != designedDrive || biasValue != designedBias) design();
  float y;
  if (x >= 0.f)
    y = g * (pOff + guardedRoot((h - x) * x + pC));
  else
    y = -g * (nOff + guardedRoot(nC - (x + nW) * x));
  const float result = r * (y - lastShaped + lastOut);
  lastShaped = settle(y);
  lastOut = settle(result);
  *out = result;
}

ArcCurve C12AX7Tube::curve() const { return ArcCurve{g, pOff, h, pC, nOff, nC, nW}; }

// The blocker's recursion on d = y - settle(previous y).
static inline float block(float d, float r, float& lastOut) {
  const float result = r * (d + lastOut);
  lastOut = settlePredicted(result);
  return result;
}

// Each tube's curve depends on its input alone, so the curves of a run are
// taken four samples at a time before its blockers, and so are the
// blockers' first subtractions; only their recursions run sample after
// sample, both channels side by side.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void C12AX7Tube::processSeriesBlockStereo(C12AX7Tube* tubes, float mix, float* left, float* right, int n) {
  for (int t = 0; t < 4; ++t)
    if (tubes[t].driveValue != tubes[t].designedDrive || tubes[t].biasValue != tubes[t].designedBias)
      tubes[t].design();
  C12AX7Tube &l1 = tubes[0], &l2 = tubes[1], &r1 = tubes[2], &r2 = tubes[3];
  float ls1 = l1.lastShaped, lo1 = l1.lastOut, ls2 = l2.lastShaped, lo2 = l2.lastOut;
  float rs1 = r1.lastShaped, ro1 = r1.lastOut, rs2 = r2.lastShaped, ro2 = r2.lastOut;
  const float lr1 = l1.r, lr2 = l2.r, rr1 = r1.r, rr2 = r2.r;
  const float keep = 1.f - mix;
  const ArcCurve cl1 = l1.curve(), cl2 = l2.curve(), cr1 = r1.curve(), cr2 = r2.curve();
  constexpr int kRun = 64;
  float a[kRun], b[kRun];
  for (int start = 0; start < n; start += kRun) {
    const int m = n - start < kRun ? n - start : kRun;
    float* x = left + start;
    float* y = right + start;
    cl1.run(x, a, m);
    cr1.run(y, b, m);
    differences(a, m, ls1);
    differences(b, m, rs1);
    for (int i = 0; i < m; ++i) {
      a[i] = block(a[i], lr1, lo1);
      b[i] = block(b[i], rr1, ro1);
    }
    cl2.run(a, x, m);
    cr2.run(b, y, m);
    differences(x, m, ls2);
    differences(y, m, rs2);
    for (int i = 0; i < m; ++i) {
      x[i] = keep * a[i] + mix * block(x[i], lr2, lo2);
      y[i] = keep * b[i] + mix * block(y[i], rr2, ro2);
    }
  }
  l1.lastShaped = ls1, l1.lastOut = lo1, l2.lastShaped = ls2, l2.lastOut = lo2;
  r1.lastShaped = rs1, r1.lastOut = ro1, r2.lastShaped = rs2, r2.lastOut = ro2;
}
