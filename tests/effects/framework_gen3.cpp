/*
 * Creates the third-generation test effect for the host.
 */
#include "framework_gen3.h"

AudioEffect* createEffectInstance(audioMasterCallback master) {
  return makeEffectInstance<FrameworkGen3Effect>(master);
}
