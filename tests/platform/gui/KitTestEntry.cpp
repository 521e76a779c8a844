// Entry of the test effect deliverable that carries the kit's test editor.
#include "KitTestEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback master) { return new KitTestEffect(master); }
