/*
 * Hands the host a CSkarnTubeDriveEffect, built through the makeEffectInstance template.
 */
#include "CSkarnTubeDriveEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnTubeDriveEffect>(audioMaster);
}
