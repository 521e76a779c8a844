#include "BiquadCascade.h"

#include "BiquadStep.h"

namespace {

constexpr int kGroup = 8;

struct State {
  float b0, b1, b2, a1, a2, x1, x2, y1, y2;
};

inline float step(State& f, float x) { return tickBiquadInline(f, x); }

// Up to kGroup stages, pairs[2 * (count - 1)] first.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void runGroup(BiquadFilter* pairs, int count, float* left, float* right, int n) {
  State s[2 * kGroup];
  for (int k = 0; k < 2 * count; ++k) {
    const BiquadFilter& f = pairs[k];
    s[k] = {f.b0, f.b1, f.b2, f.a1, f.a2, f.x1, f.x2, f.y1, f.y2};
  }
  for (int i = 0; i < n; ++i) {
    float l = left[i], r = right[i];
    for (int k = count - 1; k >= 0; --k) {
      l = step(s[2 * k], l);
      r = step(s[2 * k + 1], r);
    }
    left[i] = l;
    right[i] = r;
  }
  for (int k = 0; k < 2 * count; ++k) {
    BiquadFilter& f = pairs[k];
    f.x1 = s[k].x1;
    f.x2 = s[k].x2;
    f.y1 = s[k].y1;
    f.y2 = s[k].y2;
  }
}

}  // namespace

void tickBiquadCascadeStereo(BiquadFilter* pairs, int stages, float* left, float* right, int n) {
  if (n <= 0) return;
  // Groups from the last stage down: a group over the whole block is the
  // same as its stages over every sample.
  for (int top = stages; top > 0; top -= kGroup) {
    const int count = top < kGroup ? top : kGroup;
    runGroup(pairs + 2 * (top - count), count, left, right, n);
  }
}
