/*
 * Builds the effect object around the callback the host passes in.
 */
#include "CKTapeWarmerEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CKTapeWarmerEffect>(audioMaster);
}
