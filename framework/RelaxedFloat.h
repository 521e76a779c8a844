// A float that one thread writes and another reads: every access is a
// relaxed atomic load or store, so a reader sees a whole value, never a torn
// one, and the type still reads and assigns like the float it replaces.
#pragma once

#include <atomic>

class RelaxedFloat {
 public:
  RelaxedFloat(float x = 0.f) : v(x) {}
  RelaxedFloat(const RelaxedFloat& other) : v(other.load()) {}
  RelaxedFloat& operator=(const RelaxedFloat& other) {
    store(other.load());
    return *this;
  }
  RelaxedFloat& operator=(float x) {
    store(x);
    return *this;
  }
  operator float() const { return load(); }
  float load() const { return v.load(std::memory_order_relaxed); }
  void store(float x) { v.store(x, std::memory_order_relaxed); }

 private:
  std::atomic<float> v;
};
static_assert(sizeof(RelaxedFloat) == sizeof(float) && std::atomic<float>::is_always_lock_free,
              "RelaxedFloat stands in for a float");
