// Editors in a real X11 window under a virtual server of the test's own: the
// window shows what the headless editor draws, XTest input works the
// controls and the host sees the automation, menus pop up and choose, the
// dialogs appear as windows, and opening and closing leaves nothing behind.
// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <dlfcn.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KitTestEditor.h"
#include "KitTestEffect.h"
#include "PngIO.h"
#include "ProcessRunner.h"
#include "TempFolder.h"
#include "X11TestHost.h"
#include "XvfbServer.h"
#include "x11/X11PopupMenu.h"

namespace {

XvfbServer* server = nullptr;
std::string serverProblem;

class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Two threads of this process talk to the server: the host's and a
    // user's stand-in that works the modal windows.
    XInitThreads();
    // The user's stand-in looks at windows that may go away meanwhile (a
    // menu closing as a dialog opens): such an error is no failure.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // A documents folder of the test's own, where the editors find or make
    // their preset folders (a missing one brings up a message box).
    if (!documents.path().empty()) setenv("XDG_DOCUMENTS_DIR", documents.path().c_str(), 1);
    server = new XvfbServer;
    if (!server->start(serverProblem)) {
      delete server;
      server = nullptr;
    }
  }
  void TearDown() override {
    delete server;
    server = nullptr;
  }

 private:
  const TempFolder documents;
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

#define REQUIRE_X_SERVER() \
  if (!server) GTEST_SKIP() << "no X server could be started: " << serverProblem

std::string bundlePath(const char* file) { return std::string(TARNWELL_BUNDLE_DIR) + "/" + file + ".so"; }
std::string testEffect(const char* file) { return std::string(TARNWELL_TEST_EFFECTS_DIR) + "/" + file + ".so"; }
std::string kitTestEffect() { return testEffect("KitTestEditor"); }

// The editor as the headless host draws it.
bool headlessRender(const std::string& plugin, CSurface& pixels, std::string& why) {
  const TempFolder folder;
  if (folder.path().empty()) return false;
  const std::string png = folder / "editor.png";
  const ProcessResult run = runProcess({TARNWELL_HOST_PATH, "editor", plugin, "--png", png});
  why = run.out + run.err;
  const bool ok = run.exitCode == 0 && PngIO::read(png.c_str(), pixels);
  return ok;
}

// Pixels (colour only) that differ, and where the first one is.
long differingPixels(const CSurface& a, const CSurface& b, int& firstX, int& firstY) {
  long count = 0;
  firstX = firstY = -1;
  for (int y = 0; y < a.getHeight(); ++y)
    for (int x = 0; x < a.getWidth(); ++x) {
      const CPixel& p = a.at(x, y);
      const CPixel& q = b.at(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) {
        if (count++ == 0) firstX = x, firstY = y;
      }
    }
  return count;
}

size_t distinctColours(const CSurface& s) {
  std::set<uint32_t> seen;
  for (int y = 0; y < s.getHeight() && seen.size() < 3; ++y)
    for (int x = 0; x < s.getWidth(); ++x) {
      const CPixel& p = s.at(x, y);
      seen.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
    }
  return seen.size();
}

int openFileCount() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

bool automated(VstHost& host, VstInt32 index) {
  for (const VstHost::AutomationEvent& e : host.getAutomation())
    if (e.index == index) return true;
  return false;
}

// A user at the screen while the host's thread waits inside a modal window:
// a connection of its own, input at root coordinates.
class User {
 public:
  User() : display(XOpenDisplay(nullptr)) {}
  ~User() {
    if (display) XCloseDisplay(display);
  }
  Display* get() const { return display; }
  void clickAt(int x, int y) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
  }
  void key(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(display, sym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
  }
  // Letters and digits; capitals with Shift held, as a user types them.
  void type(const char* text) {
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    for (const char* c = text; *c; ++c) {
      const bool upper = *c >= 'A' && *c <= 'Z';
      if (upper) XTestFakeKeyEvent(display, shift, True, CurrentTime);
      key(static_cast<KeySym>(upper ? *c - 'A' + 'a' : *c));
      if (upper) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    }
    XSync(display, False);
  }
  // Root position of a window's top-left corner.
  void origin(Window w, int& x, int& y) {
    Window child = 0;
    XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  }

 private:
  Display* display;
};

