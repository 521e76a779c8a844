/*
 * Shows the framework's load and save errors. Each public method only picks a title and a text,
 * and showError displays them.
 */
#include "LegacyMessages.h"

#include "Dialogs.h"

const char* const LegacyMessages::kProgramFileTitle = "Error -1542";
const char* const LegacyMessages::kBankFileTitle = "Error -1543";
const char* const LegacyMessages::kChunkTitle = "Error -4588";
const char* const LegacyMessages::kSaveTitle = "Error -1544";
// Shared by programFileMismatch and chunkMismatch, whose boxes differ only in the title; changing
// it changes both.
const char* const LegacyMessages::kMismatchText =
    "Cannot load  the file: The selected file does not match the plug-in parameters. No change occurred.";
const char* const LegacyMessages::kBankMismatchText =
    "Cannot load the file: The selected file does not match the plug-in parameters. No change occurred.";
const char* const LegacyMessages::kFolderMissingText =
    "Cannot save the file: The selected folder does not exist. No change occurred.";
const char* const LegacyMessages::kWriteFailedText =
    "Cannot save the file: The file could not be written. No change occurred.";

namespace {

// The answer is dropped, since the box has a single button and the callers have nothing to decide.
void showError(const char* title, const char* text) { Dialogs::messageBox(title, text, kButtonsOk, kIconError); }

}  // namespace

void LegacyMessages::programFileMismatch() { showError(kProgramFileTitle, kMismatchText); }

void LegacyMessages::bankFileMismatch() { showError(kBankFileTitle, kBankMismatchText); }

void LegacyMessages::chunkMismatch() { showError(kChunkTitle, kMismatchText); }

void LegacyMessages::saveFailed(bool folderMissing) {
  // The title is the same for both causes, so only the text tells them apart.
  showError(kSaveTitle, folderMissing ? kFolderMissingText : kWriteFailedText);
}
