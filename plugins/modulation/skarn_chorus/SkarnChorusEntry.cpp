/*
 * Gives the host its Skarn Chorus instance through the framework's factory helper.
 */
#include "CSkarnChorusEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnChorusEffect>(audioMaster);
}
