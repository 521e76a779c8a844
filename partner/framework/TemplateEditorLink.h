// What a partner effect tells its editor and asks of it. The product's
// editor derives from this (CTemplateEditor does); an effect without one, or
// with an editor that does not, simply has nobody to tell.
#pragma once

#include "aeffect.h"

class TemplateEditorLink {
 public:
  virtual ~TemplateEditorLink() = default;
  // A parameter's normalised value after the effect stored it; any thread.
  virtual void parameterChanged(VstInt32 index, float value) = 0;
  // The effect's program name changed; any thread.
  virtual void programNameChanged(const char* name) = 0;
  // The preset the editor's menu last loaded, which the chunk carries.
  virtual VstInt32 getCurrentPresetIndex() const = 0;
  virtual void setCurrentPresetIndex(VstInt32 index) = 0;
};
