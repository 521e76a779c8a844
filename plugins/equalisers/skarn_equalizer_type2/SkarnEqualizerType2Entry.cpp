/*
 * Builds the Type 2 effect when the host wrapper asks for an instance.
 */
#include "CSkarnEqualizerType2Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnEqualizerType2Effect>(audioMaster);
}
