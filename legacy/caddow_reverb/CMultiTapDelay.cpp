/*
 * Prepares the delay line that the inline header code reads and writes.
 */
#include "CMultiTapDelay.h"

#include <algorithm>

CMultiTapDelay::CMultiTapDelay(uint32_t size) : buffer(size > 0 ? size : 1), length(size > 0 ? size : 1) {}

CMultiTapDelay::~CMultiTapDelay() = default;

void CMultiTapDelay::setTapOffsets(const int32_t (&offsets)[kTaps]) {
  // A tap beyond the line would read before its buffer.
  const int32_t longest = static_cast<int32_t>(length) - 1;
  // With offsets at most length - 1, position - offset is never below -(length - 1), so the single
  // wrap in process is enough.
  for (int k = 0; k < kTaps; ++k) tapOffsets[k] = std::min(std::max(offsets[k], int32_t{0}), longest);
}

void CMultiTapDelay::clear() {
  std::fill(buffer.get(), buffer.get() + length, 0.f);
  position = 0;
  lowPassState = 0.f;
  for (float& t : tapOutputs) t = 0.f;
}
