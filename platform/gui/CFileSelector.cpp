/*
 * Checks a VstFileSelect record, turns its fixed-size fields into strings and has
 * Dialogs::chooseFile write the chosen path straight into the record's return buffer. The result
 * count is set only after the dialog reports success.
 */
#include "CFileSelector.h"

#include <cstring>
#include <string>

#include "Dialogs.h"

namespace {

// A record's text field, which need not be terminated inside its bytes.
std::string fieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

CFileSelector::CFileSelector(AudioEffectX* effect) : effect(effect) {}

CFileSelector::~CFileSelector() = default;

long CFileSelector::run(VstFileSelect* select) {
  vstFileSelect = select;
  // The return path is emptied before the type and command are checked, so a refused request also
  // leaves an empty string. A record without a usable buffer is not written to.
  if (!select || !select->returnPath || select->sizeReturnPath <= 0) return 0;
  select->returnPath[0] = 0;
  select->nbReturnPath = 0;
  if (select->type != kVstFileType || (select->command != kVstFileLoad && select->command != kVstFileSave))
    return 0;

  std::string filterName, extension;
  if (select->nbFileTypes > 0 && select->fileTypes) {
    const VstFileType& type = select->fileTypes[0];
    filterName = fieldText(type.name, sizeof type.name);
#if defined(_WIN32)
    extension = fieldText(type.dosType, sizeof type.dosType);
#else
    extension = fieldText(type.unixType, sizeof type.unixType);
#endif
    if (extension.empty()) extension = fieldText(type.dosType, sizeof type.dosType);
  }
  const std::string title = fieldText(select->title, sizeof select->title);

  // FileChoice holds bare pointers into the strings above, which must stay alive and unchanged
  // until chooseFile returns.
  FileChoice choice;
  choice.save = select->command == kVstFileSave;
  choice.title = title.c_str();
  choice.filterName = filterName.c_str();
  choice.extension = extension.c_str();
  choice.initialPath = select->initialPath ? select->initialPath : "";
  if (!Dialogs::chooseFile(choice, select->returnPath, (size_t)select->sizeReturnPath)) return 0;
  select->nbReturnPath = 1;
  return 1;
}
