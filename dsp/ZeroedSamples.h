// A float buffer that starts silent, taken from the system already zeroed:
// large buffers cost neither a fill nor resident memory until they are used,
// so an instance is quick to create. Throws std::bad_alloc when memory runs
// out, like new.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

class ZeroedSamples {
 public:
  explicit ZeroedSamples(size_t count) : samples(static_cast<float*>(std::calloc(count ? count : 1, sizeof(float)))) {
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
