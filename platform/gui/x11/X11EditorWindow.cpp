/*
 * Runs the editor's child window: turns X events into calls on the CFrame and copies the frame's
 * pictures to the screen. open builds it through create, and the destructor also takes apart a
 * window that was only partly built. processEvents empties the event queue through handle and then
 * runs the timers; a host main loop, where attached, reaches the frame's idle instead. alive is
 * set when create has succeeded and cleared on DestroyNotify; it decides whether pictures are
 * drawn and who reports the closing, so that it is reported once.
 */
#include "X11EditorWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdint>

#include "CFrame.h"
#include "COptionMenu.h"
#include "HostMainLoopSource.h"
#include "InputState.h"
#include "KitConstants.h"
#include "ModalOwner.h"
#include "X11Dialogs.h"
#include "X11ErrorTrap.h"
#include "X11Image.h"
#include "X11PopupMenu.h"

namespace {

// How often the host's main loop, where there is one, runs our timers.
const unsigned kLoopPeriodMs = 15;

const long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                        KeyReleaseMask | StructureNotifyMask;

long modifierBits(unsigned state) {
  long bits = 0;
  if (state & ShiftMask) bits |= kShift;
  if (state & ControlMask) bits |= kControl;
  if (state & Mod1Mask) bits |= kAlt;
  if (state & Mod4Mask) bits |= kApple;
  return bits;
}

long buttonBits(unsigned state) {
  long bits = 0;
  if (state & Button1Mask) bits |= kLButton;
  if (state & Button2Mask) bits |= kMButton;
  if (state & Button3Mask) bits |= kRButton;
  return bits;
}

// The bit of the button an event is about, which the event's state does not yet reflect; wheel and
// extra buttons give 0.
long bitOfButton(unsigned button) {
  switch (button) {
    case Button1: return kLButton;
    case Button2: return kMButton;
    case Button3: return kRButton;
    default: return 0;
  }
}

struct KeyRow {
  KeySym sym;
  unsigned char virt;
};
// Left and right modifier keys share one code, while Return and the keypad's Enter keep separate
// ones.
const KeyRow kKeys[] = {
    {XK_BackSpace, VKEY_BACK},   {XK_Tab, VKEY_TAB},         {XK_Clear, VKEY_CLEAR},     {XK_Return, VKEY_RETURN},
    {XK_Pause, VKEY_PAUSE},      {XK_Escape, VKEY_ESCAPE},   {XK_space, VKEY_SPACE},     {XK_End, VKEY_END},
    {XK_Home, VKEY_HOME},        {XK_Left, VKEY_LEFT},       {XK_Up, VKEY_UP},           {XK_Right, VKEY_RIGHT},
    {XK_Down, VKEY_DOWN},        {XK_Page_Up, VKEY_PAGEUP},  {XK_Page_Down, VKEY_PAGEDOWN},
    {XK_Select, VKEY_SELECT},    {XK_Print, VKEY_PRINT},     {XK_KP_Enter, VKEY_ENTER},  {XK_Insert, VKEY_INSERT},
    {XK_Delete, VKEY_DELETE},    {XK_Help, VKEY_HELP},       {XK_KP_0, VKEY_NUMPAD0},    {XK_KP_1, VKEY_NUMPAD1},
    {XK_KP_2, VKEY_NUMPAD2},     {XK_KP_3, VKEY_NUMPAD3},    {XK_KP_4, VKEY_NUMPAD4},    {XK_KP_5, VKEY_NUMPAD5},
    {XK_KP_6, VKEY_NUMPAD6},     {XK_KP_7, VKEY_NUMPAD7},    {XK_KP_8, VKEY_NUMPAD8},    {XK_KP_9, VKEY_NUMPAD9},
    {XK_KP_Multiply, VKEY_MULTIPLY}, {XK_KP_Add, VKEY_ADD},  {XK_KP_Separator, VKEY_SEPARATOR},
    {XK_KP_Subtract, VKEY_SUBTRACT}, {XK_KP_Decimal, VKEY_DECIMAL}, {XK_KP_Divide, VKEY_DIVIDE},
    {XK_F1, VKEY_F1},            {XK_F2, VKEY_F2},           {XK_F3, VKEY_F3},           {XK_F4, VKEY_F4},
    {XK_F5, VKEY_F5},            {XK_F6, VKEY_F6},           {XK_F7, VKEY_F7},           {XK_F8, VKEY_F8},
    {XK_F9, VKEY_F9},            {XK_F10, VKEY_F10},         {XK_F11, VKEY_F11},         {XK_F12, VKEY_F12},
    {XK_Num_Lock, VKEY_NUMLOCK}, {XK_Scroll_Lock, VKEY_SCROLL}, {XK_Shift_L, VKEY_SHIFT}, {XK_Shift_R, VKEY_SHIFT},
    {XK_Control_L, VKEY_CONTROL}, {XK_Control_R, VKEY_CONTROL}, {XK_Alt_L, VKEY_ALT},   {XK_Alt_R, VKEY_ALT},
    {XK_KP_Equal, VKEY_EQUALS},
};

// InputState's bits for an event's state, with the change the event itself
// makes (the state is what held before it).
unsigned inputBits(unsigned state) {
  unsigned bits = 0;
  if (state & Button1Mask) bits |= kInputLeftButton;
  if (state & Button2Mask) bits |= kInputMiddleButton;
  if (state & Button3Mask) bits |= kInputRightButton;
  if (state & ShiftMask) bits |= kInputShift;
  if (state & ControlMask) bits |= kInputControl;
  if (state & Mod1Mask) bits |= kInputAlt;
  return bits;
}

unsigned inputBitOfButton(unsigned button) {
  switch (button) {
    case Button1: return kInputLeftButton;
    case Button2: return kInputMiddleButton;
    case Button3: return kInputRightButton;
    default: return 0;
  }
}

unsigned inputBitOfKey(KeySym sym) {
  switch (sym) {
    case XK_Shift_L:
    case XK_Shift_R: return kInputShift;
    case XK_Control_L:
    case XK_Control_R: return kInputControl;
    case XK_Alt_L:
    case XK_Alt_R: return kInputAlt;
    default: return 0;
  }
}

// The key as the VST key code the kit's views read: a virtual key, else the
// character typed.
bool keyCodeOf(XKeyEvent& event, VstKeyCode& code) {
  char text[8] = {0};
  KeySym sym = NoSymbol;
  const int length = XLookupString(&event, text, sizeof text, &sym, nullptr);
  code.character = 0;
  code.virt = 0;
  code.modifier = 0;
  if (event.state & ShiftMask) code.modifier |= MODIFIER_SHIFT;
  if (event.state & Mod1Mask) code.modifier |= MODIFIER_ALTERNATE;
  if (event.state & Mod4Mask) code.modifier |= MODIFIER_COMMAND;
  if (event.state & ControlMask) code.modifier |= MODIFIER_CONTROL;
  // The table goes before the text: Backspace (8) would fail the test for 32 below, and Delete
  // (127) would pass as a character.
  for (const KeyRow& row : kKeys)
    if (row.sym == sym) {
      code.virt = row.virt;
      if (row.virt == VKEY_SPACE) code.character = ' ';
      return true;
    }
  // Shift with the A key gives the byte 'A', so character 65 with MODIFIER_SHIFT. A key with
  // neither a row nor such a byte has no code, and the callers drop it.
  if (length == 1 && static_cast<unsigned char>(text[0]) >= 32) {
    code.character = static_cast<unsigned char>(text[0]);
    return true;
  }
  return false;
}

}  // namespace

