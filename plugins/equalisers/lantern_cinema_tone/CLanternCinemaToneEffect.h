// The effect of Lantern Cinema Tone: the shared tone shaper with the cinema
// centres and its own identity.
#pragma once

#include "CLanternToneEffect.h"

class CLanternCinemaToneEffect : public CLanternToneEffect {
 public:
  explicit CLanternCinemaToneEffect(audioMasterCallback audioMaster);

  static const LanternToneIdentity kIdentity;

 protected:
  AEffEditor* createEditor() override;
};
