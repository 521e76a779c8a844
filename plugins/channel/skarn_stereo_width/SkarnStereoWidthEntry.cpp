/*
 * Creates the stereo width effect when the host asks for a plug-in.
 */
#include "CSkarnStereoWidthEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnStereoWidthEffect>(audioMaster);
}
