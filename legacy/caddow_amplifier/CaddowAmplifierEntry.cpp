/*
 * Gives the host a new amplifier effect through the framework's shared instance maker.
 */
#include "CCaddowAmplifierEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeLegacyEffectInstance<CCaddowAmplifierEffect>(audioMaster);
}
