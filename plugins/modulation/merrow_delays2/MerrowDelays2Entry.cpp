/*
 * Hands the host callback to makeEffectInstance to build a CMerrowDelays2Effect.
 */
#include "CMerrowDelays2Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CMerrowDelays2Effect>(audioMaster);
}
