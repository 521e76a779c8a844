/*
 * Implements a recursive try-lock from an atomic owner id and a take count.
 */
#include "AAX_CMutex.h"

bool AAX_CMutex::TryLock() {
  const std::thread::id self = std::this_thread::get_id();
  if (owner.load(std::memory_order_acquire) == self) {
    ++depth;
    return true;
  }
  // A default-constructed id names no thread and marks the mutex free.
  std::thread::id none;
  if (!owner.compare_exchange_strong(none, self, std::memory_order_acq_rel)) return false;
  depth = 1;
  return true;
}

bool AAX_CMutex::Unlock() {
  if (owner.load(std::memory_order_acquire) != std::this_thread::get_id()) return false;
  // After nested takes only the last Unlock frees it.
  if (--depth == 0) owner.store(std::thread::id(), std::memory_order_release);
  return true;
}
