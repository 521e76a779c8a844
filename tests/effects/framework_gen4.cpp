#include "framework_gen4.h"

AudioEffect* createEffectInstance(audioMasterCallback master) { return new FrameworkGen4Effect(master); }
