/*
 * Loads a plug-in through the host, opens its editor on a declared window structure and reads back
 * views, texts and pixels through the function pointers found there. A successful open comes
 * first, since the later reads depend on the loaded host and the window's frame. Probing a
 * parameter changes the live plug-in, so the old value is put back before returning.
 */
#include "EditorSurvey.h"

#include <cstring>

#include "CSurface.h"
#include "Dialogs.h"
#include "SystemFolders.h"

namespace {

// Says No and Cancel to everything, without a word.
class SilentResponder : public OsResponder {
 public:
  DialogAnswer messageBox(const char*, const char*, MessageBoxButtons buttons, MessageBoxIcon) override {
    // Anything but a Yes/No box is answered Ok.
    return buttons == kButtonsYesNo ? kAnswerNo : kAnswerOk;
  }
  bool askText(const char*, const char*, char*, size_t) override { return false; }
};

}  // namespace

void EditorSurvey::keepFilesIn(const std::string& dir) {
  // Static because its address is handed to Dialogs and has to outlive this call.
  static SilentResponder responder;
  Dialogs::setResponder(&responder);
  SystemFolders::overrideDocumentsFolder(dir.c_str());
  SystemFolders::overrideProgramFilesFolder(dir.c_str());
}

EditorSurvey::~EditorSurvey() {
  // The editor closes while its window is still declared; the host member is destroyed only after
  // this body.
  if (editorOpen) host.dispatch(effEditClose);
  retractEditorWindow(window);
}

bool EditorSurvey::open(const std::string& path, std::string& error) {
  if (!host.load(path, error)) return false;
  host.open();
  host.setSampleRate(44100);
  host.setBlockSize(512);
  host.resume();
  if (!(host.getEffect()->flags & effFlagsHasEditor)) {
    error = "it has no editor";
    return false;
  }
  ERect* rect = nullptr;
  host.dispatch(effEditGetRect, 0, 0, &rect);
  if (!rect) {
    error = "it gives no editor rectangle";
    return false;
  }
  width = rect->right - rect->left;
  height = rect->bottom - rect->top;
  // Cleared so that a frame found after effEditOpen was put there by this editor.
  std::memset(&window, 0, sizeof window);
  declareEditorWindow(window);
  host.dispatch(effEditOpen, 0, 0, &window);
  // Set before the checks below, so the destructor closes the editor even when open returns false.
  editorOpen = true;
  if (!window.frame || !window.describeViews) {
    error = "its editor opened no frame on the window";
    return false;
  }
  if (window.width != width || window.height != height) {
    error = "its frame is not the size of its editor rectangle";
    return false;
  }
  views = describe();
  return true;
}

std::vector<SurveyedView> EditorSurvey::describe() {
  std::vector<SurveyedView> out;
  if (!window.frame || !window.describeViews) return out;
  // The first call, with no buffer, only returns the count that sizes the array for the second.
  std::vector<EditorViewInfo> infos(size_t(window.describeViews(window.frame, nullptr, 0)));
  window.describeViews(window.frame, infos.data(), int32_t(infos.size()));
  for (const EditorViewInfo& i : infos) {
    SurveyedView v;
    v.left = i.left, v.top = i.top, v.right = i.right, v.bottom = i.bottom;
    v.tag = i.tag;
    v.depth = i.depth;
    v.className = i.className;
    v.kitType = i.kitType;
    v.text = i.text;
    out.push_back(v);
  }
  return out;
}

std::vector<std::string> EditorSurvey::readoutsAt(int index, float value) {
  const float before = host.getParameter(index);
  host.setParameter(index, value);
  // What the displays show straight after the change, and after an idle
  // pass (some follow the control last touched, some update on idle).
  std::vector<std::string> texts;
  // Both passes append to one list, so a text visible in both appears twice.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass) host.dispatch(effEditIdle);
    for (const SurveyedView& v : describe())
      if (!v.text.empty()) texts.push_back(v.text);
  }
  host.setParameter(index, before);
  return texts;
}

bool EditorSurvey::snapshot(CSurface& out) {
  if (!window.frame) return false;
  host.dispatch(effEditIdle);
  // Sized before the call because readPixels writes straight into its storage.
  out = CSurface(width, height);
  return window.readPixels(window.frame, reinterpret_cast<uint8_t*>(out.data()), width, height) == 1;
}

namespace {

std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // For " dB " first is 1 and the last kept index 2, giving length 2.
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string EditorSurvey::textAt(int index, float value) {
  const float before = host.getParameter(index);
  host.setParameter(index, value);
  // Display and label are read before the restore: "-18.0" and "dB" become "-18.0 dB".
  std::string text = trimmed(host.getParameterDisplay(index));
  const std::string label = trimmed(host.getParameterLabel(index));
  if (!label.empty()) text += " " + label;
  host.setParameter(index, before);
  return text;
}
