/*
 * Provides the factory function that creates the de-esser effect for a host.
 */
#include "CSkarnDeEsserEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return makeEffectInstance<CSkarnDeEsserEffect>(audioMaster); }
