// Lets a test give the framework test effects an editor; the deliverables
// leave it empty and have none.
#pragma once

class AEffEditor;
class AudioEffect;

struct FrameworkTestEditorHook {
  static inline AEffEditor* (*factory)(AudioEffect* effect) = nullptr;
};
