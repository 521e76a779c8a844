#include "HeadlessWindows.h"

#include <mutex>

#include "OsHostHooks.h"

namespace {

// Editors are opened on the user-interface thread, a few at a time; a small
// ring of the latest declarations is plenty and never allocates.
const int kSlots = 64;
const void* declared[kSlots];
int nextSlot = 0;
std::mutex guard;

}  // namespace

namespace HeadlessWindows {

void declare(const void* window) {
  if (!window) return;
  std::lock_guard<std::mutex> lock(guard);
  for (const void* w : declared)
    if (w == window) return;
  declared[nextSlot] = window;
  nextSlot = (nextSlot + 1) % kSlots;
}

void retract(const void* window) {
  std::lock_guard<std::mutex> lock(guard);
  for (const void*& w : declared)
    if (w == window) w = nullptr;
}

bool isDeclared(const void* window) {
  if (!window) return false;
  if (const TarnwellOsHostHooks* host = foreignOsHostHooks()) return host->isHeadlessWindow(window) != 0;
  std::lock_guard<std::mutex> lock(guard);
  for (const void* w : declared)
    if (w == window) return true;
  return false;
}

}  // namespace HeadlessWindows
