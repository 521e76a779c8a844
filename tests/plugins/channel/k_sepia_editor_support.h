// Opening the K-Sepia and K-Tape Warmer editors in process on a headless
// window with plain pictures of the sizes the skins give, and a host that
// records the automation it hears.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "BmpCodec.h"
#include "CParamDisplay.h"
#include "EditorWindow.h"
#include "PngIO.h"
#include "ResourceTable.h"

namespace ksepia_test {

struct Picture {
  long id;  // -1: the named PNG
  int width, height;
};

// Encodes a plain grey image for each entry and makes these the whole contents of the resource
// table. pngName is given to entries with a negative id.
inline void installPictures(const std::vector<Picture>& pictures, const char* pngName = nullptr) {
  // Static because the table entries hold raw pointers into these buffers, which must outlive the
  // call. The next call replaces them, so one set of pictures is usable at a time.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures) {
    const CSurface surface(p.width, p.height, CPixel{70, 70, 70, 255});
    if (p.id < 0) {
      std::vector<uint8_t> png;
      PngIO::encode(surface, png);
      bytes.push_back(png);
    } else {
      bytes.push_back(BmpCodec::encode(surface));
    }
  }
  // Pointers are taken in a second pass, once bytes has stopped growing.
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, pictures[i].id < 0 ? pngName : nullptr, bytes[i].data(),
                                    bytes[i].size()});
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// One log for the whole process, shared by successive editors, which is why Opened empties it.
inline std::vector<std::pair<VstInt32, float>>& automated() {
  static std::vector<std::pair<VstInt32, float>> heard;
  return heard;
}

// Begin (+1) and end (-1) of editing, with the parameter index.
inline std::vector<std::pair<int, VstInt32>>& edits() {
  static std::vector<std::pair<int, VstInt32>> heard;
  return heard;
}

inline VstIntPtr VSTCALLBACK recordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
  if (opcode == audioMasterAutomate) automated().emplace_back(index, opt);
  if (opcode == audioMasterBeginEdit) edits().emplace_back(1, index);
  if (opcode == audioMasterEndEdit) edits().emplace_back(-1, index);
  // Announces VST 2.4; opcodes not handled here get 0.
  if (opcode == audioMasterVersion) return 2400;
  return 0;
}

template <class Effect, class Editor>
struct Opened {
  Opened(const std::vector<Picture>& pictures, const char* pngName = nullptr) {
    installPictures(pictures, pngName);
    effect.reset(new Effect(recordingHost));
    editor = static_cast<Editor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    EXPECT_TRUE(editor->open(&window));
    // Emptied after opening, so a test sees just the calls it causes itself.
    automated().clear();
    edits().clear();
  }
  ~Opened() {
    // A test may already have closed the editor; the window is withdrawn after the editor has let
    // go of it.
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  std::unique_ptr<Effect> effect;
  // Borrowed from effect, so it is not deleted here.
  Editor* editor = nullptr;
  EditorWindow window;
};

inline std::string shown(CParamDisplay* text) {
  char s[256] = {0};
  text->getDisplayString(s);
  return s;
}

inline bool sameRect(const CRect& a, const CRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace ksepia_test
