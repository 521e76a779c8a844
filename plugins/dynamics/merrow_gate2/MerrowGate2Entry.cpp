/*
 * Builds the plug-in's effect object around the host's audioMaster callback.
 */
#include "CMerrowGate2Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CMerrowGate2Effect>(audioMaster);
}
