#include "CSkarnDeEsserEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new CSkarnDeEsserEffect(audioMaster); }
