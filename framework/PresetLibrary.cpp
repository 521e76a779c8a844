/*
 * Finds a product's preset folder and lists what lies in it, filling the fixed-size tables
 * declared in the header. locate() sets the path that folder() and separator() report, and
 * listFolders() fills the slots folderName() reads. Sections are kept apart from that listing, so
 * a caller clears and adds them itself.
 */
#include "PresetLibrary.h"

#include <cstring>
#include <string>

#include "FileSystem.h"
#include "TextBuffer.h"
#include "UserSettingsFolder.h"

PresetLibrary::PresetLibrary() {
  std::memset(located, 0, sizeof(located));
  std::memset(folderNames, 0, sizeof(folderNames));
  std::memset(follow, 0, sizeof(follow));
}

bool PresetLibrary::locate(const char* product) { return getUserSettingsFolder(product, located, sizeof(located)); }

const char* PresetLibrary::separator() const {
  // An empty path, as before the first locate(), gives "/".
  const size_t n = std::strlen(located);
  return n > 0 && located[n - 1] == '\\' ? "\\" : "/";
}

VstInt32 PresetLibrary::listFolders(const char* folder) {
  std::vector<DirectoryEntry> entries;
  if (!FileSystem::listFolder(folder, entries)) return 0;
  VstInt32 count = 0;
  for (const DirectoryEntry& entry : entries) {
    // count is also the next free slot, so stopping at kMaxFolders keeps the write below inside
    // folderNames.
    if (count >= kMaxFolders) break;
    // A name too long for its slot is skipped: cut, it would open another folder.
    if (!entry.isDirectory || entry.name.size() <= 2 || entry.name[0] == '.' || entry.name.size() >= kNameSize)
      continue;
    TextBuffer::copyCut(folderNames[count++], kNameSize, entry.name.c_str());
  }
  return count;
}

VstInt32 PresetLibrary::countFiles(const char* folder) {
  std::vector<DirectoryEntry> entries;
  if (!FileSystem::listFolder(folder, entries)) return 0;
  VstInt32 count = 0;
  for (const DirectoryEntry& entry : entries)
    if (entry.name.find(".prg") != std::string::npos) ++count;
  return count;
}

void PresetLibrary::addSection(const char* name, VstInt32 first, VstInt32 end) {
  PresetSection s;
  TextBuffer::copyCut(s.name, sizeof(s.name), name);
  s.first = first;
  s.end = end;
  sections.push_back(s);
}

// A null name clears the follow name.
void PresetLibrary::setFollowName(const char* name) { TextBuffer::copyCut(follow, sizeof(follow), name ? name : ""); }
