/*
 * Runs a frame's window as a child HWND: open() creates it, windowProc finds the object through
 * the window's user data, and handle() turns messages into frame calls. After an input event the
 * frame's idle is run so that changes are drawn; present() merely invalidates, and the pixels
 * reach the screen in WM_PAINT through paint(). inHandler keeps idle from running inside an event
 * that is still being handled. Teardown has one path, WM_NCDESTROY, whether the object is deleted
 * or the parent goes first; from then on window is null, which the destructor, present() and
 * popUpMenu() test.
 */
#include "Win32EditorWindow.h"

#include <windowsx.h>

#include <cstdio>
#include <cstring>

#include "CFrame.h"
#include "COptionMenu.h"
#include "KitConstants.h"
#include "ModalOwner.h"

namespace {

const UINT_PTR kTimerId = 1;
// The kit's timers are due every few tens of milliseconds; the system's
// timer comes close to that granularity.
const UINT kTimerPeriodMs = 15;

HMODULE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&thisModule), &module);
  return module;
}

// One window class per module: every deliverable carries its own copy of
// the kit, so the name tells the modules apart. Unregistered when the
// module's static objects go, at unload.
class WindowClass {
 public:
  ~WindowClass() {
    // Windows does not drop a DLL's classes when it unloads; one left behind would keep a window
    // procedure that is no longer mapped.
    if (registered) UnregisterClassA(name, thisModule());
  }
  const char* get(WNDPROC proc) {
    if (!registered) {
      // %p prints the module's load address, which no other loaded module shares at the same time.
      std::snprintf(name, sizeof name, "TarnwellEditor%p", static_cast<void*>(thisModule()));
      WNDCLASSEXA c;
      std::memset(&c, 0, sizeof c);
      c.cbSize = sizeof c;
      // Without CS_DBLCLKS the double-click messages that handle() expects are not sent.
      c.style = CS_DBLCLKS;
      c.lpfnWndProc = proc;
      c.hInstance = thisModule();
      c.hCursor = LoadCursor(nullptr, IDC_ARROW);
      c.lpszClassName = name;
      registered = RegisterClassExA(&c) != 0;
    }
    return registered ? name : nullptr;
  }

 private:
  char name[64] = {0};
  bool registered = false;
};

WindowClass windowClass;

long modifierBits(WPARAM keys) {
  long bits = 0;
  if (keys & MK_SHIFT) bits |= kShift;
  if (keys & MK_CONTROL) bits |= kControl;
  // Mouse messages carry no flag for Alt or the Windows keys, so their state is asked for; a
  // negative result means down.
  if (GetKeyState(VK_MENU) < 0) bits |= kAlt;
  if (GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0) bits |= kApple;
  return bits;
}

long buttonBits(WPARAM keys) {
  long bits = 0;
  if (keys & MK_LBUTTON) bits |= kLButton;
  if (keys & MK_MBUTTON) bits |= kMButton;
  if (keys & MK_RBUTTON) bits |= kRButton;
  return bits;
}

// The wParam of a key message holds the key, not the modifiers, so these come from GetKeyState,
// which gives the state as of the message being handled.
unsigned char keyModifiers() {
  unsigned char m = 0;
  if (GetKeyState(VK_SHIFT) < 0) m |= MODIFIER_SHIFT;
  if (GetKeyState(VK_MENU) < 0) m |= MODIFIER_ALTERNATE;
  if (GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0) m |= MODIFIER_COMMAND;
  if (GetKeyState(VK_CONTROL) < 0) m |= MODIFIER_CONTROL;
  return m;
}

