/*
 * Drives one plug-in editor through the life a host gives it, with the parent window, the pixel
 * reads and the faked input sharing a single X connection. A plug-in is loaded before its editor
 * is opened, and opening fixes the width and height that capture uses later. Input is given in
 * editor pixels and turned into root coordinates on its way to XTest. The free functions at the
 * end look at the root window's children instead, for menus and dialogs that live outside the
 * parent.
 */
#include "X11TestHost.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <cstdint>

namespace {

// 400 steps of 5000 microseconds bound a wait at about two seconds, plus the time of the server
// round trips.
const int kWaitSteps = 400;
const useconds_t kStepUs = 5000;

}  // namespace

X11TestHost::X11TestHost() { display = XOpenDisplay(nullptr); }

// The order matters: effEditClose has to reach a plug-in that is still loaded, and the parent
// window has to go before the connection that made it.
X11TestHost::~X11TestHost() {
  closeEditor();
  host.unload();
  if (display) {
    if (parent) XDestroyWindow(display, parent);
    XCloseDisplay(display);
  }
}

bool X11TestHost::load(const std::string& path, std::string& error) {
  if (!host.load(path, error)) return false;
  host.open();
  host.setSampleRate(44100.0);
  host.setBlockSize(512);
  host.resume();
  return true;
}

bool X11TestHost::openEditor(std::string& error) {
  if (!display) {
    error = "no X display";
    return false;
  }
  ERect* rect = nullptr;
  host.dispatch(effEditGetRect, 0, 0, &rect);
  if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) {
    error = "the editor has no rectangle";
    return false;
  }
  editorWidth = rect->right - rect->left;
  editorHeight = rect->bottom - rect->top;
  // A parent left from an earlier opening is used again; after destroyParent it is 0 and a new one
  // is made.
  if (!parent) {
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(editorWidth),
                                 static_cast<unsigned>(editorHeight), 0, 0, 0);
    XSelectInput(display, parent, StructureNotifyMask);
    XMapWindow(display, parent);
    XEvent event;
    // Blocks until the server reports the window mapped, so the editor is never opened on a parent
    // that is not yet on the screen.
    do XWindowEvent(display, parent, StructureNotifyMask, &event);
    while (event.type != MapNotify);
  }
  // The window id itself travels in the pointer argument; it is not the address of one.
  host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
  editorOpen = true;
  XSync(display, False);
  if (!idleUntil([this] { return editorWindow() != 0; })) {
    error = "the editor made no window in the parent";
    return false;
  }
  idle(3);
  return true;
}

void X11TestHost::closeEditor() {
  if (!editorOpen) return;
  host.dispatch(effEditClose);
  editorOpen = false;
  if (display) XSync(display, False);
}

Window X11TestHost::editorWindow() const {
  if (!display || !parent) return 0;
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  // The server lists children from the bottom of the stacking order up, so with several children
  // this is the lowest.
  if (XQueryTree(display, parent, &root, &up, &children, &count) && count > 0) found = children[0];
  if (children) XFree(children);
  return found;
}

// editorOpen stays true, so a later closeEditor still sends effEditClose. Clearing parent makes
// editorWindow answer 0 and keeps the destructor from destroying the window twice.
void X11TestHost::destroyParent() {
  if (!parent) return;
  XDestroyWindow(display, parent);
  XSync(display, False);
  parent = 0;
}

void X11TestHost::idle(int count) {
  for (int i = 0; i < count; ++i) {
    XSync(display, False);
    if (editorOpen) host.dispatch(effEditIdle);
    usleep(kStepUs);
  }
}

bool X11TestHost::idleUntil(const std::function<bool()>& done, int most) {
  for (int i = 0; i < most; ++i) {
    if (done()) return true;
    idle();
  }
  // One more look after the last idle call, which may have been the one that brought the change;
  // with most at 0 this is the only check.
  return done();
}

bool X11TestHost::capture(CSurface& pixels) {
  const Window child = editorWindow();
  if (!child) return false;
  XSync(display, False);
  XImage* image = XGetImage(display, child, 0, 0, static_cast<unsigned>(editorWidth),
                            static_cast<unsigned>(editorHeight), AllPlanes, ZPixmap);
  if (!image) return false;
  pixels.resize(editorWidth, editorHeight);
  for (int y = 0; y < editorHeight; ++y)
    for (int x = 0; x < editorWidth; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // The shifts fit a visual with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
      // 0xff8040 becomes 255, 128, 64. Alpha is set to opaque.
      pixels.at(x, y) = CPixel{static_cast<uint8_t>((p & image->red_mask) >> 16),
                               static_cast<uint8_t>((p & image->green_mask) >> 8),
                               static_cast<uint8_t>(p & image->blue_mask), 255};
    }
  XDestroyImage(image);
  return true;
}

void X11TestHost::editorOrigin(int& x, int& y) const {
  Window child = 0;
  XTranslateCoordinates(display, editorWindow(), DefaultRootWindow(display), 0, 0, &x, &y, &child);
}

void X11TestHost::moveTo(int x, int y) {
  int ox = 0, oy = 0;
  editorOrigin(ox, oy);
  XTestFakeMotionEvent(display, DefaultScreen(display), ox + x, oy + y, CurrentTime);
  XSync(display, False);
}

void X11TestHost::press(int button) {
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
  XSync(display, False);
}

void X11TestHost::release(int button) {
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
  XSync(display, False);
}

void X11TestHost::click(int x, int y, int button) {
  moveTo(x, y);
  press(button);
  release(button);
}

void X11TestHost::drag(int x, int y, int dx, int dy) {
  const int steps = 8;
  moveTo(x, y);
  press(1);
  idle();
  for (int s = 1; s <= steps; ++s) {
    // Multiplying before dividing makes the last step land exactly on the target: a dy of -40 goes
    // -5, -10 and so on to -40. The idle call after each step lets the editor see the motion in
    // stages.
    moveTo(x + dx * s / steps, y + dy * s / steps);
    idle();
  }
  release(1);
}

// X reports a wheel notch as a press and release of a button, 4 for up and 5 for down.
void X11TestHost::wheel(int x, int y, int button) { click(x, y, button); }

namespace {

// Keeps the server's bottom-to-top order, so the last window returned is the topmost. Unmapped
// windows are dropped before keep is asked.
std::vector<Window> rootChildren(Display* display, bool (*keep)(Display*, Window, const XWindowAttributes&)) {
  std::vector<Window> found;
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && keep(display, children[i], a))
        found.push_back(children[i]);
    }
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

std::vector<Window> poppedUpWindows(Display* display) {
  return rootChildren(display, [](Display*, Window, const XWindowAttributes& a) { return a.override_redirect != 0; });
}

std::vector<Window> namedTopLevels(Display* display) {
  return rootChildren(display, [](Display* d, Window w, const XWindowAttributes& a) {
    if (a.override_redirect) return false;
    char* name = nullptr;
    const bool named = XFetchName(d, w, &name) && name && name[0];
    if (name) XFree(name);
    return named;
  });
}

// Sends the plug-in no idle calls, so an editor that depends on them needs another thread to make
// them meanwhile.
std::vector<Window> waitForWindows(Display* display, std::vector<Window> (*find)(Display*)) {
  for (int i = 0; i < kWaitSteps; ++i) {
    XSync(display, False);
    std::vector<Window> found = find(display);
    if (!found.empty()) return found;
    usleep(kStepUs);
  }
  return {};
}
