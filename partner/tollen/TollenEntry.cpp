/*
 * Supplies the factory function that creates the TOLLEN effect for the host.
 */
#include "CBrelk_Tollen_Effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CBrelk_Tollen_Effect>(audioMaster);
}