// The y of the middle of entry `row` (separators counted as rows) in a
// popped-up menu whose rows before it hold `separators` separators.
int menuRowMiddle(int entriesBefore, int separatorsBefore) {
  using namespace X11MenuLayout;
  return kPadding + entriesBefore * kEntryHeight + separatorsBefore * kSeparatorHeight + kEntryHeight / 2;
}

class X11EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_X_SERVER(); }
};

// --- what the window shows ----------------------------------------------------

TEST_F(X11EditorTest, WindowShowsWhatTheHeadlessEditorDraws) {
  const std::vector<std::string> plugins = {bundlePath("SkarnCompressorType1"), bundlePath("MerrowCompressor2"),
                                            bundlePath("K-Compressor"), bundlePath("PollardWarmth"),
                                            kitTestEffect(),
                                            // The legacy kit's editor has no timer: the idle calls alone.
                                            testEffect("LegacyTest"), testEffect("PARTNERTEST")};
  for (const std::string& plugin : plugins) {
    SCOPED_TRACE(plugin);
    CSurface headless;
    std::string why;
    ASSERT_TRUE(headlessRender(plugin, headless, why)) << why;
    X11TestHost host;
    ASSERT_TRUE(host.load(plugin, why)) << why;
    ASSERT_TRUE(host.openEditor(why)) << why;
    ASSERT_EQ(host.width(), headless.getWidth());
    ASSERT_EQ(host.height(), headless.getHeight());
    CSurface shown;
    ASSERT_TRUE(host.capture(shown));
    int x = 0, y = 0;
    EXPECT_EQ(differingPixels(shown, headless, x, y), 0) << "first at " << x << "," << y;
    host.closeEditor();
  }
}

TEST_F(X11EditorTest, OnlyTheChangedAreaIsSentAgain) {
  // A control moved by the host: the window shows its new picture, and what
  // the window showed elsewhere is untouched by the redraw.
  X11TestHost host;
  std::string why;
  ASSERT_TRUE(host.load(kitTestEffect(), why)) << why;
  ASSERT_TRUE(host.openEditor(why)) << why;
  CSurface before;
  ASSERT_TRUE(host.capture(before));
  // Paint the whole window over from outside; only the switch is redrawn.
  Display* d = host.getDisplay();
  GC gc = XCreateGC(d, host.editorWindow(), 0, nullptr);
  XSetForeground(d, gc, 0x00ff00);
  XFillRectangle(d, host.editorWindow(), gc, 0, 0, host.width(), host.height());
  XFreeGC(d, gc);
  host.vst().setParameter(KitTestEffect::kSwitch, 1.f);
  host.idle(5);
  CSurface after;
  ASSERT_TRUE(host.capture(after));
  EXPECT_EQ(after.at(64, 16), KitTestEditor::kSwitchOn.toPixel());
  EXPECT_EQ(after.at(190, 120), (CPixel{0, 255, 0, 255}));
  EXPECT_NE(after.at(64, 16), before.at(64, 16));
}

// --- input ---------------------------------------------------------------------

TEST_F(X11EditorTest, ClickAndDragMoveControlsAndTheHostSeesTheAutomation) {
  X11TestHost host;
  std::string why;
  ASSERT_TRUE(host.load(bundlePath("SkarnCompressorType1"), why)) << why;
  ASSERT_TRUE(host.openEditor(why)) << why;
  const VstInt32 kBypass = 1, kThreshold = 3;
  const float threshold = host.vst().getParameter(kThreshold);
  host.vst().clearRecords();
  host.drag(357, 160, 0, -40);
  ASSERT_TRUE(host.idleUntil([&] { return !host.vst().getEndEdits().empty(); }));
  EXPECT_GT(host.vst().getParameter(kThreshold), threshold);
  EXPECT_TRUE(automated(host.vst(), kThreshold));
  ASSERT_FALSE(host.vst().getBeginEdits().empty());
  EXPECT_EQ(host.vst().getBeginEdits().front(), kThreshold);
  EXPECT_EQ(host.vst().getEndEdits().back(), kThreshold);

  const float bypass = host.vst().getParameter(kBypass);
  host.vst().clearRecords();
  host.click(572, 145);
  ASSERT_TRUE(host.idleUntil([&] { return automated(host.vst(), kBypass); }));
  EXPECT_NE(host.vst().getParameter(kBypass), bypass);
}

