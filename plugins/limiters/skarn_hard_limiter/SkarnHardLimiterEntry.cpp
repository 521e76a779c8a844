#include "CSkarnHardLimiterEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new CSkarnHardLimiterEffect(audioMaster); }
