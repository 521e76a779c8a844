// Linked into host programs only (never into a deliverable): exports this
// process's OS layer so that the copies inside loaded plug-ins forward to it.
#include "OsHostHooks.h"

extern "C" __attribute__((visibility("default"))) const TarnwellOsHostHooks* tarnwellOsHostHooks(void) {
  return localOsHostHooks();
}
