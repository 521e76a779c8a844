/*
 * Builds the plug-in's effect object around the host's audioMaster callback.
 */
#include "CSkarnCompressorType2Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnCompressorType2Effect>(audioMaster);
}
