// Every deliverable of the bundle, a row each: what a host sees of it and the
// editor gestures that reach it. The checks every plug-in must pass run over
// these rows (tests/bundle/deliverable_*_test.cpp); adding a deliverable adds
// a row here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace deliverables {

// A click on a control and the change the host is told of.
struct Click {
  int x = -1, y = -1;  // -1: none listed
  int index = -1;
  const char* change = "";  // after "parameter <index> "
};

// A drag on a control, "x,y:dx,dy", and the parameter it moves.
struct Drag {
  const char* gesture = nullptr;  // null: none listed
  int index = -1;
};

// The editor's preset menus, as "tag:item" for the host's --menu, and where
// a saved preset lands below the product's settings folder.
struct PresetMenus {
  const char* save = nullptr;  // "Save New Preset As..."; null: no preset menu
  const char* load = nullptr;  // the saved preset in the next session's list
  const char* folder = "";     // "" or "00-User Presets/"
  const char* extension = ".prg";
};

struct Row {
  const char* file;     // in the bundle, without the extension
  const char* product;  // the name a host shows
  const char* uniqueId;
  int aaxGroup;
  uint32_t aaxCategory;
  size_t recordSize;  // chunk bytes; 0 when the plug-in hands its host no chunk
  Click click;
  Drag drag;
  PresetMenus menus;
  // Where settings move once a block (an LFO's sweep), the settings that hold
  // them still, "index=value ..."; the split test runs at these alone.
  const char* stillSettings = nullptr;
};

const std::vector<Row>& rows();

// gtest prints and names a case by its file.
inline void PrintTo(const Row& r, std::ostream* os) { *os << r.file; }
std::string testName(const Row& r);

// The deliverable's path in the bundle.
std::string libraryPath(const Row& r);

// Index and normalised value of the settings that engage every stage of a
// deliverable (the bench's settings list); empty when it lists none.
std::vector<std::pair<int, float>> engagedSettings(const Row& r);
// The row's still settings, parsed.
std::vector<std::pair<int, float>> stillSettings(const Row& r);

// Native plug-in type identifiers of an AAX group, mono to mono, mono to
// stereo and stereo to stereo ("" for a form the group does not have), and
// the AudioSuite identifiers of the same forms.
const char* aaxNative(int group, int form);
const char* aaxAudioSuite(int form);

}  // namespace deliverables
