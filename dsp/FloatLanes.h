// Four floats side by side, and a loop that runs one body over a span four
// frames at a time and then frame by frame. A body written once for a float
// and for Lanes (a generic lambda) takes the same operations in the same
// order in every lane, so the bits are those of the scalar loop.
#pragma once

#include <cstring>

typedef float Lanes __attribute__((vector_size(16)));

template <class T>
inline T loadLanes(const float* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
inline void storeLanes(float* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// body(i, Lanes()) for frames i..i+3 while four remain, then body(i, 0.f).
template <class Body>
inline void forEachLanes(int n, Body body) {
  int i = 0;
  for (; i + 4 <= n; i += 4) body(i, Lanes{});
  for (; i < n; ++i) body(i, 0.f);
}
