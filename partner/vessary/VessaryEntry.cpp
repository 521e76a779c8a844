// VESSARY as a deliverable: the effect with its editor.
#include "CBrelk_Vessary_Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CBrelk_Vessary_Effect>(audioMaster);
}