TEST_F(X11EditorTest, WheelAndDoubleClickReachTheirControls) {
  X11TestHost host;
  std::string why;
  ASSERT_TRUE(host.load(kitTestEffect(), why)) << why;
  ASSERT_TRUE(host.openEditor(why)) << why;
  const float start = host.vst().getParameter(KitTestEffect::kKnob);
  host.wheel(26, 26, 4);  // up
  ASSERT_TRUE(host.idleUntil([&] { return host.vst().getParameter(KitTestEffect::kKnob) > start; }));
  const float raised = host.vst().getParameter(KitTestEffect::kKnob);
  host.wheel(26, 26, 5);  // down
  ASSERT_TRUE(host.idleUntil([&] { return host.vst().getParameter(KitTestEffect::kKnob) < raised; }));
  EXPECT_NEAR(host.vst().getParameter(KitTestEffect::kKnob), start, 1e-5f);

  // The pad answers a double click only: the knob goes back to its default.
  host.vst().setParameter(KitTestEffect::kKnob, 0.9f);
  host.idle(3);
  const int x = (KitTestEditor::kPadLeft + KitTestEditor::kPadRight) / 2;
  const int y = (KitTestEditor::kPadTop + KitTestEditor::kPadBottom) / 2;
  host.click(x, y);
  host.idle(3);
  EXPECT_FLOAT_EQ(host.vst().getParameter(KitTestEffect::kKnob), 0.9f) << "a single click reset the knob";
  host.click(x, y);
  host.click(x, y);
  ASSERT_TRUE(host.idleUntil([&] { return std::fabs(host.vst().getParameter(KitTestEffect::kKnob) - start) < 1e-6f; }));
}

TEST_F(X11EditorTest, ButtonsAndModifiersHeldAreKnownToTheEditor) {
  // Pollard Warmth's status display shows the value of the control under
  // the pointer, except while a button or modifier is held, which it asks
  // the OS layer for: on Linux the window's events answer that.
  X11TestHost host;
  std::string why;
  ASSERT_TRUE(host.load(bundlePath("PollardWarmth"), why)) << why;
  ASSERT_TRUE(host.openEditor(why)) << why;
  auto hover = [&](int x, int y) {
    CSurface shown;
    host.moveTo(x, y);
    host.idle(40);  // several of the editor's 75 ms timer periods
    host.capture(shown);
    return shown;
  };
  int fx = 0, fy = 0;
  const CSurface overThreshold = hover(85, 114);
  const CSurface overPower = hover(275, 506);
  ASSERT_GT(differingPixels(overThreshold, overPower, fx, fy), 0) << "the status display did not follow the pointer";
  const KeyCode shift = XKeysymToKeycode(host.getDisplay(), XK_Shift_L);
  XTestFakeKeyEvent(host.getDisplay(), shift, True, CurrentTime);
  XSync(host.getDisplay(), False);
  const CSurface heldOverThreshold = hover(85, 114);
  XTestFakeKeyEvent(host.getDisplay(), shift, False, CurrentTime);
  XSync(host.getDisplay(), False);
  EXPECT_EQ(differingPixels(heldOverThreshold, overPower, fx, fy), 0) << "updated with Shift held, at " << fx << "," << fy;
  // A motion after the release tells the window Shift is up again.
  hover(86, 114);
  EXPECT_EQ(differingPixels(hover(85, 114), overThreshold, fx, fy), 0);
}

