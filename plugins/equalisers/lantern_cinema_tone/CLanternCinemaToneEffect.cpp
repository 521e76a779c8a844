#include "CLanternCinemaToneEffect.h"

#include "CLanternCinemaToneEditor.h"

const LanternToneIdentity CLanternCinemaToneEffect::kIdentity = {
    "Lantern Cinema Tone",
    CCONST('N', 'c', 'i', '9'),
    {"80 Hz", "200 Hz", "500 Hz", "1250 Hz", "3200 Hz", "8000 Hz", "16000 Hz"},
    CBandEQ::Build::kCinema,
    0,
};

CLanternCinemaToneEffect::CLanternCinemaToneEffect(audioMasterCallback audioMaster)
    : CLanternToneEffect(audioMaster, kIdentity) {
  completeConstruction();
}

AEffEditor* CLanternCinemaToneEffect::createEditor() { return new CLanternCinemaToneEditor(this); }
