#include "framework_gen1.h"

AudioEffect* createEffectInstance(audioMasterCallback master) { return new FrameworkGen1Effect(master); }
