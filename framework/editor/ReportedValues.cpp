/*
 * Hands each slot's latest value from reporting threads to the taker through two atomics. The
 * value is stored before its flag is released, and the flag is cleared before the value is read,
 * so a report landing in between stays pending.
 */
#include "ReportedValues.h"

static_assert(std::atomic<float>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "reported values need lock-free atomics");

// A count of zero or less still allocates one slot, but slotCount is 0, so every index is refused.
ReportedValues::ReportedValues(int count)
    : slots(new Slot[static_cast<size_t>(count > 0 ? count : 1)]), slotCount(count > 0 ? count : 0) {}

void ReportedValues::report(int index, float value) {
  if (index < 0 || index >= slotCount) return;
  slots[index].value.store(value, std::memory_order_relaxed);
  slots[index].pending.store(true, std::memory_order_release);
}

bool ReportedValues::take(int index, float& value) {
  if (index < 0 || index >= slotCount) return false;
  if (!slots[index].pending.exchange(false, std::memory_order_acquire)) return false;
  value = slots[index].value.load(std::memory_order_relaxed);
  return true;
}

void ReportedValues::clear() {
  for (int i = 0; i < slotCount; ++i) slots[i].pending.store(false);
}
