/*
 * Creates the K-Maximizer effect for the host callback it receives.
 */
#include "CKMaximizerEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CKMaximizerEffect>(audioMaster);
}
