// An effect library whose instance cannot be created: the entry must give the
// host null, as when the effect's allocation fails.
#include "AudioEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback master) { return nullptr; }
