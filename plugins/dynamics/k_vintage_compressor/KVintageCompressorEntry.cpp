/*
 * Creates the three-band compressor effect on the host's callback.
 */
#include "CKVintageCompressorEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CKVintageCompressorEffect>(audioMaster);
}
