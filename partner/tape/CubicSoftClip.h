// A short smoothing filter over the last three inputs followed by the cubic
// soft clip 1.5 y - 0.5 y^3 of three quarters of the filtered value, held
// at its peak of +-1 for |y| >= 1.
#pragma once

struct CubicSoftClip {
  CubicSoftClip() { reset(); }
  void reset();
  void process(float left, float right, float& outLeft, float& outRight);

  // Per channel the previous and the one-before-previous input.
  float previous[2];
  float beforePrevious[2];

 private:
  float step(int channel, float x);
};
