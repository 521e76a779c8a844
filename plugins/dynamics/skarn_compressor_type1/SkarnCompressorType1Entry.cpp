#include "CSkarnCompressorType1Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return new CSkarnCompressorType1Effect(audioMaster);
}
