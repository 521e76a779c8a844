// The older kit's file dialog: runs the open or save dialog a VstFileSelect
// describes and hands back the chosen path in the record's return buffer.
// On Windows it is the system's open or save dialog; elsewhere the OS
// layer's dialogs, which a host or a test answers through its responder.
// Only the first file type of the record filters the dialog; several files
// at once and folder choices are not offered.
#pragma once

#include "VstFileSelect.h"

class AudioEffectX;

class CFileSelector {
 public:
  explicit CFileSelector(AudioEffectX* effect);
  virtual ~CFileSelector();

  // 1 when a file was chosen: its full path is in returnPath (the record's
  // buffer of sizeReturnPath bytes) and nbReturnPath is 1. 0 when the user
  // cancelled, the record asks for what is not offered or has no return
  // buffer, or the path does not fit whole; returnPath is then left empty.
  long run(VstFileSelect* vstFileSelect);

 protected:
  AudioEffectX* effect;
  VstFileSelect* vstFileSelect = nullptr;
};
