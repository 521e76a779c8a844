#include "CKGraphicEQEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CKGraphicEQEffect>(audioMaster);
}
