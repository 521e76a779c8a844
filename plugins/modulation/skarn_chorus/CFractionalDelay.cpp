#include "CFractionalDelay.h"

CFractionalDelay::CFractionalDelay(float initialDelay, int32_t maximumDelay)
    : length(maximumDelay > 0 ? maximumDelay + 1 : 1) {
  busy = true;
  output.reset(new float(0.f));
  buffer.reset(new float[length]);
  for (int32_t i = 0; i < length; ++i) buffer[i] = 0.001f;
  setDelay(initialDelay);
  readPending = true;
  busy = false;
}

void CFractionalDelay::setDelay(float delay) {
  float p;
  if (delay > (float)(length - 1))
    p = (float)((double)writeIndex + 1.0);
  else if (delay >= 0.f)
    p = (float)writeIndex - delay;
  else
    p = (float)writeIndex;  // negative or NaN: no delay
  while (p < 0.f) p += (float)length;
  readIndex = (int32_t)p;
  if (readIndex >= length) readIndex -= length;
  frac = p - (float)(int32_t)p;
  oneMinusFrac = 1.f - frac;
}

float CFractionalDelay::tick(float x) {
  if (busy) return 0.f;
  buffer[writeIndex] = x;
  if (++writeIndex == length) writeIndex = 0;
  if (readPending) {
    const int32_t later = readIndex + 1 == length ? 0 : readIndex + 1;
    *output = buffer[readIndex] * oneMinusFrac + buffer[later] * frac;
    readPending = false;
  }
  if (++readIndex >= length) readIndex -= length;
  readPending = true;
  return *output;
}

void CFractionalDelay::clear() {
  for (int32_t i = 0; i < length; ++i) buffer[i] = 0.f;
  *output = 0.f;
}
