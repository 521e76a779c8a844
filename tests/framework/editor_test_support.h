// What the editor tests share: the test editor's pictures installed as
// resources, a responder that answers dialogs and message boxes and keeps
// what they said, preset files written by hand, and an effect with the
// framework test editor opened on a headless window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CKnob.h"
#include "CStaticText.h"
#include "CVSTGUITimer.h"
#include "Dialogs.h"
#include "EditorWindow.h"
#include "FakeHost.h"
#include "ResourceTable.h"
#include "Shell.h"
#include "TestFolder.h"
#include "editor_framework_editor.h"
#include "framework_gen1.h"
#include "framework_gen2.h"
#include "framework_gen4.h"

namespace editortest {

// One numbered picture of the test editor's skin, filled with one colour.
inline void installSkin() {
  struct Picture {
    long id;
    int width, height;
  };
  static const Picture kPictures[] = {
      {10001, 400, 160},
      {128, 300, 100},  // the first generation's background
      {FrameworkTestEditor::kKnobStrip, 40, 40 * FrameworkTestEditor::kKnobFrames},
      {FrameworkTestEditor::kPreviousBitmap, 19, 36},
      {FrameworkTestEditor::kNextBitmap, 19, 36},
  };
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  if (entries.empty()) {
    for (const Picture& p : kPictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{90, 90, 90, 255})));
    for (size_t i = 0; i < bytes.size(); ++i)
      entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  }
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

struct MessageBoxShown {
  std::string caption, text;
  MessageBoxButtons buttons;
  MessageBoxIcon icon;
};

struct DialogShown {
  std::string title, prompt;
};

// Answers as a user would, from queued answers; with none left a dialog is
// cancelled and a question answered No.
class ScriptedUser : public OsResponder {
 public:
  ScriptedUser() {
    Dialogs::setResponder(this);
    Shell::clearOpenedDocuments();
  }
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
    dialogs.push_back({title, prompt});
    std::pair<bool, std::string> answer{false, ""};
    if (!typed.empty()) {
      answer = typed.front();
      typed.pop_front();
    }
    snprintf(text, size, "%s", answer.second.c_str());
    return answer.first;
  }

  std::vector<MessageBoxShown> boxes;
  std::vector<DialogShown> dialogs;

 private:
  std::deque<std::pair<bool, std::string>> typed;
  std::deque<bool> questions;
};

// A preset file as the framework writes it: tag little-endian, 32-byte
// name, values big-endian (second and third generation) or native.
inline std::vector<unsigned char> presetBytes(VstInt32 tag, const std::string& name, const std::vector<float>& values,
                                              bool bigEndian) {
  std::vector<unsigned char> out(36 + 4 * values.size(), 0);
  for (int i = 0; i < 4; ++i) out[size_t(i)] = (unsigned char)((uint32_t)tag >> (8 * i));
  std::memcpy(&out[4], name.c_str(), std::min<size_t>(name.size(), 31));
  for (size_t v = 0; v < values.size(); ++v) {
    uint32_t bits;
    std::memcpy(&bits, &values[v], 4);
    for (int i = 0; i < 4; ++i)
      out[36 + 4 * v + size_t(i)] = (unsigned char)(bigEndian ? bits >> (8 * (3 - i)) : bits >> (8 * i));
  }
  return out;
}

// The values of a preset file, after its 36-byte head.
inline std::vector<float> presetValues(const std::vector<unsigned char>& bytes, bool bigEndian) {
  std::vector<float> values;
  for (size_t at = 36; at + 4 <= bytes.size(); at += 4) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t(bytes[at + size_t(i)]) << (bigEndian ? 8 * (3 - i) : 8 * i);
    float v;
    std::memcpy(&v, &bits, 4);
    values.push_back(v);
  }
  return values;
}

inline std::string presetName(const std::vector<unsigned char>& bytes) {
  return bytes.size() >= 36 ? std::string(reinterpret_cast<const char*>(&bytes[4]), strnlen(reinterpret_cast<const char*>(&bytes[4]), 32)) : "";
}

inline std::string productFolder(const std::string& product) { return "Tarnwell/Plug-In Settings/" + product + "/"; }

// An effect of the given generation with the framework test editor, and the
// headless window it opens on.
class OpenEditor {
 public:
  explicit OpenEditor(int generation) {
    fakehost::reset();
    installSkin();
    FrameworkTestEditor::install();
    if (generation >= 4)
      effect.reset(new FrameworkGen4Effect(fakehost::callback));
    else
      effect.reset(new FrameworkGen2Effect(fakehost::callback, EffectFamily::kSkarn));
    FrameworkTestEditorHook::factory = nullptr;
    editor = static_cast<FrameworkTestEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  ~OpenEditor() {
    if (editor && editor->isOpen()) editor->close();
  }

  void open() { editor->open(&window); }
  void close() { editor->close(); }
  VstInt32 n() const { return effect->getNumParams(); }
  CFrame* frame() const { return editor->getFrame(); }
  // The user picks position in the menu (or section menu) with tag.
  bool choose(long tag, long position) { return frame() && frame()->chooseMenuEntry(tag, position); }
  void chooseSave(long position) { ASSERT_TRUE(choose(n() + 2, position)); }
  std::vector<std::string> entries(COptionMenu* menu) const {
    std::vector<std::string> out;
    char text[256];
    for (long i = 0; menu && i < menu->getNbEntries(); ++i) {
      menu->getEntry(i, text);
      out.push_back(text);
    }
    return out;
  }
  std::string programName() {
    char text[256] = {0};
    effect->copyProgramName(text, sizeof text);  // whole, not cut for a host
    return text;
  }
  std::string shownName() const {
    return editor->getProgramNameText() ? editor->getProgramNameText()->getText() : "";
  }
  // A click on a control of the frame, pressed and released.
  void click(const CRect& r) {
    CPoint where(r.left + 2, r.top + 2);
    frame()->onMouseDown(where, kLButton);
    frame()->onMouseUp(where, 0);
  }

  std::unique_ptr<CTarnwellVST> effect;
  FrameworkTestEditor* editor = nullptr;
  EditorWindow window;
};

}  // namespace editortest
