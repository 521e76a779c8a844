// editor PLUGIN --png OUT.png [events]: opens the effect's editor on a
// headless window, works it with simulated mouse, key and menu events in the
// order given, writes what it shows as a PNG and prints the parameters that
// changed. The plug-in's message boxes, text dialogs and file dialogs are
// answered from --answer, --dialog and --file in the order given, its
// documents folder can be set with --documents, and what it asks to open is
// printed, not launched.
// --views prints every view of the editor, as it stands at the end, with its
// class, tag and rectangle.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "../platform/gui/EditorWindow.h"
#include "../platform/gui/KitConstants.h"
#include "../platform/gui/PngIO.h"
#include "Dialogs.h"
#include "SystemClock.h"
#include "SystemFolders.h"
#include "CommandSupport.h"
#include "CommandTable.h"

namespace {

const char kUsage[] =
    "PLUGIN --png OUT.png [--click X,Y] [--drag X,Y:DX,DY] [--key [shift+|ctrl+|alt+]KEY] [--menu TAG:ENTRY] "
    "[--idle MS] [--documents DIR] [--dialog ok:TEXT|cancel] [--answer yes|no] [--file PATH|cancel] [--views]";

// The editor's idle period, as the kit's timers see it.
const uint32_t kIdleStepMs = 25;
// A drag moves the mouse in this many steps, as a hand would.
const int kDragSteps = 8;

// --- answers to the plug-in's message boxes and dialogs --------------------

// Text with its line ends shown as \n, so each report stays one line.
std::string oneLine(const char* text) {
  std::string out;
  for (const char* c = text; c && *c; ++c) out += *c == '\n' ? std::string("\\n") : std::string(1, *c);
  return out;
}

// Answers in place of the user, in the order the options gave them; with
// none left a text or file dialog is cancelled and a question answered No.
class HostAnswers : public OsResponder {
 public:
  struct TextAnswer {
    bool ok;
    std::string text;
  };
  std::deque<TextAnswer> dialogs;
  std::deque<bool> questions;
  std::deque<TextAnswer> files;

  DialogAnswer messageBox(const char* caption, const char* text, MessageBoxButtons buttons,
                          MessageBoxIcon icon) override {
    DialogAnswer answer = kAnswerOk;
    if (buttons == kButtonsYesNo) {
      const bool yes = !questions.empty() && questions.front();
      if (!questions.empty()) questions.pop_front();
      answer = yes ? kAnswerYes : kAnswerNo;
    }
    std::printf("message box \"%s\": %s -> %s\n", oneLine(caption).c_str(), oneLine(text).c_str(),
                answer == kAnswerYes ? "Yes" : answer == kAnswerNo ? "No" : "OK");
    return answer;
  }

  bool askText(const char* title, const char* prompt, char* text, size_t size) override {
    TextAnswer answer{false, ""};
    if (!dialogs.empty()) {
      answer = dialogs.front();
      dialogs.pop_front();
    }
    if (answer.ok)
      std::printf("dialog \"%s\" %s -> OK \"%s\"\n", title, prompt, answer.text.c_str());
    else
      std::printf("dialog \"%s\" %s -> Cancel\n", title, prompt);
    std::snprintf(text, size, "%s", answer.ok ? answer.text.c_str() : "");
    return answer.ok;
  }

  bool chooseFile(const FileChoice& choice, char* path, size_t size) override {
    TextAnswer answer{false, ""};
    if (!files.empty()) {
      answer = files.front();
      files.pop_front();
    }
    std::printf("file dialog %s \"%s\" (%s) at \"%s\" -> %s\n", choice.save ? "save" : "open", choice.filterName,
                choice.extension, choice.initialPath, answer.ok ? ("\"" + answer.text + "\"").c_str() : "Cancel");
    std::snprintf(path, size, "%s", answer.ok ? answer.text.c_str() : "");
    return answer.ok;
  }

