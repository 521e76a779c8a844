#include "CLanternCinemaToneEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CLanternCinemaToneEffect>(audioMaster);
}
