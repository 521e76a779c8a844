/*
 * Creates the second-generation test effect in the family the build selects.
 */
#include "framework_gen2.h"

#ifndef FRAMEWORK_GEN2_FAMILY
#define FRAMEWORK_GEN2_FAMILY EffectFamily::kSkarn
#endif

namespace {

// Supplies the family, since makeEffectInstance is given only the host callback.
struct FrameworkGen2Deliverable : FrameworkGen2Effect {
  explicit FrameworkGen2Deliverable(audioMasterCallback master) : FrameworkGen2Effect(master, FRAMEWORK_GEN2_FAMILY) {}
};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback master) {
  return makeEffectInstance<FrameworkGen2Deliverable>(master);
}
