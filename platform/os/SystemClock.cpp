/*
 * Gives the tick count from a fixed value, else from another module's hooks, else from the system.
 */
#include "SystemClock.h"

#include "OsHostHooks.h"
#include "SystemCalls.h"

namespace {

bool fixed = false;
unsigned fixedCount = 0;

}  // namespace

unsigned SystemClock::getTickCount() {
  if (fixed) return fixedCount;
  if (const TarnwellOsHostHooks* host = foreignOsHostHooks()) return host->getTickCount();
  return systemcalls::tickCount();
}

// The fixed count and the hooks have no say here; the system call answers directly.
unsigned SystemClock::getDoubleClickTime() { return systemcalls::doubleClickTime(); }

void SystemClock::setTickCount(unsigned milliseconds) {
  fixed = true;
  fixedCount = milliseconds;
}

void SystemClock::useSystemTickCount() { fixed = false; }
