// A mutex that is only ever tried, never waited on. The thread that holds it
// may take it again; Unlock frees it only for that thread, once per take.
#pragma once

#include <atomic>
#include <thread>

class AAX_CMutex {
 public:
  bool TryLock();
  // False when the calling thread does not hold the mutex.
  bool Unlock();
  bool IsOwnedByCurrentThread() const { return owner.load(std::memory_order_acquire) == std::this_thread::get_id(); }

 private:
  std::atomic<std::thread::id> owner{std::thread::id()};
  int depth = 0;  // touched only by the owner
};
