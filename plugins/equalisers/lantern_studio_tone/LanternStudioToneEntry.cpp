#include "CLanternStudioToneEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CLanternStudioToneEffect>(audioMaster);
}
