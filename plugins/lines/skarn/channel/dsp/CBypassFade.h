// The click-free bypass of the Skarn channel effects: once per block the mix
// towards the dry signal takes a linear step per frame to the target, and
// the last frame of the block lands on the target exactly, so a finished
// fade is an exact 0 or 1 whatever the block length.
#pragma once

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

 private:
  float mix = 0.f;
  float goal = 0.f;
  float step = 0.f;
  int left = 0;
};
