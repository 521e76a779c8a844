/*
 * Plugs CCaddowConsoleEffect into the shared legacy factory behind the host's instance call.
 */
#include "CCaddowConsoleEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeLegacyEffectInstance<CCaddowConsoleEffect>(audioMaster);
}