X11EditorWindow::X11EditorWindow(CFrame* frame, int width, int height) : frame(frame), width(width), height(height) {}

// parent is a window id stored in a pointer and is not dereferenced. A failed create gives null
// and leaves nothing to free; otherwise the caller owns the window.
X11EditorWindow* X11EditorWindow::open(CFrame* frame, void* parent, int width, int height) {
  X11EditorWindow* w = new X11EditorWindow(frame, width, height);
  if (w->create(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent)))) return w;
  delete w;
  return nullptr;
}

// Each step leaves its result in a member at once, so the destructor can free whatever exists
// after an early return; alive turns true only past the last step that can fail.
bool X11EditorWindow::create(unsigned long parentWindow) {
  // Window ids have 29 bits; anything wider is some other kind of handle.
  if (parentWindow == 0 || parentWindow > 0x1ffffffful) return false;
  display = XOpenDisplay(nullptr);
  if (!display) return false;
  // The parent id comes from outside and may name no window; the trap turns the server's error
  // into a false return.
  X11ErrorTrap trap(display);
  XWindowAttributes parentAttributes;
  if (!XGetWindowAttributes(display, parentWindow, &parentAttributes) || !trap.sync()) return false;
  XSetWindowAttributes attributes;
  attributes.event_mask = kEventMask;
  attributes.background_pixmap = None;  // no flash of a background before the first picture
  attributes.border_pixel = 0;
  // Depth, visual and colormap all come from the parent, so they fit one another; the server
  // refuses a window whose colormap and visual differ.
  attributes.colormap = parentAttributes.colormap;
  window = XCreateWindow(display, parentWindow, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                         0, parentAttributes.depth, InputOutput, parentAttributes.visual,
                         CWEventMask | CWBackPixmap | CWBorderPixel | CWColormap, &attributes);
  if (!trap.sync() || !window) {
    // XCreateWindow returns an id before the server has judged the request, so a refused id is
    // dropped here and not destroyed later.
    window = 0;
    return false;
  }
  gc = XCreateGC(display, window, 0, nullptr);
  XMapWindow(display, window);
  if (!trap.sync()) return false;
  image.reset(new X11Image(display, parentAttributes.visual, parentAttributes.depth, width, height));
  if (!image->isValid()) return false;
  alive = true;
  dialogs.reset(new X11Dialogs(window));
  // Entered once here and left once, either on DestroyNotify or in the destructor; windowOpened
  // and windowClosed pair up the same way.
  ModalOwner::enter(getHandle(), dialogs.get());
  loopSource.reset(new HostMainLoopSource);
  // The result is not needed: without a loop to join, the host's idle call does the work.
  loopSource->attach(ConnectionNumber(display), kLoopPeriodMs, &X11EditorWindow::serviceFromHostLoop, this);
  windowOpened();
  return true;
}

