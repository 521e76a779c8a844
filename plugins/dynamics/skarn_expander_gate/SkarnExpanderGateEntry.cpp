#include "CSkarnExpanderGateEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new CSkarnExpanderGateEffect(audioMaster); }
