/*
 * Creates the console strip effect when the host asks for a plug-in.
 */
#include "CSkarnConsoleStripEffect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return makeEffectInstance<CSkarnConsoleStripEffect>(audioMaster);
}
