// The file dialog of the legacy editors: the kit's file selector, made on
// the stack for one dialog with the effect as its owner.
#pragma once

#include "CFileSelector.h"

class CSimpleFileSelector : public CFileSelector {
 public:
  static constexpr int kPathSize = 256;

  explicit CSimpleFileSelector(AudioEffectX* effect);

  // Describes one dialog: the file type named after the action ("Save
  // Program"), its Mac type the extension with its dot and the other types
  // without it; the request a save (or load) of that one type with an
  // empty title and no multiple paths.
  static void describe(VstFileSelect& fileSelect, VstFileType& fileType, const char* action, const char* extension,
                       bool save);

  // Stores initialPath and returnPath (kPathSize bytes) in fileSelect and
  // runs the dialog. True when returnPath holds the chosen full path; false
  // when the user cancelled or the dialog failed.
  bool selectFile(VstFileSelect* fileSelect, char* initialPath, char* returnPath);
};
