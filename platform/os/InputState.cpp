/*
 * Answers which buttons and modifier keys are held by trying sources in a fixed order: a value set
 * here, another module's hooks, the latest window state, then the system call.
 */
#include "InputState.h"

#include <atomic>

#include "OsHostHooks.h"
#include "SystemCalls.h"

namespace {

bool localSet = false;
unsigned localBits = 0;
// Written on the editor's thread, read wherever a control asks.
std::atomic<bool> windowSet{false};
std::atomic<unsigned> windowBits{0};

}  // namespace

unsigned InputState::get() {
  if (localSet) return localBits;
  if (const TarnwellOsHostHooks* host = foreignOsHostHooks()) return host->getInputState();
  if (windowSet.load()) return windowBits.load();
  return systemcalls::inputState();
}

void InputState::set(unsigned bits) {
  localSet = true;
  localBits = bits;
}

void InputState::useHostState() {
  localSet = false;
  localBits = 0;
}

void InputState::setWindowState(unsigned bits) {
  // Bits go in before the flag, so turning the flag on does not expose the bits from before.
  windowBits.store(bits);
  windowSet.store(true);
}

void InputState::clearWindowState() {
  windowSet.store(false);
  windowBits.store(0);
}
