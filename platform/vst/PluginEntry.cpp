// The entry a VST 2.4 host looks up: VSTPluginMain, and the older name main.
#include "AudioEffect.h"

#if defined(_WIN32)
#define TARNWELL_EXPORT extern "C" __declspec(dllexport)
#else
#define TARNWELL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// A C++ function cannot be called main, so the exported symbol gets its name
// from an assembler label. The i386 Windows linker would look the label up
// with one more underscore, so there the module definition file exports it.
#if defined(_WIN32) && !defined(_WIN64)
#define TARNWELL_MAIN_SYMBOL "_main"
#define TARNWELL_MAIN_EXPORT extern "C"
#else
#define TARNWELL_MAIN_SYMBOL "main"
#define TARNWELL_MAIN_EXPORT TARNWELL_EXPORT
#endif

TARNWELL_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster) {
  if (!audioMaster || !audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0)) return nullptr;
  AudioEffect* effect = createEffectInstance(audioMaster);
  return effect ? effect->getAeffect() : nullptr;
}

TARNWELL_MAIN_EXPORT AEffect* tarnwellMainEntry(audioMasterCallback audioMaster) __asm__(TARNWELL_MAIN_SYMBOL);
AEffect* tarnwellMainEntry(audioMasterCallback audioMaster) { return VSTPluginMain(audioMaster); }
