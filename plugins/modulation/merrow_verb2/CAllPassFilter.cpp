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
