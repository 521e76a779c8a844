/*
 * Supplies the function that creates this plug-in's effect object for a host callback.
 */
#include "CPollardMultibandEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CPollardMultibandEffect>(audioMaster);
}
