/*
 * Builds the Type 3 effect when the host wrapper asks for an instance.
 */
#include "CSkarnEqualizerType3Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnEqualizerType3Effect>(audioMaster);
}
