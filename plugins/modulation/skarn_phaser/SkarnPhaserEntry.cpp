/*
 * Builds the phaser effect for the host through the shared makeEffectInstance template.
 */
#include "CSkarnPhaserEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnPhaserEffect>(audioMaster);
}
