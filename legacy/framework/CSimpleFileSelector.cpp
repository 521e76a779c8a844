/*
 * Fills a VST file-selector request for a single file type and runs the dialog on it. describe
 * clears both structures, so it has to come before selectFile, which adds the path buffers and
 * turns the dialog's result into a yes or no.
 */
#include "CSimpleFileSelector.h"

#include <cstring>

#include "TextBuffer.h"

CSimpleFileSelector::CSimpleFileSelector(AudioEffectX* effect) : CFileSelector(effect) {}

void CSimpleFileSelector::describe(VstFileSelect& fileSelect, VstFileType& fileType, const char* action,
                                   const char* extension, bool save) {
  std::memset(&fileType, 0, sizeof fileType);
  TextBuffer::copyCut(fileType.name, sizeof fileType.name, action);
  fileType.macType[0] = '.';
  TextBuffer::copyCut(fileType.macType + 1, sizeof fileType.macType - 1, extension);
  TextBuffer::copyCut(fileType.dosType, sizeof fileType.dosType, extension);
  TextBuffer::copyCut(fileType.unixType, sizeof fileType.unixType, extension);
  TextBuffer::copyCut(fileType.mimeType1, sizeof fileType.mimeType1, extension);
  TextBuffer::copyCut(fileType.mimeType2, sizeof fileType.mimeType2, extension);

  std::memset(&fileSelect, 0, sizeof fileSelect);
  fileSelect.command = save ? kVstFileSave : kVstFileLoad;
  fileSelect.type = kVstFileType;
  fileSelect.nbFileTypes = 1;
  // Only the address is stored, so the caller's fileType has to stay alive until the dialog has
  // run.
  fileSelect.fileTypes = &fileType;
}

bool CSimpleFileSelector::selectFile(VstFileSelect* fileSelect, char* initialPath, char* returnPath) {
  if (!fileSelect || !returnPath) return false;
  fileSelect->initialPath = initialPath;
  fileSelect->returnPath = returnPath;
  fileSelect->sizeReturnPath = kPathSize;
  // A result of 1 with an empty path still counts as no choice, so callers never get true with
  // nothing to open.
  return run(fileSelect) == 1 && returnPath[0] != 0;
}
