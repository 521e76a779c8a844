/*
 * Fills and empties the ring that the inline setDelay and tick use; its one extra slot lets a
 * delay equal the full maximum.
 */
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

void CFractionalDelay::clear() {
  for (int32_t i = 0; i < length; ++i) buffer[i] = 0.f;
  *output = 0.f;
}
