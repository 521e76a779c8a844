// A deliverable loaded through the host with its editor open on a headless
// window: the views the editor made, with their classes and rectangles, and
// the texts a parameter shows at chosen values.
#pragma once

#include <string>
#include <vector>

#include "CSurface.h"
#include "EditorWindow.h"
#include "VstHost.h"

struct SurveyedView {
  int left = 0, top = 0, right = 0, bottom = 0;
  int tag = -1;
  int depth = 1;
  std::string className, kitType;
  std::string text;  // what a display, menu or number box shows of its value

  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

class EditorSurvey {
 public:
  EditorSurvey() = default;
  ~EditorSurvey();
  EditorSurvey(const EditorSurvey&) = delete;
  EditorSurvey& operator=(const EditorSurvey&) = delete;

  // Keeps what the plug-ins write (preset folders) under dir and answers
  // their message boxes and dialogs silently; call before the first open.
  static void keepFilesIn(const std::string& dir);

  // Loads the deliverable and opens its editor; false with a reason otherwise.
  bool open(const std::string& path, std::string& error);

  VstHost& getHost() { return host; }
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  const std::vector<SurveyedView>& getViews() const { return views; }
  // What the editor window shows now, redrawn.
  bool snapshot(CSurface& out);

  // The parameter's display text at value, with its label after a space
  // when it has one; the parameter goes back to where it was afterwards.
  std::string textAt(int index, float value);
  // What the editor's views show as text (value texts, status lines, number
  // boxes) with the parameter at value, in view order; it goes back after.
  std::vector<std::string> readoutsAt(int index, float value);

 private:
  VstHost host;
  EditorWindow window{};
  bool editorOpen = false;
  int width = 0, height = 0;
  std::vector<SurveyedView> views;

  std::vector<SurveyedView> describe();
};
