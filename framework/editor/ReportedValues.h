// Parameter values that other threads report to an editor without a lock.
// A report overwrites the one before it; the editor's own thread takes what
// is pending when it next idles, so controls are only ever touched there.
#pragma once

#include <atomic>
#include <memory>

class ReportedValues {
 public:
  explicit ReportedValues(int count);

  int count() const { return slotCount; }
  // Any thread; an index outside 0..count() - 1 is ignored.
  void report(int index, float value);
  // The editor's thread: true with the latest value when one is pending.
  bool take(int index, float& value);
  // Drops everything pending, when the controls are about to take their
  // values from the effect anyway.
  void clear();

 private:
  struct Slot {
    std::atomic<float> value{0.f};
    std::atomic<bool> pending{false};
  };
  std::unique_ptr<Slot[]> slots;
  int slotCount;
};
