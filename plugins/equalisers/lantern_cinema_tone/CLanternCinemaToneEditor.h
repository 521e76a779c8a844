// The editor of Lantern Cinema Tone: the shared tone-shaper layout over this
// product's pictures.
#pragma once

#include "CLanternToneEditor.h"

class CLanternCinemaToneEffect;

class CLanternCinemaToneEditor : public CLanternToneEditor {
 public:
  explicit CLanternCinemaToneEditor(CLanternCinemaToneEffect* effect);
};
