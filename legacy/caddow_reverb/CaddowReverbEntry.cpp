/*
 * Creates the effect for the host by passing its callback to the factory template.
 */
#include "CCaddowReverbEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeLegacyEffectInstance<CCaddowReverbEffect>(audioMaster);
}
