/*
 * Gives the host a new K-Sepia effect tied to its callback.
 */
#include "CKSepiaEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CKSepiaEffect>(audioMaster);
}
