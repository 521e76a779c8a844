/*
 * Creates the Merrow Compressor 2 effect on the host's callback.
 */
#include "CMerrowCompressor2Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CMerrowCompressor2Effect>(audioMaster);
}
