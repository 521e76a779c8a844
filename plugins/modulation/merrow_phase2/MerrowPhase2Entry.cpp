/*
 * Creates the effect through makeEffectInstance, passing the host callback on.
 */
#include "CMerrowPhase2Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CMerrowPhase2Effect>(audioMaster);
}
