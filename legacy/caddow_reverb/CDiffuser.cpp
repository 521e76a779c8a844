/*
 * Sets up and silences the all-pass's buffer; the sample processing sits inline in the header.
 */
#include "CDiffuser.h"

#include <algorithm>

CDiffuser::CDiffuser(uint32_t size, float g)
    : buffer(size > 0 ? size : 1), length(size > 0 ? size : 1), gain(g) {}

CDiffuser::~CDiffuser() = default;

void CDiffuser::clear() {
  std::fill(buffer.get(), buffer.get() + length, 0.f);
  position = 0;
}
