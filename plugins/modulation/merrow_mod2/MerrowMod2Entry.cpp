/*
 * Hands the host callback to makeEffectInstance to build a CMerrowMod2Effect.
 */
#include "CMerrowMod2Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CMerrowMod2Effect>(audioMaster);
}
