// The effect of Lantern Studio Tone: the shared tone shaper with the studio
// centres and its own identity.
#pragma once

#include "CLanternToneEffect.h"

class CLanternStudioToneEffect : public CLanternToneEffect {
 public:
  explicit CLanternStudioToneEffect(audioMasterCallback audioMaster);

  static const LanternToneIdentity kIdentity;

 protected:
  AEffEditor* createEditor() override;
};
