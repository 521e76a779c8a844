/*
 * Builds the plug-in's effect object around the host's audioMaster callback.
 */
#include "CSkarnCompressorType1Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnCompressorType1Effect>(audioMaster);
}
