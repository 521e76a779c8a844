/*
 * Supplies the framework's creation function, which builds this plug-in's effect through
 * makeEffectInstance.
 */
#include "CSkarnLimiterEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return makeEffectInstance<CSkarnLimiterEffect>(audioMaster); }
