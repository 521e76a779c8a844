/*
 * Creates the first-generation test effect for the host.
 */
#include "framework_gen1.h"

AudioEffect* createEffectInstance(audioMasterCallback master) {
  return makeEffectInstance<FrameworkGen1Effect>(master);
}
