// Linked into host programs only (never into a deliverable): exports this
// process's OS layer so that the copies inside loaded plug-ins forward to it.
#include "OsHostHooks.h"

#if defined(_WIN32)
#define TARNWELL_HOST_EXPORT extern "C" __declspec(dllexport)
#else
#define TARNWELL_HOST_EXPORT extern "C" __attribute__((visibility("default")))
#endif

TARNWELL_HOST_EXPORT const TarnwellOsHostHooks* tarnwellOsHostHooks(void) {
  return localOsHostHooks();
}
