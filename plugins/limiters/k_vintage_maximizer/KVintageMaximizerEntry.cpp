/*
 * Hands the host a new CKVintageMaximizerEffect built on its callback.
 */
#include "CKVintageMaximizerEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CKVintageMaximizerEffect>(audioMaster);
}
