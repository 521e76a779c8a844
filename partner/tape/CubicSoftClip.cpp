/*
 * Clears the input history of both channels, so filtering restarts from silence.
 */
#include "CubicSoftClip.h"

#include <cmath>

namespace {

}  // namespace

void CubicSoftClip::reset() {
  previous[0] = previous[1] = 0.f;
  beforePrevious[0] = beforePrevious[1] = 0.f;
}

