/*
 * Supplies the function that creates the Warmth effect object for a host callback.
 */
#include "CPollardWarmthEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CPollardWarmthEffect>(audioMaster);
}
