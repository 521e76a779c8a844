// FERRIN as a deliverable.
#include "CBrelk_Ferrin_Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CBrelk_Ferrin_Effect>(audioMaster);
}
