#include "CSkarnLimiterEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new CSkarnLimiterEffect(audioMaster); }
