#include "framework_gen2.h"

#ifndef FRAMEWORK_GEN2_FAMILY
#define FRAMEWORK_GEN2_FAMILY EffectFamily::kSkarn
#endif

AudioEffect* createEffectInstance(audioMasterCallback master) {
  return new FrameworkGen2Effect(master, FRAMEWORK_GEN2_FAMILY);
}
