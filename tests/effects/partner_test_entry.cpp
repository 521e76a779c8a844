// The partner test effect as a deliverable: the effect with its editor.
#include "partner_test_editor.h"
#include "partner_test_effect.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  PartnerTestEffect::editorFactory = &PartnerTestEditor::make;
  return makeEffectInstance<PartnerTestEffect>(audioMaster);
}
