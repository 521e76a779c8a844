// The preset files of a partner product as its editor's menu lists them:
// every sub-folder of the product's preset folder
//   <documents>/Tarnwell/Plug-In Settings/<product>/<group>/
// is a group, and every file in a group whose name contains ".brelkprg" is
// a preset, named in the menu after the file less its extension. Presets
// are numbered across the groups in listing order.
//
// The tables have fixed capacities: listing stops at kMaxGroups groups and
// kMaxPresets presets, names are cut to kNameSize - 1 characters, and a
// group or file whose whole path does not fit kPathSize is left out (a cut
// path would name another file).
#pragma once

#include <cstddef>
#include <cstdint>

class TemplatePresetList {
 public:
  static constexpr int kMaxPresets = 999;
  static constexpr int kMaxGroups = 998;
  static constexpr int kNameSize = 64;
  static constexpr int kPathSize = 1024;
  // Room for a preset name typed into the dialog, terminator included.
  static constexpr int kTypedNameSize = 32;
  static const char kExtension[];  // ".brelkprg"

  enum class Listing {
    kListed,
    kNoDocuments,      // the system names no documents folder
    kNoProductFolder,  // the product folder cannot be listed
    kGroupUnreadable,  // a group could not be listed; the groups before it stay
  };

  // "<documents>/Tarnwell/Plug-In Settings/<product>", whole or false.
  static bool productFolder(const char* product, char* path, size_t size);
  // The file a preset of this (already cleaned) name is saved as, in the
  // product's "00-User Presets" group; whole or false.
  static bool userPresetPath(const char* product, const char* name, char* path, size_t size);
  // The name a typed (or program) name is saved under: false, with clean
  // emptied, for a name that would leave the group's folder (it holds a
  // path separator) or that no file can carry ("", ".", "..", only dots and
  // spaces, a device name). Otherwise what the main framework's cleaning
  // makes of it: wildcard, quoting, colon and control characters become
  // '_' and trailing dots and spaces go.
  static bool presetFileName(const char* typed, char* clean, size_t size);

  // The tables start zeroed: a list is made only with new, whose storage
  // comes from the system already zeroed, so the tables' megabyte costs
  // neither a fill nor memory until presets are listed into it.
  TemplatePresetList();
  static void* operator new(std::size_t size);
  static void operator delete(void* p) noexcept;

  // Lists the groups and their presets afresh.
  Listing rebuild(const char* product);
  // The global index of entry position of group, or -1 when there is none.
  int indexAt(int group, long position) const;
  // The first global index of group.
  int firstIndexOf(int group) const { return group > 0 && group <= groupCount ? folderFirstIndex[group - 1] : 0; }

  int32_t presetCount = 0;
  int groupCount = 0;
  char presetNames[kMaxPresets][kNameSize];
  char presetPaths[kMaxPresets][kPathSize];
  char folderNames[kMaxGroups + 1][kNameSize];
  // For group b, the number of presets listed up to and including it.
  int32_t folderFirstIndex[kMaxGroups + 1];

 private:
  bool listGroup(const char* groupPath);
};
