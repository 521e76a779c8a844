// Which image of a vertical film strip shows a value: the value's place in
// its range, rounded to one of positions steps, held within the strip.
#pragma once

inline long filmStripFrame(float value, float vmin, float vmax, long positions, long frames) {
  if (positions < 2 || frames < 1) return 0;
  float f = vmax > vmin ? (value - vmin) / (vmax - vmin) : 0.f;
  if (!(f > 0.f)) f = 0.f;  // NaN shows the first image
  if (f > 1.f) f = 1.f;
  long frame = static_cast<long>(f * static_cast<float>(positions - 1) + 0.5f);
  if (frame > frames - 1) frame = frames - 1;
  return frame;
}