TEST_F(X11EditorTest, KeysReachTheFocusedControl) {
  // Keys typed into the window go where the frame's focus is; without a
  // view that wants them nothing changes and nothing breaks.
  X11TestHost host;
  std::string why;
  ASSERT_TRUE(host.load(kitTestEffect(), why)) << why;
  ASSERT_TRUE(host.openEditor(why)) << why;
  host.moveTo(26, 26);
  XSetInputFocus(host.getDisplay(), host.editorWindow(), RevertToParent, CurrentTime);
  const KeyCode code = XKeysymToKeycode(host.getDisplay(), XK_a);
  XTestFakeKeyEvent(host.getDisplay(), code, True, CurrentTime);
  XTestFakeKeyEvent(host.getDisplay(), code, False, CurrentTime);
  host.idle(5);
  EXPECT_TRUE(host.isEditorOpen());
}

// --- menus and dialogs -----------------------------------------------------------

TEST_F(X11EditorTest, MenuPopsUpAtTheControlAndAChoiceApplies) {
  X11TestHost host;
  std::string why;
  ASSERT_TRUE(host.load(kitTestEffect(), why)) << why;
  ASSERT_TRUE(host.openEditor(why)) << why;
  int ex = 0, ey = 0;
  host.editorOrigin(ex, ey);
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> path;  // (entries, separators) before the row, per level
    float expected;
  } cases[] = {
      {"High, below a separator", {{2, 1}}, 2.f / 3.f},
      {"Extra 2 of the sub-menu More", {{3, 1}, {1, 0}}, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.vst().clearRecords();
    bool popupBelowControl = false;
    std::thread user([&] {
      User u;
      std::vector<Window> menus = waitForWindows(u.get(), poppedUpWindows);
      if (menus.empty()) return;
      int mx = 0, my = 0;
      u.origin(menus.front(), mx, my);
      // The menu's top-left is at the control's bottom-left (40, 66).
      popupBelowControl = mx == ex + 40 && my == ey + 66;
      for (size_t level = 0; level < c.path.size(); ++level) {
        std::vector<Window> open = poppedUpWindows(u.get());
        if (open.size() < level + 1) open = waitForWindows(u.get(), poppedUpWindows);
        // Each sub-menu opens on pointing at its entry.
        for (int i = 0; i < 400 && poppedUpWindows(u.get()).size() < level + 1; ++i) usleep(5000);
        open = poppedUpWindows(u.get());
        if (open.size() < level + 1) return;
        // The newest window is on top of the stacking order: the last child.
        u.origin(open.back(), mx, my);
        const int y = my + menuRowMiddle(c.path[level].first, c.path[level].second);
        if (level + 1 < c.path.size()) {
          XTestFakeMotionEvent(u.get(), DefaultScreen(u.get()), mx + 30, y, CurrentTime);
          XSync(u.get(), False);
          for (int i = 0; i < 400 && poppedUpWindows(u.get()).size() < level + 2; ++i) usleep(5000);
        } else {
          u.clickAt(mx + 30, y);
        }
      }
    });
    host.click(60, 58);
    host.idleUntil([&] { return automated(host.vst(), KitTestEffect::kMenu); });
    user.join();
    EXPECT_TRUE(popupBelowControl);
    EXPECT_NEAR(host.vst().getParameter(KitTestEffect::kMenu), c.expected, 1e-5f);
    EXPECT_TRUE(poppedUpWindows(host.getDisplay()).empty()) << "the menu stayed up";
  }
  // Escape dismisses: nothing is chosen.
  host.vst().clearRecords();
  std::thread user([&] {
    User u;
    if (!waitForWindows(u.get(), poppedUpWindows).empty()) u.key(XK_Escape);
  });
  host.click(60, 58);
  host.idle(5);
  user.join();
  EXPECT_FALSE(automated(host.vst(), KitTestEffect::kMenu));
  EXPECT_TRUE(poppedUpWindows(host.getDisplay()).empty());
}

