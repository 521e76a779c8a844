/*
 * Builds the tank delay effect for the host through the shared makeEffectInstance template.
 */
#include "CSkarnTankDelayEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnTankDelayEffect>(audioMaster);
}
