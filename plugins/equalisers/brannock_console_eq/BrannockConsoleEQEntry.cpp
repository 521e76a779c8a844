/*
 * Provides the factory function that creates the console equaliser effect for a host.
 */
#include "CBrannockConsoleEQEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CBrannockConsoleEQEffect>(audioMaster);
}
