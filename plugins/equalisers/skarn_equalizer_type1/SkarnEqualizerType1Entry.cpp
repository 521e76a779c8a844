/*
 * Builds the Type 1 effect when the host wrapper asks for an instance.
 */
#include "CSkarnEqualizerType1Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnEqualizerType1Effect>(audioMaster);
}