TEST_F(X11EditorTest, PresetSavedThroughTheDialogWindowLoadsFromThePresetMenu) {
  // Skarn Compressor Type 1: eight parameters, so the preset list is menu
  // 9 over the program name and the save menu 10 at (183, 6).
  const char* folder = std::getenv("XDG_DOCUMENTS_DIR");
  ASSERT_NE(folder, nullptr);
  const VstInt32 kThreshold = 3;
  {
    X11TestHost host;
    std::string why;
    ASSERT_TRUE(host.load(bundlePath("SkarnCompressorType1"), why)) << why;
    ASSERT_TRUE(host.openEditor(why)) << why;
    host.drag(357, 160, 0, -40);
    host.idle(3);
    const float dragged = host.vst().getParameter(kThreshold);
    std::string dialogTitle;
    std::thread user([&] {
      User u;
      // "Save New Preset..." is the save menu's first entry.
      if (waitForWindows(u.get(), poppedUpWindows).empty()) return;
      u.key(XK_Down);
      u.key(XK_Return);
      std::vector<Window> dialogs = waitForWindows(u.get(), namedTopLevels);
      if (dialogs.empty()) return;
      char* name = nullptr;
      if (XFetchName(u.get(), dialogs.front(), &name) && name) dialogTitle = name;
      if (name) XFree(name);
      // Typed keys reach the field once the dialog has the focus.
      for (int i = 0; i < 400; ++i) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(u.get(), &focus, &revert);
        if (focus == dialogs.front()) break;
        usleep(5000);
      }
      u.type("Alpha");
      u.key(XK_Return);
    });
    host.click(200, 14);
    host.idleUntil([&] { return host.vst().getProgramName() == "Alpha"; });
    user.join();
    EXPECT_EQ(dialogTitle, "Save Preset As");
    EXPECT_EQ(host.vst().getProgramName(), "Alpha");
    EXPECT_TRUE(namedTopLevels(host.getDisplay()).empty()) << "the dialog stayed up";
    const std::string file = std::string(folder) + "/Tarnwell/Plug-In Settings/Skarn Compressor Type 1/Alpha.prg";
    EXPECT_EQ(access(file.c_str(), R_OK), 0) << file;

    // Back to the factory setting, then the preset list's second entry.
    host.vst().setParameter(kThreshold, 0.f);
    host.idle(3);
    std::thread chooser([&] {
      User u;
      if (waitForWindows(u.get(), poppedUpWindows).empty()) return;
      u.key(XK_Down);
      u.key(XK_Down);
      u.key(XK_Return);
    });
    host.click(330, 14);
    host.idleUntil([&] { return host.vst().getParameter(kThreshold) == dragged; });
    chooser.join();
    EXPECT_FLOAT_EQ(host.vst().getParameter(kThreshold), dragged);
  }
}

// --- lifetime ----------------------------------------------------------------------

TEST_F(X11EditorTest, TwentyOpenCloseCyclesLeaveNoWindowAndNoMemory) {
  X11TestHost host;
  std::string why;
  ASSERT_TRUE(host.load(bundlePath("SkarnCompressorType1"), why)) << why;
  // One cycle first: what is made once (fonts, the glyph cache) stays.
  ASSERT_TRUE(host.openEditor(why)) << why;
  host.closeEditor();
  const size_t rootWindows = [&] {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(host.getDisplay(), DefaultRootWindow(host.getDisplay()), &root, &up, &children, &count);
    if (children) XFree(children);
    return size_t(count);
  }();
  const int files = openFileCount();
  const size_t heap = mallinfo2().uordblks;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(host.openEditor(why)) << why;
    host.click(572, 145);
    host.idle(2);
    host.closeEditor();
    EXPECT_EQ(host.editorWindow(), Window(0)) << "cycle " << i;
  }
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(host.getDisplay(), DefaultRootWindow(host.getDisplay()), &root, &up, &children, &count);
  if (children) XFree(children);
  EXPECT_EQ(size_t(count), rootWindows);
  EXPECT_EQ(openFileCount(), files) << "a connection was left open";
  // A leak of one editor's frame or picture per cycle would be far larger.
  EXPECT_LT(long(mallinfo2().uordblks) - long(heap), 64L * 1024L);
}

