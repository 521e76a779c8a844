// A number that one thread writes and another reads: every access is a
// relaxed atomic load or store, so a reader sees a whole value, never a torn
// one, and the type still reads and assigns like the number it replaces.
#pragma once

#include <atomic>

template <class T>
class Relaxed {
 public:
  Relaxed(T x = T()) : v(x) {}
  Relaxed(const Relaxed& other) : v(other.load()) {}
  Relaxed& operator=(const Relaxed& other) {
    store(other.load());
    return *this;
  }
  Relaxed& operator=(T x) {
    store(x);
    return *this;
  }
  operator T() const { return load(); }
  T load() const { return v.load(std::memory_order_relaxed); }
  void store(T x) { v.store(x, std::memory_order_relaxed); }

 private:
  std::atomic<T> v;
};

using RelaxedFloat = Relaxed<float>;
using RelaxedDouble = Relaxed<double>;
static_assert(sizeof(RelaxedFloat) == sizeof(float) && std::atomic<float>::is_always_lock_free,
              "RelaxedFloat stands in for a float");