struct KeyRow {
  WPARAM key;
  unsigned char virt;
};
const KeyRow kKeys[] = {
    {VK_BACK, VKEY_BACK},         {VK_TAB, VKEY_TAB},           {VK_CLEAR, VKEY_CLEAR},
    {VK_RETURN, VKEY_RETURN},     {VK_PAUSE, VKEY_PAUSE},       {VK_ESCAPE, VKEY_ESCAPE},
    {VK_SPACE, VKEY_SPACE},       {VK_NEXT, VKEY_NEXT},         {VK_END, VKEY_END},
    {VK_HOME, VKEY_HOME},         {VK_LEFT, VKEY_LEFT},         {VK_UP, VKEY_UP},
    {VK_RIGHT, VKEY_RIGHT},       {VK_DOWN, VKEY_DOWN},         {VK_PRIOR, VKEY_PAGEUP},
    {VK_SELECT, VKEY_SELECT},     {VK_PRINT, VKEY_PRINT},       {VK_SNAPSHOT, VKEY_SNAPSHOT},
    {VK_INSERT, VKEY_INSERT},     {VK_DELETE, VKEY_DELETE},     {VK_HELP, VKEY_HELP},
    {VK_NUMPAD0, VKEY_NUMPAD0},   {VK_NUMPAD1, VKEY_NUMPAD1},   {VK_NUMPAD2, VKEY_NUMPAD2},
    {VK_NUMPAD3, VKEY_NUMPAD3},   {VK_NUMPAD4, VKEY_NUMPAD4},   {VK_NUMPAD5, VKEY_NUMPAD5},
    {VK_NUMPAD6, VKEY_NUMPAD6},   {VK_NUMPAD7, VKEY_NUMPAD7},   {VK_NUMPAD8, VKEY_NUMPAD8},
    {VK_NUMPAD9, VKEY_NUMPAD9},   {VK_MULTIPLY, VKEY_MULTIPLY}, {VK_ADD, VKEY_ADD},
    {VK_SEPARATOR, VKEY_SEPARATOR}, {VK_SUBTRACT, VKEY_SUBTRACT}, {VK_DECIMAL, VKEY_DECIMAL},
    {VK_DIVIDE, VKEY_DIVIDE},     {VK_F1, VKEY_F1},             {VK_F2, VKEY_F2},
    {VK_F3, VKEY_F3},             {VK_F4, VKEY_F4},             {VK_F5, VKEY_F5},
    {VK_F6, VKEY_F6},             {VK_F7, VKEY_F7},             {VK_F8, VKEY_F8},
    {VK_F9, VKEY_F9},             {VK_F10, VKEY_F10},           {VK_F11, VKEY_F11},
    {VK_F12, VKEY_F12},           {VK_NUMLOCK, VKEY_NUMLOCK},   {VK_SCROLL, VKEY_SCROLL},
    {VK_SHIFT, VKEY_SHIFT},       {VK_CONTROL, VKEY_CONTROL},   {VK_MENU, VKEY_ALT},
};

// Returns 0 for a key with no row, letters and the main digits among them; handle() then leaves
// the message to the system, and the character can still arrive as WM_CHAR.
unsigned char virtualKeyOf(WPARAM key) {
  for (const KeyRow& row : kKeys)
    if (row.key == key) return row.virt;
  return 0;
}

// Menu item ids are 1 + an index into the list of paths they stand for.
void fillMenu(HMENU handle, COptionMenu* menu, std::vector<long>& prefix, std::vector<std::vector<long>>& paths) {
  char text[256];
  for (long position : menu->getShownPositions()) {
    if (position < 0) {
      AppendMenuA(handle, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    menu->getEntry(position, text);
    prefix.push_back(position);
    if (COptionMenu* sub = menu->getSubMenu(position)) {
      HMENU subHandle = CreatePopupMenu();
      fillMenu(subHandle, sub, prefix, paths);
      AppendMenuA(handle, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(subHandle), text);
    } else {
      paths.push_back(prefix);
      const UINT checked = menu->isCheckEntry(position) ? MF_CHECKED : MF_UNCHECKED;
      AppendMenuA(handle, MF_STRING | checked, static_cast<UINT_PTR>(paths.size()), text);
    }
    prefix.pop_back();
  }
}

}  // namespace

Win32EditorWindow::Win32EditorWindow(CFrame* frame, int width, int height)
    : frame(frame), width(width), height(height),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

Win32EditorWindow* Win32EditorWindow::open(CFrame* frame, void* parent, int width, int height) {
  Win32EditorWindow* w = new Win32EditorWindow(frame, width, height);
  if (w->create(static_cast<HWND>(parent))) return w;
  // When creation fails, window is null, so the destructor has nothing to destroy.
  delete w;
  return nullptr;
}

bool Win32EditorWindow::create(HWND parent) {
  if (!IsWindow(parent)) return false;
  const char* className = windowClass.get(&Win32EditorWindow::windowProc);
  if (!className) return false;
  window = CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                           width, height, parent, nullptr, thisModule(), this);
  if (!window) return false;
  SetTimer(window, kTimerId, kTimerPeriodMs, nullptr);
  ModalOwner::enter(window, nullptr);
  windowOpened();
  return true;
}

