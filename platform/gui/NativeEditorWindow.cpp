#include "NativeEditorWindow.h"

#include "CVSTGUITimer.h"
#include "SystemClock.h"

#if defined(_WIN32)
#include "win32/Win32EditorWindow.h"
#elif defined(TARNWELL_GUI_X11)
#include "x11/X11EditorWindow.h"
#endif

namespace {

// The longest step the clock takes at once: timers fire once per period
// elapsed, and a stalled host should not get a burst of them.
const unsigned kLongestStepMs = 250;

int openWindows = 0;
bool clockStarted = false;
unsigned lastTick = 0;

}  // namespace

NativeEditorWindow* NativeEditorWindow::open(CFrame* frame, void* parent, int width, int height) {
  if (!frame || !parent || width <= 0 || height <= 0) return nullptr;
#if defined(_WIN32)
  return Win32EditorWindow::open(frame, parent, width, height);
#elif defined(TARNWELL_GUI_X11)
  return X11EditorWindow::open(frame, parent, width, height);
#else
  return nullptr;
#endif
}

void NativeEditorWindow::runKitTimers() {
  const unsigned now = SystemClock::getTickCount();
  if (!clockStarted) {
    clockStarted = true;
    lastTick = now;
    return;
  }
  unsigned elapsed = now - lastTick;
  lastTick = now;
  if (elapsed > kLongestStepMs) elapsed = kLongestStepMs;
  if (elapsed) CVSTGUITimer::advanceTime(elapsed);
}

void NativeEditorWindow::windowOpened() {
  if (openWindows++ == 0) clockStarted = false;
}

void NativeEditorWindow::windowClosed() {
  if (openWindows > 0) --openWindows;
}
