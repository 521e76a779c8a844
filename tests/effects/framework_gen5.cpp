#include "framework_gen5.h"

AudioEffect* createEffectInstance(audioMasterCallback master) { return new FrameworkGen5Effect(master); }