X11EditorWindow::~X11EditorWindow() {
  if (!display) return;
  if (alive) {
    // Must come before dialogs is freed, since ModalOwner was given its pointer.
    ModalOwner::leave(getHandle());
    windowClosed();
  }
  InputState::clearWindowState();
  // Removed before the image, the window and the connection, so that the host's loop cannot call
  // back into an editor half taken apart.
  loopSource.reset();
  dialogs.reset();
  {
    // In a block of its own because the trap's destructor syncs on the connection, which must
    // still be open then.
    X11ErrorTrap trap(display);
    image.reset();
    if (gc) XFreeGC(display, static_cast<GC>(gc));
    // The window may be gone with a destroyed parent: the error is caught.
    if (window) XDestroyWindow(display, window);
    trap.sync();
  }
  XCloseDisplay(display);
}

void* X11EditorWindow::getHandle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

void X11EditorWindow::serviceFromHostLoop(void* self) {
  auto* w = static_cast<X11EditorWindow*>(self);
  w->frame->idle();
}

// Reading does not block: it stops when the queue is empty or the window has died. processing
// makes a nested call, made while an event or a timer is being handled, return at once, so events
// are not handled inside one another.
void X11EditorWindow::processEvents() {
  if (processing || !display) return;
  processing = true;
  {
    X11ErrorTrap trap(display);
    while (alive && XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      handle(event);
    }
  }
  // Runs after the trap's block has ended but with processing still set, so a timer cannot start
  // another round.
  runKitTimers();
  processing = false;
}

// A left press with Shift held arrives with Shift alone in its state, so the button's bit is
// added; the release still carries that bit, so it is cleared.
void X11EditorWindow::noteInputState(XEvent& event) {
  switch (event.type) {
    case ButtonPress:
      InputState::setWindowState(inputBits(event.xbutton.state) | inputBitOfButton(event.xbutton.button));
      break;
    case ButtonRelease:
      InputState::setWindowState(inputBits(event.xbutton.state) & ~inputBitOfButton(event.xbutton.button));
      break;
    case MotionNotify:
      InputState::setWindowState(inputBits(event.xmotion.state));
      break;
    case KeyPress:
    case KeyRelease: {
      // Index 0 asks for the key's unshifted symbol, whatever modifiers are held.
      const unsigned key = inputBitOfKey(XLookupKeysym(&event.xkey, 0));
      const unsigned bits = inputBits(event.xkey.state);
      InputState::setWindowState(event.type == KeyPress ? bits | key : bits & ~key);
      break;
    }
    default: break;
  }
}

