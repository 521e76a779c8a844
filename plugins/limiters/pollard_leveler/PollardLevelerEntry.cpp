/*
 * Hands the host a new CPollardLevelerEffect built on its callback.
 */
#include "CPollardLevelerEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CPollardLevelerEffect>(audioMaster);
}