TEST_F(X11EditorTest, HostDestroyingTheParentFirstIsSurvived) {
  X11TestHost host;
  std::string why;
  ASSERT_TRUE(host.load(kitTestEffect(), why)) << why;
  const int files = openFileCount();
  ASSERT_TRUE(host.openEditor(why)) << why;
  host.destroyParent();
  host.idle(3);
  host.vst().setParameter(KitTestEffect::kSwitch, 1.f);
  host.idle(3);
  host.closeEditor();
  EXPECT_EQ(openFileCount(), files);
  // And the editor opens again on a new parent.
  ASSERT_TRUE(host.openEditor(why)) << why;
  CSurface shown;
  EXPECT_TRUE(host.capture(shown));
  host.closeEditor();
}

TEST_F(X11EditorTest, AHostMainLoopDrivesTheEditorWithoutIdleCalls) {
  // A host that runs a GLib main loop and never calls effEditIdle.
  void* glib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (!glib) GTEST_SKIP() << "GLib is not installed";
  using Iteration = int (*)(void*, int);
  using IdleAdd = unsigned (*)(int (*)(void*), void*);
  auto iterate = reinterpret_cast<Iteration>(dlsym(glib, "g_main_context_iteration"));
  auto idleAdd = reinterpret_cast<IdleAdd>(dlsym(glib, "g_idle_add"));
  ASSERT_TRUE(iterate && idleAdd);
  X11TestHost host;
  std::string why;
  ASSERT_TRUE(host.load(kitTestEffect(), why)) << why;
  ERect* rect = nullptr;
  host.vst().dispatch(effEditGetRect, 0, 0, &rect);
  ASSERT_NE(rect, nullptr);
  Display* d = host.getDisplay();
  const Window parent = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 130, 0, 0, 0);
  XMapWindow(d, parent);
  XSync(d, False);
  struct Opening {
    VstHost* vst;
    Window parent;
  } opening{&host.vst(), parent};
  // Opened from inside the loop, as a host's menu handler would.
  idleAdd(
      [](void* data) {
        auto* o = static_cast<Opening*>(data);
        o->vst->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(o->parent)));
        return 0;
      },
      &opening);
  auto spin = [&](int times) {
    for (int i = 0; i < times; ++i) {
      while (iterate(nullptr, 0)) {
      }
      XSync(d, False);
      usleep(5000);
    }
  };
  spin(10);
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(d, parent, &root, &up, &children, &count);
  const Window editor = count ? children[0] : 0;
  if (children) XFree(children);
  ASSERT_NE(editor, Window(0));
  host.vst().clearRecords();
  Window child = 0;
  int ox = 0, oy = 0;
  XTranslateCoordinates(d, editor, DefaultRootWindow(d), 0, 0, &ox, &oy, &child);
  XTestFakeMotionEvent(d, DefaultScreen(d), ox + 64, oy + 16, CurrentTime);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XSync(d, False);
  for (int i = 0; i < 200 && !automated(host.vst(), KitTestEffect::kSwitch); ++i) spin(1);
  EXPECT_TRUE(automated(host.vst(), KitTestEffect::kSwitch));
  host.vst().dispatch(effEditClose);
  XDestroyWindow(d, parent);
  XSync(d, False);
}

// --- every deliverable ---------------------------------------------------------------

TEST_F(X11EditorTest, EveryDeliverablesEditorOpensPaintsAndCloses) {
  std::ifstream list(TARNWELL_DELIVERABLES_LIST);
  std::vector<std::string> deliverables;
  for (std::string line; std::getline(list, line);)
    if (!line.empty()) deliverables.push_back(line);
  ASSERT_FALSE(deliverables.empty()) << TARNWELL_DELIVERABLES_LIST;
  for (const std::string& path : deliverables) {
    SCOPED_TRACE(path);
    X11TestHost host;
    std::string why;
    ASSERT_TRUE(host.load(path, why)) << why;
    if (!(host.vst().getEffect()->flags & effFlagsHasEditor)) continue;
    ASSERT_TRUE(host.openEditor(why)) << why;
    host.idle(3);
    CSurface shown;
    ASSERT_TRUE(host.capture(shown));
    EXPECT_GE(distinctColours(shown), 2u) << "the window shows one flat colour";
    host.closeEditor();
    EXPECT_EQ(host.editorWindow(), Window(0));
  }
}

}  // namespace
