// An editor for tests: records what the effect tells it and counts its own
// destruction.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "AEffEditor.h"
#include "EditorLink.h"
#include "framework_test_editor_hook.h"

class TestEditor : public AEffEditor, public EditorLink {
 public:
  TestEditor(AudioEffect* effect, int* destroyed) : AEffEditor(effect), destroyed(destroyed) {}
  ~TestEditor() override {
    if (destroyed) ++*destroyed;
  }

  void parameterChanged(VstInt32 index, float value) override { parameters.push_back({index, value}); }
  bool editorIsOpen() override { return isOpen(); }
  void showProgramName() override { ++programNamesShown; }
  void addPresetToSection(VstInt32 section, const char* name) override { sections.push_back({section, name}); }

  std::vector<std::pair<VstInt32, float>> parameters;
  int programNamesShown = 0;
  std::vector<std::pair<VstInt32, std::string>> sections;

 private:
  int* destroyed;
};

// Installs TestEditors as the editors of the test effects made while it
// lives, through the effects' createEditor hook.
class TestEditorScope {
 public:
  TestEditorScope() {
    destroyedCount = 0;
    lastEditor = nullptr;
    FrameworkTestEditorHook::factory = [](AudioEffect* effect) -> AEffEditor* {
      lastEditor = new TestEditor(effect, &destroyedCount);
      return lastEditor;
    };
  }
  ~TestEditorScope() { FrameworkTestEditorHook::factory = nullptr; }

  static inline int destroyedCount = 0;
  static inline TestEditor* lastEditor = nullptr;
};