void X11EditorWindow::handle(XEvent& event) {
  if (event.xany.window != window) return;
  // Comes before the dispatch, so that a control asking InputState from its handler finds this
  // event counted.
  noteInputState(event);
  switch (event.type) {
    case Expose:
      // Only marks the area; the picture reaches the window through present.
      frame->invalidateWindowArea(CRect(event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                                        event.xexpose.y + event.xexpose.height));
      break;
    case DestroyNotify:
      if (event.xdestroywindow.window == window) {
        alive = false;
        ModalOwner::leave(getHandle());
        windowClosed();
      }
      break;
    case ButtonPress: {
      CPoint where(event.xbutton.x, event.xbutton.y);
      const long modifiers = modifierBits(event.xbutton.state);
      const unsigned button = event.xbutton.button;
      if (button >= 4 && button <= 7) {
        // 4/5 turn the wheel up and down, 6/7 left and right.
        const CMouseWheelAxis axis = button <= 5 ? kMouseWheelAxisY : kMouseWheelAxisX;
        // Button 4 gives +1 on the Y axis and 5 gives -1; 6 and 7 give the same on the X axis.
        const float distance = (button == 4 || button == 6) ? 1.f : -1.f;
        frame->onWheel(where, axis, distance, modifiers | buttonBits(event.xbutton.state));
        break;
      }
      const long buttons = buttonBits(event.xbutton.state) | bitOfButton(button) | modifiers;
      // The frame goes first, since its handler may change the focus view that the test below
      // reads.
      frame->onMouseDown(where, buttons);
      // A text field that took the focus gets the keys typed next.
      if (alive && frame->getFocusView() && frame->getFocusView()->isTypeOf("CTextEdit"))
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
      break;
    }
    case ButtonRelease: {
      const unsigned button = event.xbutton.button;
      // The press already counted as the whole wheel step.
      if (button >= 4 && button <= 7) break;
      CPoint where(event.xbutton.x, event.xbutton.y);
      // With left released while right is held, state has both bits and held keeps kRButton alone.
      const long held = buttonBits(event.xbutton.state) & ~bitOfButton(button);
      frame->onMouseUp(where, held | modifierBits(event.xbutton.state));
      break;
    }
    case MotionNotify: {
      // Only the latest position of a burst matters.
      while (XCheckTypedWindowEvent(display, window, MotionNotify, &event)) {
      }
      CPoint where(event.xmotion.x, event.xmotion.y);
      frame->onMouseMoved(where, buttonBits(event.xmotion.state) | modifierBits(event.xmotion.state));
      break;
    }
    case KeyPress:
    case KeyRelease: {
      VstKeyCode code;
      if (!keyCodeOf(event.xkey, code)) break;
      if (event.type == KeyPress)
        frame->onKeyDown(code);
      else
        frame->onKeyUp(code);
      break;
    }
    default: break;
  }
}

// Copies each damaged rectangle to the window; does nothing once the window is destroyed, when the
// server would refuse the drawing.
void X11EditorWindow::present(const CSurface& surface, const std::vector<CRect>& damage) {
  if (!alive || !image) return;
  X11ErrorTrap trap(display);
  for (const CRect& r : damage) image->show(surface, r, window, static_cast<GC>(gc));
  // A shared image is read by the server later: wait, so that the next
  // picture does not overwrite this one while it is read.
  trap.sync();
}

std::vector<long> X11EditorWindow::popUpMenu(COptionMenu* menu, const CRect& control) {
  if (!alive) return {};
  std::vector<long> chosen;
  {
    // popup works on the editor's own connection and ends with this block, so it is gone before
    // the editor is drawn again.
    X11PopupMenu popup(display, window, menu);
    chosen = popup.run(control);
  }
  // What the menu covered is shown again at once: the choice may open a
  // dialog before the editor's next idle.
  present(frame->getWindowSurface(), std::vector<CRect>(1, CRect(0, 0, width, height)));
  return chosen;
}
