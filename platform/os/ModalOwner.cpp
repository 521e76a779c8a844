#include "ModalOwner.h"

#include <mutex>

namespace {

// Editors open and close on the user-interface thread, a few at a time.
const int kSlots = 16;
struct Owner {
  void* window;
  OsResponder* presenter;
};
Owner owners[kSlots];
int count = 0;
std::mutex guard;

void removeLocked(void* window) {
  int kept = 0;
  for (int i = 0; i < count; ++i)
    if (owners[i].window != window) owners[kept++] = owners[i];
  count = kept;
}

}  // namespace

namespace ModalOwner {

void enter(void* window, OsResponder* presenter) {
  if (!window) return;
  std::lock_guard<std::mutex> lock(guard);
  removeLocked(window);
  // The oldest owner makes room: it is the one least likely to be in front.
  if (count == kSlots) {
    for (int j = 1; j < count; ++j) owners[j - 1] = owners[j];
    --count;
  }
  owners[count++] = Owner{window, presenter};
}

void leave(void* window) {
  std::lock_guard<std::mutex> lock(guard);
  removeLocked(window);
}

void* window() {
  std::lock_guard<std::mutex> lock(guard);
  return count ? owners[count - 1].window : nullptr;
}

OsResponder* presenter() {
  std::lock_guard<std::mutex> lock(guard);
  return count ? owners[count - 1].presenter : nullptr;
}

}  // namespace ModalOwner
