/*
 * Supplies the function that creates the hard limiter effect for a host callback.
 */
#include "CSkarnHardLimiterEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return makeEffectInstance<CSkarnHardLimiterEffect>(audioMaster); }
