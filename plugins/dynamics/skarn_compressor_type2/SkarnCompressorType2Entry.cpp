#include "CSkarnCompressorType2Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return new CSkarnCompressorType2Effect(audioMaster);
}