  void openDocument(const char* address) override { std::printf("open document %s\n", address); }
};

// ---------------------------------------------------------------------------

struct Event {
  enum Kind { kClick, kDrag, kKey, kMenu, kIdle } kind;
  long x = 0, y = 0, dx = 0, dy = 0;  // mouse; menu tag and entry in x, y
  long character = 0, virtualKey = 0, modifiers = 0;
  long ms = 0;
};

bool parsePair(const std::string& text, char separator, long& a, long& b) {
  const size_t at = text.find(separator);
  return at != std::string::npos && parseInteger(text.substr(0, at), a) && parseInteger(text.substr(at + 1), b);
}

struct KeyName {
  const char* name;
  long key;
};
const KeyName kKeys[] = {
    {"backspace", VKEY_BACK}, {"tab", VKEY_TAB},      {"return", VKEY_RETURN},     {"escape", VKEY_ESCAPE},
    {"space", VKEY_SPACE},    {"end", VKEY_END},      {"home", VKEY_HOME},         {"left", VKEY_LEFT},
    {"up", VKEY_UP},          {"right", VKEY_RIGHT},  {"down", VKEY_DOWN},         {"pageup", VKEY_PAGEUP},
    {"pagedown", VKEY_PAGEDOWN}, {"enter", VKEY_ENTER}, {"delete", VKEY_DELETE},  {"add", VKEY_ADD},
    {"subtract", VKEY_SUBTRACT},
};

bool parseKey(std::string text, Event& e) {
  const struct {
    const char* prefix;
    long bit;
  } modifiers[] = {{"shift+", MODIFIER_SHIFT}, {"ctrl+", MODIFIER_CONTROL}, {"alt+", MODIFIER_ALTERNATE}};
  for (bool found = true; found;) {
    found = false;
    for (const auto& m : modifiers)
      if (text.size() > std::strlen(m.prefix) && text.compare(0, std::strlen(m.prefix), m.prefix) == 0) {
        e.modifiers |= m.bit;
        text.erase(0, std::strlen(m.prefix));
        found = true;
      }
  }
  if (text.size() == 1) {
    e.character = static_cast<unsigned char>(text[0]);
    return true;
  }
  for (const KeyName& k : kKeys)
    if (text == k.name) {
      e.virtualKey = k.key;
      return true;
    }
  return false;
}

// Reads the arguments in order; events keep the order they were given in.
bool parseArguments(const std::vector<std::string>& args, std::string& plugin, std::string& png,
                    std::vector<Event>& events, HostAnswers& answers, std::string& documents, bool& views,
                    std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--views") {
      views = true;
      continue;
    }
    if (a.compare(0, 2, "--") != 0) {
      if (!plugin.empty()) {
        error = "more than one plug-in given";
        return false;
      }
      plugin = a;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    const std::string& v = args[++i];
    Event e;
    bool ok = true;
    if (a == "--png") {
      png = v;
      continue;
    } else if (a == "--documents") {
      documents = v;
      continue;
    } else if (a == "--dialog") {
      if (v == "cancel") {
        answers.dialogs.push_back({false, ""});
      } else if (v.compare(0, 3, "ok:") == 0) {
        answers.dialogs.push_back({true, v.substr(3)});
      } else {
        error = "bad value for --dialog: " + v + " (ok:TEXT or cancel)";
        return false;
      }
      continue;
    } else if (a == "--file") {
      answers.files.push_back({v != "cancel", v == "cancel" ? "" : v});
      continue;
    } else if (a == "--answer") {
      if (v != "yes" && v != "no") {
        error = "bad value for --answer: " + v + " (yes or no)";
        return false;
      }
      answers.questions.push_back(v == "yes");
      continue;
    } else if (a == "--click") {
      e.kind = Event::kClick;
      ok = parsePair(v, ',', e.x, e.y);
    } else if (a == "--drag") {
      e.kind = Event::kDrag;
      const size_t colon = v.find(':');
      ok = colon != std::string::npos && parsePair(v.substr(0, colon), ',', e.x, e.y) &&
           parsePair(v.substr(colon + 1), ',', e.dx, e.dy);
    } else if (a == "--key") {
      e.kind = Event::kKey;
      ok = parseKey(v, e);
    } else if (a == "--menu") {
      e.kind = Event::kMenu;
      ok = parsePair(v, ':', e.x, e.y) && e.y >= 0;
    } else if (a == "--idle") {
      e.kind = Event::kIdle;
      ok = parseInteger(v, e.ms) && e.ms >= 0 && e.ms <= 600000;
    } else {
      error = "unknown option " + a;
      return false;
    }
    if (!ok) {
      error = "bad value for " + a + ": " + v;
      return false;
    }
    events.push_back(e);
  }
  if (plugin.empty() || png.empty()) {
    error = "a plug-in and --png are needed";
    return false;
  }
  return true;
}

class HeadlessEditor {
 public:
  explicit HeadlessEditor(VstHost& host) : host(host) {
    std::memset(&window, 0, sizeof(window));
    declareEditorWindow(window);
    // The plug-in's tick count is this host's, and moves only with --idle,
    // so two clicks in a row make a double click and --idle between them
    // makes two single ones, however fast the host runs.
    SystemClock::setTickCount(clock);
  }
  ~HeadlessEditor() {
    if (opened) host.dispatch(effEditClose);
    retractEditorWindow(window);
  }

  bool open(std::string& error) {
    ERect* rect = nullptr;
    host.dispatch(effEditGetRect, 0, 0, &rect);
    if (rect) {
      width = rect->right - rect->left;
      height = rect->bottom - rect->top;
    }
    host.dispatch(effEditOpen, 0, 0, &window);
    opened = true;
    if (!window.frame) {
      error = "the editor opened no frame on the window";
      return false;
    }
    if (width <= 0 || height <= 0) width = window.width, height = window.height;
    if (width != window.width || height != window.height) {
      error = "the editor's rectangle is " + std::to_string(width) + "x" + std::to_string(height) +
              " but its frame is " + std::to_string(window.width) + "x" + std::to_string(window.height);
      return false;
    }
    idle(0);
    return true;
  }

  // Runs the timers and the host's idle call for ms milliseconds.
  void idle(long ms) {
    do {
      const uint32_t step = ms > long(kIdleStepMs) ? kIdleStepMs : uint32_t(ms);
      if (window.advanceTime && step) window.advanceTime(window.frame, step);
      clock += step;
      SystemClock::setTickCount(clock);
      host.dispatch(effEditIdle);
      ms -= step;
    } while (ms > 0 && window.frame);
  }

