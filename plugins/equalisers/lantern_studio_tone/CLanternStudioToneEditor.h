// The editor of Lantern Studio Tone: the shared tone-shaper layout over this
// product's pictures.
#pragma once

#include "CLanternToneEditor.h"

class CLanternStudioToneEffect;

class CLanternStudioToneEditor : public CLanternToneEditor {
 public:
  explicit CLanternStudioToneEditor(CLanternStudioToneEffect* effect);
};
