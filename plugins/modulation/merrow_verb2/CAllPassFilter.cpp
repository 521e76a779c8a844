#include "CAllPassFilter.h"

#include "TankFlush.h"

void CAllPassFilter::setBuffer(float* b, int32_t size) {
  buffer = b;
  bufferSize = size;
}

void CAllPassFilter::mute() {
  for (int32_t i = 0; i < bufferSize; ++i) buffer[i] = 0.f;
}

void CAllPassFilter::reset() { bufferIndex = 0; }

float CAllPassFilter::process(float input) {
  if (bufferIndex >= bufferSize) bufferIndex = 0;
  const float b = flushTankValue(buffer[bufferIndex]);
  buffer[bufferIndex] = input + b * feedback;
  if (++bufferIndex >= bufferSize) bufferIndex = 0;
  return b - input;
}

void CAllPassFilter::processBlock(float* x, int32_t n) {
  float* const b = buffer;
  const int32_t size = bufferSize;
  const float fb = feedback;
  int32_t at = bufferIndex >= size ? 0 : bufferIndex;
  for (int32_t i = 0; i < n; ++i) {
    const float input = x[i];
    const float v = flushTankValue(b[at]);
    b[at] = input + v * fb;
    if (++at >= size) at = 0;
    x[i] = v - input;
  }
  bufferIndex = at;
}
