// What the effect base asks of its plug-in's editor. An editor that wants
// these notifications derives from this besides its kit base; the effect
// finds it through its editor pointer. An effect without an editor, or with
// one that does not derive from this, is simply not notified.
#pragma once

#include "aeffect.h"

class EditorLink {
 public:
  virtual ~EditorLink() = default;
  // A parameter's normalised value after the effect stored it.
  virtual void parameterChanged(VstInt32 index, float value) = 0;
  virtual bool editorIsOpen() = 0;
  // The current program's name changed.
  virtual void showProgramName() = 0;
  // A preset read from a preset sub-folder, for that folder's menu section.
  virtual void addPresetToSection(VstInt32 section, const char* name) = 0;
};
