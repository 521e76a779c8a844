// A float buffer that starts silent, taken from the system already zeroed:
// large buffers cost neither a fill nor resident memory until they are used,
// so an instance is quick to create. Throws std::bad_alloc when memory runs
// out, like new.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

class ZeroedSamples {
 public:
  ZeroedSamples() = default;
  explicit ZeroedSamples(size_t count) { allocate(count); }

  // Replaces the buffer with a silent one of count samples.
  void allocate(size_t count) {
    samples.reset(static_cast<float*>(std::calloc(count ? count : 1, sizeof(float))));
    if (!samples) throw std::bad_alloc();
  }

  float* get() const { return samples.get(); }
  float& operator[](size_t i) const { return samples.get()[i]; }

 private:
  struct Release {
    void operator()(float* p) const { std::free(p); }
  };
  std::unique_ptr<float, Release> samples;
};

// The stretch of a ring buffer written since it was last silenced, for a
// ring written one sample at a time: silencing touches only that stretch, so
// clearing a long line that little or nothing ran through costs little.
class RingWrites {
 public:
  // One more sample written, at the position after the last one.
  void wrote(int32_t length) {
    if (count < length) ++count;
  }
  // n more samples written one after another.
  void wrote(int32_t length, int32_t n) { count = n < length - count ? count + n : length; }
  // Silences what was written into buffer (of length samples); rings that
  // advance together share one record.
  void silenceIn(float* buffer, int32_t length) const {
    const int32_t first = std::min(count, length - start);
    std::fill(buffer + start, buffer + start + first, 0.f);
    std::fill(buffer, buffer + (count - first), 0.f);
  }
  // Starts over from next, the position the following write goes to.
  void restart(int32_t next) {
    start = next;
    count = 0;
  }

 private:
  int32_t start = 0;
  int32_t count = 0;
};
