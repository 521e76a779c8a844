/*
 * Creates the Type 4 effect for the host through makeEffectInstance.
 */
#include "CSkarnEqualizerType4Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnEqualizerType4Effect>(audioMaster);
}
