/*
 * Names CCaddowProgramEQEffect as the class the legacy entry point creates.
 */
#include "CCaddowProgramEQEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeLegacyEffectInstance<CCaddowProgramEQEffect>(audioMaster);
}
