// The legacy framework's error boxes: the error icon, one OK button, the
// title an error number.
#pragma once

class LegacyMessages {
 public:
  // A program file that is not exactly one record ("Error -1542").
  static void programFileMismatch();
  // A bank file that is not exactly M records ("Error -1543").
  static void bankFileMismatch();
  // A host chunk larger than one record ("Error -4588").
  static void chunkMismatch();
  // A program or bank file that could not be saved ("Error -1544"): the
  // folder chosen for it does not exist, or the file could not be written.
  static void saveFailed(bool folderMissing);

  static const char* const kProgramFileTitle;
  static const char* const kBankFileTitle;
  static const char* const kChunkTitle;
  static const char* const kSaveTitle;
  static const char* const kMismatchText;      // "Cannot load  the file: ..." (two blanks)
  static const char* const kBankMismatchText;  // "Cannot load the file: ..." (one blank)
  static const char* const kFolderMissingText;
  static const char* const kWriteFailedText;
};
