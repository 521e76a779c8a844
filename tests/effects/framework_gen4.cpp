/*
 * Creates the fourth-generation test effect for the host.
 */
#include "framework_gen4.h"

AudioEffect* createEffectInstance(audioMasterCallback master) {
  return makeEffectInstance<FrameworkGen4Effect>(master);
}
