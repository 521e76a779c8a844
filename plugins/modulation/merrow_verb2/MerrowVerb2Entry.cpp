/*
 * Creates the plug-in instance for the host by way of makeEffectInstance.
 */
#include "CMerrowVerb2Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CMerrowVerb2Effect>(audioMaster);
}
