// The click-free bypass of the Skarn channel effects: once per block the mix
// towards the dry signal takes a linear step per frame to the target, and
// the last frame of the block lands on the target exactly, so a finished
// fade is an exact 0 or 1 whatever the block length.
#pragma once

#include <cmath>

class CBypassFade {
 public:
  void beginBlock(float target, int frames) {
    goal = target;
    left = frames;
    step = (target - mix) / (float)frames;
  }
  // The mix for the next frame of the block.
  float next() {
    if (--left <= 0)
      mix = goal;
    else
      mix += step;
    return mix;
  }
  float value() const { return mix; }
  // Whether every next() of the block begun returns value() unchanged: the
  // mix already stands at its target (and is not -0, which the first step
  // would turn into +0).
  bool steady() const { return mix == goal && !std::signbit(mix); }
  // count calls of next() when steady.
  void skip(int count) {
    left -= count;
    mix = goal;
  }

 private:
  float mix = 0.f;
  float goal = 0.f;
  float step = 0.f;
  int left = 0;
};