  bool apply(const Event& e, std::string& error) {
    if (!window.frame) {
      error = "the editor's frame went away";
      return false;
    }
    switch (e.kind) {
      case Event::kClick:
        window.mouseDown(window.frame, int32_t(e.x), int32_t(e.y), kLButton);
        window.mouseUp(window.frame, int32_t(e.x), int32_t(e.y), 0);
        break;
      case Event::kDrag:
        window.mouseDown(window.frame, int32_t(e.x), int32_t(e.y), kLButton);
        for (int s = 1; s <= kDragSteps; ++s)
          window.mouseMoved(window.frame, int32_t(e.x + e.dx * s / kDragSteps), int32_t(e.y + e.dy * s / kDragSteps),
                            kLButton);
        window.mouseUp(window.frame, int32_t(e.x + e.dx), int32_t(e.y + e.dy), 0);
        break;
      case Event::kKey:
        host.dispatch(effEditKeyDown, VstInt32(e.character), e.virtualKey, nullptr, float(e.modifiers));
        host.dispatch(effEditKeyUp, VstInt32(e.character), e.virtualKey, nullptr, float(e.modifiers));
        break;
      case Event::kMenu:
        if (!window.chooseMenuEntry(window.frame, int32_t(e.x), int32_t(e.y))) {
          error = "no menu with tag " + std::to_string(e.x) + " has an entry " + std::to_string(e.y);
          return false;
        }
        break;
      case Event::kIdle:
        idle(e.ms);
        return true;
    }
    idle(0);
    return true;
  }

  bool snapshot(const std::string& path, std::string& error) {
    if (!window.frame) {
      error = "the editor's frame went away";
      return false;
    }
    CSurface pixels(width, height);
    if (!window.readPixels(window.frame, reinterpret_cast<uint8_t*>(pixels.data()), width, height)) {
      error = "the frame gave no pixels";
      return false;
    }
    if (!PngIO::write(pixels, path.c_str())) {
      error = "cannot write " + path;
      return false;
    }
    return true;
  }

  void printViews() const {
    if (!window.frame || !window.describeViews) return;
    std::vector<EditorViewInfo> views(size_t(window.describeViews(window.frame, nullptr, 0)));
    window.describeViews(window.frame, views.data(), int32_t(views.size()));
    for (const EditorViewInfo& v : views)
      std::printf("view %d %s %s tag %d at %d,%d,%d,%d\n", v.depth, v.className, v.kitType, v.tag, v.left, v.top,
                  v.right, v.bottom);
  }

  int getWidth() const { return width; }
  int getHeight() const { return height; }

 private:
  VstHost& host;
  EditorWindow window;
  bool opened = false;
  int width = 0, height = 0;
  uint32_t clock = 1000;
};

int runEditor(const std::vector<std::string>& args) {
  std::string plugin, png, error, documents;
  std::vector<Event> events;
  HostAnswers answers;
  bool views = false;
  if (!parseArguments(args, plugin, png, events, answers, documents, views, error)) {
    std::fprintf(stderr, "tarnwell-host: %s\n", error.c_str());
    return usageError("editor", kUsage);
  }
  // Set before the plug-in loads: its OS layer asks this process's.
  Dialogs::setResponder(&answers);
  if (!documents.empty()) SystemFolders::overrideDocumentsFolder(documents.c_str());
  VstHost host;
  if (!loadAndStart(host, plugin, 44100.0, 512)) return 1;
  if (!(host.getEffect()->flags & effFlagsHasEditor)) return fail(displayName(host) + " has no editor");

  std::vector<float> before;
  for (VstInt32 i = 0; i < host.getNumParams(); ++i) before.push_back(host.getParameter(i));

  {
    HeadlessEditor editor(host);
    if (!editor.open(error)) return fail(error);
    std::string program = host.getProgramName();
    for (const Event& e : events) {
      if (!editor.apply(e, error)) return fail(error);
      // What a preset menu, save or step did to the current program.
      const std::string now = host.getProgramName();
      if (now != program) std::printf("program \"%s\"\n", now.c_str());
      program = now;
    }
    if (!editor.snapshot(png, error)) return fail(error);
    std::printf("wrote %s (%dx%d)\n", png.c_str(), editor.getWidth(), editor.getHeight());
    if (views) editor.printViews();
  }

  for (VstInt32 i = 0; i < host.getNumParams(); ++i) {
    const float after = host.getParameter(i);
    if (after != before[size_t(i)]) {
      std::string shown = host.getParameterDisplay(i);
      const std::string label = host.getParameterLabel(i);
      if (!label.empty()) shown += " " + label;
      std::printf("parameter %d %s: %.6f -> %.6f (%s)\n", i, host.getParameterName(i).c_str(), before[size_t(i)],
                  after, shown.c_str());
    }
  }
  return 0;
}

}  // namespace

TARNWELL_HOST_COMMAND(editor, "editor", kUsage, runEditor);
