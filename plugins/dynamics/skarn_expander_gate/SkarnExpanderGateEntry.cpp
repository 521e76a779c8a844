/*
 * Provides the factory function that creates the expander gate effect for a host.
 */
#include "CSkarnExpanderGateEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return makeEffectInstance<CSkarnExpanderGateEffect>(audioMaster); }
