#include "InputState.h"

#include "OsHostHooks.h"
#include "SystemCalls.h"

namespace {

bool localSet = false;
unsigned localBits = 0;

}  // namespace

unsigned InputState::get() {
  if (localSet) return localBits;
  if (const TarnwellOsHostHooks* host = foreignOsHostHooks()) return host->getInputState();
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