Win32EditorWindow::~Win32EditorWindow() {
  if (!window) return;
  HWND w = window;
  KillTimer(w, kTimerId);
  // After this, WM_NCDESTROY has cleared everything that refers to us.
  DestroyWindow(w);
}

LRESULT CALLBACK Win32EditorWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // The object travels as the last argument of CreateWindowExA and is stored for the messages
    // that follow.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    // Messages come before CreateWindowEx returns the handle.
    if (auto* self = static_cast<Win32EditorWindow*>(create->lpCreateParams)) self->window = hwnd;
  }
  auto* self = reinterpret_cast<Win32EditorWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Also when the host destroys the parent first: the window goes with it.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    ModalOwner::leave(hwnd);
    self->windowClosed();
    self->window = nullptr;
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  return self->handle(message, wParam, lParam);
}

void Win32EditorWindow::afterInput() {
  if (!inHandler) frame->idle();
}

void Win32EditorWindow::mouseDown(long button, WPARAM wParam, LPARAM lParam, bool doubleClick) {
  CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  long buttons = buttonBits(wParam) | button | modifierBits(wParam);
  // The system's double click the frame keeps as it is.
  if (doubleClick) buttons |= kDoubleClick;
  // Capture keeps moves and the release coming when the pointer is dragged outside the window.
  SetCapture(window);
  frame->onMouseDown(where, buttons);
  // Handling the click may have destroyed the window, which nulls window. Keyboard focus is taken
  // only when a text edit has the frame's focus; other clicks leave it where it was.
  if (window && frame->getFocusView() && frame->getFocusView()->isTypeOf("CTextEdit")) SetFocus(window);
}

void Win32EditorWindow::mouseUp(long button, WPARAM wParam, LPARAM lParam) {
  CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // With left and right down, releasing left leaves held at kRButton, so capture stays until the
  // last button is up.
  const long held = buttonBits(wParam) & ~button;
  if (!held && GetCapture() == window) ReleaseCapture();
  frame->onMouseUp(where, held | modifierBits(wParam));
}

LRESULT Win32EditorWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      // Claims the background as erased; paint() covers it, and erasing first would flicker.
      return 1;
    case WM_PAINT: {
      // What is dirty is drawn first, so the picture is current.
      afterInput();
      // BeginPaint comes after afterInput, so areas invalidated by that drawing are part of this
      // paint.
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      paint(dc, ps.rcPaint);
      EndPaint(window, &ps);
      return 0;
    }
    // wParam is the caller's device context, so there is no BeginPaint and no update region; the
    // whole window is copied.
    case WM_PRINTCLIENT: {
      afterInput();
      RECT all = {0, 0, width, height};
      paint(reinterpret_cast<HDC>(wParam), all);
      return 0;
    }
    case WM_TIMER:
      // Not inside one of our own handlers (a menu's loop delivers timers).
      if (wParam == kTimerId) afterInput();
      return 0;
    // Windows sends a double-click message in place of the second button-down, so it has to count
    // as a press too.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      const long button = (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)   ? kLButton
                          : (message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK) ? kMButton
                                                                                        : kRButton;
      const bool doubleClick =
          message == WM_LBUTTONDBLCLK || message == WM_MBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
      // While this is set, timer ticks and paints that arrive from a nested message loop skip
      // idle; it is cleared before afterInput, which would otherwise do nothing.
      inHandler = true;
      mouseDown(button, wParam, lParam, doubleClick);
      inHandler = false;
      afterInput();
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP: {
      const long button = message == WM_LBUTTONUP ? kLButton : message == WM_MBUTTONUP ? kMButton : kRButton;
      inHandler = true;
      mouseUp(button, wParam, lParam);
      inHandler = false;
      afterInput();
      return 0;
    }
    case WM_MOUSEMOVE: {
      CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      inHandler = true;
      frame->onMouseMoved(where, buttonBits(wParam) | modifierBits(wParam));
      inHandler = false;
      afterInput();
      return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
      // The wheel's position comes in screen coordinates.
      POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(window, &p);
      // One detent is WHEEL_DELTA, 120: a delta of 240 gives 2.0, and finer wheels give fractions,
      // 60 being 0.5.
      const float notches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA;
      const WPARAM keys = GET_KEYSTATE_WPARAM(wParam);
      // Up and left are positive, as the kit's other backends give them.
      const bool horizontal = message == WM_MOUSEHWHEEL;
      inHandler = true;
      // Windows reports a tilt to the right as positive, hence the sign change for the horizontal
      // wheel.
      frame->onWheel(CPoint(p.x, p.y), horizontal ? kMouseWheelAxisX : kMouseWheelAxisY,
                     horizontal ? -notches : notches, buttonBits(keys) | modifierBits(keys));
      inHandler = false;
      afterInput();
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
      const unsigned char virt = virtualKeyOf(wParam);
      if (!virt) break;
      // Space is in the key table, so its character goes along here and WM_CHAR skips it;
      // otherwise it would be typed twice.
      VstKeyCode code = {virt == VKEY_SPACE ? ' ' : 0, virt, keyModifiers()};
      inHandler = true;
      if (message == WM_KEYDOWN)
        frame->onKeyDown(code);
      else
        frame->onKeyUp(code);
      inHandler = false;
      afterInput();
      return 0;
    }
    case WM_CHAR: {
      // Printable characters; the keys with a virtual code came above.
      if (wParam < 32 || wParam == ' ' || wParam >= 256) return 0;
      VstKeyCode code = {static_cast<VstInt32>(wParam), 0, keyModifiers()};
      inHandler = true;
      frame->onKeyDown(code);
      inHandler = false;
      afterInput();
      return 0;
    }
    case WM_GETDLGCODE:
      // Inside a dialog, this keeps Tab, Enter, Escape and the arrows from being used for dialog
      // navigation.
      return DLGC_WANTALLKEYS;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Clamps area to the window and surface sizes, refreshes just those pixels in the buffer and
