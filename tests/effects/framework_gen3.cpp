#include "framework_gen3.h"

AudioEffect* createEffectInstance(audioMasterCallback master) { return new FrameworkGen3Effect(master); }
