/*
 * Finds a product's preset files on disk and numbers them across their groups, and builds the
 * paths that saving uses. rebuild empties the counts, resolves the product folder and hands each
 * accepted sub-folder to listGroup, which appends its presets to the shared tables. After each
 * group it records the running preset total, from which indexAt turns a group and position into a
 * global index. Paths are built in local buffers, and one that does not fit is given up.
 */
#include "TemplatePresetList.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "FileSystem.h"
#include "PresetName.h"
#include "SystemFolders.h"
#include "TextBuffer.h"
#include "UserSettingsFolder.h"

const char TemplatePresetList::kExtension[] = ".brelkprg";

namespace {

// On false, path may still hold the parts that fitted, so callers must drop it.
bool join(char* path, size_t size, std::initializer_list<const char*> parts) {
  path[0] = 0;
  bool first = true;
  for (const char* part : parts) {
    if (!first && !TextBuffer::appendWhole(path, size, "/")) return false;
    if (!TextBuffer::appendWhole(path, size, part)) return false;
    first = false;
  }
  return true;
}

// The file name less its extension (the text after its last dot).
std::string menuName(const std::string& file) {
  const size_t dot = file.rfind('.');
  // A name whose only dot comes first stays whole; cutting there would leave an empty menu entry.
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

// Leaves the tables as operator new hands them over, zeroed.
TemplatePresetList::TemplatePresetList() {}

void* TemplatePresetList::operator new(std::size_t size) {
  void* p = std::calloc(1, size);
  if (!p) throw std::bad_alloc();
  return p;
}

// The storage came from calloc, so it has to go back through free.
void TemplatePresetList::operator delete(void* p) noexcept { std::free(p); }

bool TemplatePresetList::productFolder(const char* product, char* path, size_t size) {
  if (!product || !path || size == 0) return false;
  char documents[kPathSize];
  if (!SystemFolders::getDocumentsFolder(documents, sizeof documents)) return false;
  char built[kPathSize];
  if (!join(built, sizeof built, {documents, "Tarnwell", "Plug-In Settings", product})) return false;
  return TextBuffer::copyWhole(path, size, built);
}

bool TemplatePresetList::userPresetPath(const char* product, const char* name, char* path, size_t size) {
  char folder[kPathSize];
  if (!name || !productFolder(product, folder, sizeof folder)) return false;
  char built[kPathSize];
  if (!join(built, sizeof built, {folder, kUserPresetsFolder, name}) || !TextBuffer::appendWhole(built, sizeof built, kExtension))
    return false;
  return TextBuffer::copyWhole(path, size, built);
}

bool TemplatePresetList::presetFileName(const char* typed, char* clean, size_t size) {
  if (!clean || size == 0) return false;
  clean[0] = 0;
  if (!typed || std::strpbrk(typed, "/\\")) return false;
  return PresetName::clean(typed, clean, size);
}

int TemplatePresetList::indexAt(int group, long position) const {
  if (group < 0 || group >= groupCount || position < 0) return -1;
  const long index = firstIndexOf(group) + position;
  // folderFirstIndex[group] is the group's end. With groups of 3 and 2 presets the table holds 3
  // and 5: group 1, position 1 gives 3 + 1 = 4, while position 2 gives 5 and so -1.
  return index < folderFirstIndex[group] ? (int)index : -1;
}

bool TemplatePresetList::listGroup(const char* groupPath) {
  std::vector<DirectoryEntry> entries;
  if (!FileSystem::listFolder(groupPath, entries)) return false;
  for (const DirectoryEntry& e : entries) {
    // Once the table is full, later groups are still recorded but stay empty, so indexAt answers
    // -1 for them.
    if (presetCount >= kMaxPresets) break;
    if (e.isDirectory || e.name.find(kExtension) == std::string::npos) continue;
    char path[kPathSize];
    if (!join(path, sizeof path, {groupPath, e.name.c_str()})) continue;
    std::memcpy(presetPaths[presetCount], path, sizeof path);
    TextBuffer::copyCut(presetNames[presetCount], kNameSize, menuName(e.name).c_str());
    ++presetCount;
  }
  return true;
}

TemplatePresetList::Listing TemplatePresetList::rebuild(const char* product) {
  presetCount = 0;
  groupCount = 0;
  char folder[kPathSize];
  if (!productFolder(product, folder, sizeof folder)) return Listing::kNoDocuments;
  std::vector<DirectoryEntry> entries;
  if (!FileSystem::listFolder(folder, entries)) return Listing::kNoProductFolder;
  for (const DirectoryEntry& e : entries) {
    if (groupCount >= kMaxGroups) break;
    // Plain files, names starting with a dot and names of one or two characters are not groups.
    if (!e.isDirectory || e.name.empty() || e.name[0] == '.' || e.name.size() <= 2) continue;
    char groupPath[kPathSize];
    if (!join(groupPath, sizeof groupPath, {folder, e.name.c_str()})) continue;
    const int32_t before = presetCount;
    if (!listGroup(groupPath)) {
      presetCount = before;
      return Listing::kGroupUnreadable;
    }
    TextBuffer::copyCut(folderNames[groupCount], kNameSize, e.name.c_str());
    // Stored after listGroup has run, so it counts this group's presets too.
    folderFirstIndex[groupCount] = presetCount;
    ++groupCount;
  }
  return Listing::kListed;
}