// blits; the rest of the buffer keeps what earlier paints put there.
void Win32EditorWindow::paint(HDC dc, const RECT& area) {
  const CSurface& surface = frame->getWindowSurface();
  const int w = width < surface.getWidth() ? width : surface.getWidth();
  const int h = height < surface.getHeight() ? height : surface.getHeight();
  const int x0 = area.left < 0 ? 0 : static_cast<int>(area.left);
  const int y0 = area.top < 0 ? 0 : static_cast<int>(area.top);
  const int x1 = area.right > w ? w : static_cast<int>(area.right);
  const int y1 = area.bottom > h ? h : static_cast<int>(area.bottom);
  if (x1 <= x0 || y1 <= y0) return;
  for (int y = y0; y < y1; ++y) {
    const CPixel* from = surface.row(y);
    // Rows are width pixels apart even when the surface is narrower: at width 100, y 2 and x0 10
    // start at byte (2 * 100 + 10) * 4 = 840.
    unsigned char* to = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x0) * 4;
    for (int x = x0; x < x1; ++x, to += 4) {
      to[0] = from[x].b;
      to[1] = from[x].g;
      to[2] = from[x].r;
      to[3] = 0;
    }
  }
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top to bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // The whole picture, clipped by the device context to what is painted.
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
}

// Nothing is pumped here; window messages come to windowProc from the thread's message loop.
void Win32EditorWindow::processEvents() { runKitTimers(); }

void Win32EditorWindow::present(const CSurface& surface, const std::vector<CRect>& damage) {
  if (!window) return;
  for (const CRect& r : damage) {
    RECT area = {static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
                 static_cast<LONG>(r.bottom)};
    // The surface argument is not read: paint() fetches the frame's surface when WM_PAINT comes,
    // by which time several rectangles may have merged.
    InvalidateRect(window, &area, FALSE);
  }
}

std::vector<long> Win32EditorWindow::popUpMenu(COptionMenu* menu, const CRect& control) {
  if (!window || !menu) return {};
  HMENU handle = CreatePopupMenu();
  if (!handle) return {};
  std::vector<std::vector<long>> paths;
  std::vector<long> prefix;
  fillMenu(handle, menu, prefix, paths);
  // The menu opens at the control's bottom left corner; TrackPopupMenu needs screen coordinates.
  POINT at = {static_cast<LONG>(control.left), static_cast<LONG>(control.bottom)};
  ClientToScreen(window, &at);
  // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND; 0 means
  // dismissed or failed. Until then its own message loop keeps dispatching to this window.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(handle, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN |
                                                                   TPM_LEFTBUTTON | TPM_RIGHTBUTTON,
                                                       at.x, at.y, 0, window, nullptr));
  DestroyMenu(handle);  // the sub-menus go with it
  if (chosen == 0 || chosen > paths.size()) return {};
  return paths[chosen - 1];
}
