/*
 * Wraps creation of the effect and the dispatcher calls that need a text buffer or a look at the
 * C++ object behind the record.
 */
#include "EffectCalls.h"

#include <cstring>

#include "AEffEditor.h"
#include "AudioEffect.h"

AEffect* createVstEffect(audioMasterCallback hostCallback) {
  AudioEffect* made = createEffectInstance(hostCallback);
  return made ? made->getAeffect() : nullptr;
}

VstIntPtr effectCanDo(AEffect* effect, const char* capability) {
  char text[64];
  std::strncpy(text, capability, sizeof(text) - 1);
  // strncpy writes no ending zero when the name fills the 63 characters it may copy.
  text[sizeof(text) - 1] = 0;
  return dispatchEffect(effect, effCanDo, 0, 0, text);
}

bool effectHasEditor(AEffect* effect) {
  return effect->object && static_cast<AudioEffect*>(effect->object)->getEditor() != nullptr;
}

EffectString::EffectString(AEffect* effect, VstInt32 opcode, VstInt32 index) {
  // An opcode the effect does not answer leaves the text empty instead of undefined.
  std::memset(text, 0, sizeof(text));
  dispatchEffect(effect, opcode, index, 0, text);
  text[sizeof(text) - 1] = 0;
}
