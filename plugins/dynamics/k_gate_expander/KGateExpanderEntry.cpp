/*
 * Creates the K-Gate Expander effect for a host callback through the shared makeEffectInstance
 * template.
 */
#include "CKGateExpanderEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CKGateExpanderEffect>(audioMaster);
}
