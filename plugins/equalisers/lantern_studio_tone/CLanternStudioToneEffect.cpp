#include "CLanternStudioToneEffect.h"

#include "CLanternStudioToneEditor.h"

const LanternToneIdentity CLanternStudioToneEffect::kIdentity = {
    "Lantern Studio Tone",
    CCONST('N', 's', 't', '9'),
    {"50 Hz", "130 Hz", "320 Hz", "800 Hz", "2000 Hz", "5000 Hz", "12500 Hz"},
    CBandEQ::Build::kStudio,
    1,
};

CLanternStudioToneEffect::CLanternStudioToneEffect(audioMasterCallback audioMaster)
    : CLanternToneEffect(audioMaster, kIdentity) {
  completeConstruction();
}

AEffEditor* CLanternStudioToneEffect::createEditor() { return new CLanternStudioToneEditor(this); }
