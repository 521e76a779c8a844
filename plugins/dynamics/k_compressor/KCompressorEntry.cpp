/*
 * Hands the host a CKCompressorEffect, built through the makeEffectInstance template.
 */
#include "CKCompressorEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CKCompressorEffect>(audioMaster);
}
