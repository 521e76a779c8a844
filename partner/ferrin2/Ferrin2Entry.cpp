// FERRIN II as a deliverable: the effect with its editor.
#include "CBrelk_Ferrin2_Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CBrelk_Ferrin2_Effect>(audioMaster);
}
