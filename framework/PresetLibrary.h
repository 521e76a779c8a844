// The preset folders behind an effect's bank: the product's folder as last
// located, its sub-folders (the sections of the fourth generation's preset
// menu) with the records each one filled, and the name a save gave the
// current program, which the next rescan follows to its new record.
#pragma once

#include <cstddef>
#include <vector>

#include "aeffect.h"

struct PresetSection {
  char name[32];
  VstInt32 first;  // the section's records are first .. end - 1
  VstInt32 end;
};

class PresetLibrary {
 public:
  static constexpr int kPathSize = 256;
  static constexpr int kNameSize = 32;
  static constexpr int kMaxFolders = 128;
  // The preset menu holds this many sections at most.
  static constexpr int kMaxSections = 127;

  PresetLibrary();

  // Writes "<documents>/Tarnwell/Plug-In Settings/<product>/" into folder(),
  // making the missing levels; false, with folder() as it was, when there
  // is none.
  bool locate(const char* product);
  const char* folder() const { return located; }
  // The separator folder() ends in.
  const char* separator() const;

  // The sub-folders of folder into folderName(0 ..); their number.
  VstInt32 listFolders(const char* folder);
  const char* folderName(int k) const { return folderNames[k]; }
  // The preset files (names holding ".prg") directly inside folder.
  static VstInt32 countFiles(const char* folder);

  void clearSections() { sections.clear(); }
  void addSection(const char* name, VstInt32 first, VstInt32 end);
  int sectionCount() const { return (int)sections.size(); }
  const PresetSection& section(int k) const { return sections[static_cast<std::size_t>(k)]; }

  // The name the next rescan looks for; empty for none.
  void setFollowName(const char* name);
  const char* followName() const { return follow; }
  void clearFollowName() { follow[0] = 0; }

 private:
  char located[kPathSize];
  char folderNames[kMaxFolders][kNameSize];
  std::vector<PresetSection> sections;
  char follow[kNameSize];
};
