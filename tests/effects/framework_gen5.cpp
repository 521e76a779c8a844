/*
 * Gives the host a FrameworkGen5Effect that reports through the given callback.
 */
#include "framework_gen5.h"

AudioEffect* createEffectInstance(audioMasterCallback master) {
  return makeEffectInstance<FrameworkGen5Effect>(master);
}
