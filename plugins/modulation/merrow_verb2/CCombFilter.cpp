#include "CCombFilter.h"

#include "TankFlush.h"

void CCombFilter::setBuffer(float* b, int32_t size) {
  buffer = b;
  bufferSize = size;
}

void CCombFilter::mute() {
  for (int32_t i = 0; i < bufferSize; ++i) buffer[i] = 0.f;
  // The damping store too: kept, it would write a fresh echo into the
  // cleared line that rings on for seconds in a large room.
  filterStore = 0.f;
}

void CCombFilter::setDamp(float d) {
  damp1 = d;
  damp2 = 1.f - d;
}

void CCombFilter::reset() {
  filterStore = 0.f;
  bufferIndex = 0;
}

float CCombFilter::process(float input) {
  // An index left beyond a shortened length by a rate change wraps here.
  if (bufferIndex >= bufferSize) bufferIndex = 0;
  const float y = flushTankValue(buffer[bufferIndex]);
  filterStore = flushTankValue(y * damp2 + filterStore * damp1);
  buffer[bufferIndex] = input + filterStore * feedback;
  if (++bufferIndex >= bufferSize) bufferIndex = 0;
  return y;
}
