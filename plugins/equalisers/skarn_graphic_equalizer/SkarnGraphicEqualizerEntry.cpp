/*
 * Creates the graphic equaliser effect for the host through makeEffectInstance.
 */
#include "CSkarnGraphicEqualizerEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnGraphicEqualizerEffect>(audioMaster);
}
