// What the partner framework tests share: the test editor's pictures
// installed as named PNG resources, a user who answers the dialogs and
// message boxes from a script and keeps what they said, program blocks
// written byte by byte, and the test effect with its editor open on a
// headless window over a documents folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CFrame.h"
#include "COptionMenu.h"
#include "CVSTGUITimer.h"
#include "Dialogs.h"
#include "EditorWindow.h"
#include "FakeHost.h"
#include "PartnerPictures.h"
#include "PngIO.h"
#include "ResourceTable.h"
#include "SystemClock.h"
#include "SystemFolders.h"
#include "TestFolder.h"
#include "partner_test_editor.h"
#include "partner_test_effect.h"

namespace partnertest {

constexpr VstInt32 kN = PartnerTestEffect::kNumParams;
constexpr size_t kBlockSize = 36 + 4 * kN;

// Every picture the test editor loads, in one colour each.
inline void installSkin() {
  static const Picture kPictures[] = {
      {"bmp10000.png", 400, 200},   {"knob1.png", 40, 40 * 31},   {"power_switch.png", 30, 40},
      {"slider_handle.png", 20, 10}, {"slider_back.png", 20, 90}, {"reset.png", 40, 32},
      {"preset_left.png", 9, 36},   {"preset_right.png", 9, 36}, {"vu_back.png", 9, 60},
      {"vu_top.png", 9, 60},
  };
  installPictures(kPictures);
}

struct BoxShown {
  std::string caption, text;
  MessageBoxButtons buttons;
  MessageBoxIcon icon;
};

// Answers as a user would, from queued answers; with none left a dialog is
// cancelled and a question answered No.
class ScriptedUser : public OsResponder {
 public:
  ScriptedUser() { Dialogs::setResponder(this); }
  ~ScriptedUser() override { Dialogs::setResponder(nullptr); }
  void types(const std::string& text) { typed.push_back({true, text}); }
  void cancels() { typed.push_back({false, ""}); }
  void answers(bool yes) { questions.push_back(yes); }

  DialogAnswer messageBox(const char* caption, const char* text, MessageBoxButtons buttons,
                          MessageBoxIcon icon) override {
    boxes.push_back({caption, text, buttons, icon});
    if (buttons != kButtonsYesNo) return kAnswerOk;
    const bool yes = !questions.empty() && questions.front();
    if (!questions.empty()) questions.pop_front();
    return yes ? kAnswerYes : kAnswerNo;
  }
  bool askText(const char* title, const char* prompt, char* text, size_t size) override {
    dialogs.push_back(std::string(title) + " / " + prompt);
    std::pair<bool, std::string> answer{false, ""};
    if (!typed.empty()) {
      answer = typed.front();
      typed.pop_front();
    }
    std::snprintf(text, size, "%s", answer.second.c_str());
    return answer.first;
  }

  std::vector<BoxShown> boxes;
  std::vector<std::string> dialogs;

 private:
  std::deque<std::pair<bool, std::string>> typed;
  std::deque<bool> questions;
};

// A program block as the Parts lay it out, written byte by byte.
inline std::vector<uint8_t> blockBytes(int32_t presetIndex, const std::string& name, const std::vector<float>& values) {
  std::vector<uint8_t> out;
  for (int b = 0; b < 4; ++b) out.push_back(uint8_t(uint32_t(presetIndex) >> (8 * b)));
  for (size_t i = 0; i < 32; ++i) out.push_back(i < name.size() ? uint8_t(name[i]) : 0);
  for (float v : values) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int b = 0; b < 4; ++b) out.push_back(uint8_t(bits >> (8 * b)));
  }
  return out;
}

inline std::vector<float> valuesOf(const std::vector<uint8_t>& block) {
  std::vector<float> values;
  for (size_t at = 36; at + 4 <= block.size(); at += 4) {
    float v;
    std::memcpy(&v, &block[at], 4);
    values.push_back(v);
  }
  return values;
}

inline std::vector<uint8_t> chunkOf(CTemplateEffect& effect) {
  void* data = nullptr;
  const VstInt32 size = effect.getChunk(&data);
  const uint8_t* p = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(p, p + (size > 0 ? size : 0));
}

// The whole name the block keeps; a host is handed at most 24 bytes of it.
inline std::string programName(CTemplateEffect& effect) { return effect.program().name; }

const std::string kProduct = "Tarnwell/Plug-In Settings/PARTNER TEST/";
const std::string kUser = kProduct + "00-User Presets/";

// The test effect with or without its editor, over a documents folder
// "Documents" inside a test folder of its own (so a file that escaped the
// documents folder would still be found below the test folder).
class Fixture {
 public:
  explicit Fixture(bool withEditor = true) {
    fakehost::reset();
    installSkin();
    documents = folder.path() + "/Documents";
    std::filesystem::create_directories(documents);
    SystemFolders::overrideDocumentsFolder(documents.c_str());
    PartnerTestEffect::editorFactory = withEditor ? &PartnerTestEditor::make : nullptr;
    effect.reset(new PartnerTestEffect(fakehost::callback));
    PartnerTestEffect::editorFactory = nullptr;
    editor = static_cast<PartnerTestEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  ~Fixture() {
    if (editor && editor->isOpen()) editor->close();
    effect.reset();
    retractEditorWindow(window);
    SystemClock::useSystemTickCount();
  }

  void open() { ASSERT_TRUE(editor->open(&window)); }
  void close() { editor->close(); }
  void idle() { editor->idle(); }
  CFrame* frame() const { return editor->getFrame(); }
  bool choose(long tag, long position) { return frame() && frame()->chooseMenuEntry(tag, position); }
  // A press and release at the centre of rect, at the given clock time.
  void click(const CRect& r, unsigned time, long buttons = kLButton) {
    SystemClock::setTickCount(time);
    CPoint where((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    frame()->onMouseDown(where, buttons);
    frame()->onMouseUp(where, 0);
  }
  void drag(const CRect& r, CCoord dy, unsigned time) {
    SystemClock::setTickCount(time);
    CPoint where((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    frame()->onMouseDown(where, kLButton);
    CPoint to(where.x, where.y + dy);
    frame()->onMouseMoved(to, kLButton);
    frame()->onMouseUp(to, 0);
  }
  std::vector<std::string> entries(COptionMenu* menu) const {
    std::vector<std::string> out;
    char text[256];
    for (long i = 0; menu && i < menu->getNbEntries(); ++i) {
      menu->getEntry(i, text);
      out.push_back(text);
    }
    return out;
  }
  // Files below the test folder, relative to the documents folder when
  // they are inside it.
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const std::string& f : folder.allFiles())
      out.push_back(f.compare(0, 10, "Documents/") == 0 ? f.substr(10) : "../" + f);
    return out;
  }
  void writePreset(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    folder.writeFile("Documents/" + relative, bytes);
  }

  TestFolder folder;
  std::string documents;
  std::unique_ptr<PartnerTestEffect> effect;
  PartnerTestEditor* editor = nullptr;
  EditorWindow window;
};

}  // namespace partnertest
