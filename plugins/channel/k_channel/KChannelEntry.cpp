/*
 * Supplies the VST factory function, which builds a CKChannelEffect through makeEffectInstance.
 */
#include "CKChannelEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CKChannelEffect>(audioMaster);
}
