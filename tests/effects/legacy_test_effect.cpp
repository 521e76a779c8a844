/*
 * Gives the host a LegacyTestEffect. The editor header is included rather than the effect's
 * because it holds the inline body of LegacyTestEffect::createEditor.
 */
#include "legacy_test_editor.h"

AudioEffect* createEffectInstance(audioMasterCallback master) {
  return makeLegacyEffectInstance<LegacyTestEffect>(master);
}
