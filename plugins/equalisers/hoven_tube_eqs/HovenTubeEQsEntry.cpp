/*
 * Supplies the framework's factory function, which builds this effect for a host.
 */
#include "CHovenTubeEQsEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CHovenTubeEQsEffect>(audioMaster);
}
