/*
 * Creates the plug-in instance for the host through the shared factory template.
 */
#include "CSkarnTempoDelayEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnTempoDelayEffect>(audioMaster);
}
