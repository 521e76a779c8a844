/*
 * Shows a modal message box or text prompt and waits for its answer. messageBox and askText turn
 * their arguments into a Spec; run lays it out, places the window over the editor and reads events
 * until a button index is chosen. Index 0 accepts, the last one refuses, and -1 means no answer
 * came. layOut's rectangles serve both drawDialog and the click test, so what is drawn and what
 * can be hit agree.
 */
#include "X11Dialogs.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "CDrawContext.h"
#include "CTextEdit.h"
#include "X11ErrorTrap.h"
#include "X11SurfaceWindow.h"

namespace {

const int kMargin = 16;
const int kLineHeight = 18;
const int kFieldHeight = 24;
const int kButtonWidth = 84;
const int kButtonHeight = 26;
const int kButtonGap = 10;
const int kMinimumWidth = 300;
const int kMaximumWidth = 640;
const int kPollMs = 50;

const CColor kDialogBack = {236, 236, 236, 255};
const CColor kDialogText = {16, 16, 16, 255};
const CColor kFieldBack = {255, 255, 255, 255};
const CColor kEdge = {120, 120, 120, 255};
const CColor kDefaultEdge = {52, 101, 164, 255};
const CColor kButtonBack = {250, 250, 250, 255};

const long kDialogEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask;

// Splits at line feeds and drops carriage returns, so "a\r\nb" gives "a" and "b". The last piece
// is added even when empty: null or empty text gives one empty line, and there is always a line to
// lay out.
std::vector<std::string> splitLines(const char* text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (*c != '\r') {
      line += *c;
    }
  }
  lines.push_back(line);
  return lines;
}

struct Layout {
  int width = 0, height = 0;
  int fieldTop = 0;
  std::vector<CRect> buttons;
};

// Stacks the lines, the optional field and the button row from the top, with the buttons flush
// right in their given order. One short line with Yes and No: width 300, buttons at y = 16 + 18 +
// 16 = 50 and x = 300 - 16 - 168 - 10 = 106 and 200, height 50 + 26 + 16 = 92. A field adds 6 +
// 24, moving the buttons down to 80. buttons must not be empty.
Layout layOut(const std::vector<std::string>& lines, const std::vector<std::string>& buttons, bool textField) {
  CSurface measure(1, 1);
  CDrawContext context(nullptr, &measure);
  // The same font as in drawDialog, or the measured widths would not fit the drawn text.
  context.setFont(kSystemFont);
  int width = kMinimumWidth;
  for (const std::string& l : lines) width = std::max(width, static_cast<int>(context.getStringWidth(l.c_str())) + 2 * kMargin);
  width = std::min(width, kMaximumWidth);
  Layout layout;
  layout.width = width;
  int y = kMargin + static_cast<int>(lines.size()) * kLineHeight;
  if (textField) {
    y += 6;
    layout.fieldTop = y;
    y += kFieldHeight;
  }
  y += kMargin;
  int x = width - kMargin - static_cast<int>(buttons.size()) * kButtonWidth -
          static_cast<int>(buttons.size() - 1) * kButtonGap;
  for (size_t i = 0; i < buttons.size(); ++i) {
    layout.buttons.push_back(CRect(x, y, x + kButtonWidth, y + kButtonHeight));
    x += kButtonWidth + kButtonGap;
  }
  layout.height = y + kButtonHeight + kMargin;
  return layout;
}

// Paints the whole dialog anew into the surface; the screen changes only when the caller shows the
// window.
void drawDialog(CSurface& surface, const Layout& layout, const std::vector<std::string>& lines,
                const std::vector<std::string>& buttons, bool textField, const std::string& typed) {
  CDrawContext context(nullptr, &surface);
  context.setFont(kSystemFont);
  context.setFillColor(kDialogBack);
  context.fillRect(CRect(0, 0, layout.width, layout.height));
  context.setFontColor(kDialogText);
  int y = kMargin;
  for (const std::string& l : lines) {
    context.drawString(l.c_str(), CRect(kMargin, y, layout.width - kMargin, y + kLineHeight), false, kLeftText);
    y += kLineHeight;
  }
  if (textField) {
    const CRect field(kMargin, layout.fieldTop, layout.width - kMargin, layout.fieldTop + kFieldHeight);
    context.setFillColor(kFieldBack);
    context.setFrameColor(kEdge);
    context.drawRect(field, kDrawFilledAndStroked);
    CRect inside(field);
    inside.inset(5, 1);
    // The end of a long text stays in view, with the caret after it.
    std::string shown = typed;
    while (!shown.empty() && context.getStringWidth(shown.c_str()) > inside.width() - 4) shown.erase(0, 1);
    context.drawString(shown.c_str(), inside, false, kLeftText);
    const CCoord caret = inside.left + context.getStringWidth(shown.c_str()) + 1;
    context.setFrameColor(kDialogText);
    context.drawLine(CPoint(caret, field.top + 4), CPoint(caret, field.bottom - 5));
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    context.setFillColor(kButtonBack);
    context.setFrameColor(i == 0 ? kDefaultEdge : kEdge);
    context.drawRect(layout.buttons[i], kDrawFilledAndStroked);
    context.drawString(buttons[i].c_str(), layout.buttons[i], false, kCenterText);
  }
}

}  // namespace

int X11Dialogs::run(const Spec& spec, std::string& typed) {
  // A connection of its own: the editor's events wait on the editor's.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  int answer = -1;
  {
    const Layout layout = layOut(spec.lines, spec.buttons, spec.textField);
    const Window root = DefaultRootWindow(display);
    // Both stay 0, and owner too, if the editor window cannot be read; the dialog then opens in
    // the screen's corner.
    int x = 0, y = 0;
    Window owner = 0;
    {
      X11ErrorTrap trap(display);
      XWindowAttributes editor;
      Window child = 0;
      int ex = 0, ey = 0;
      if (XGetWindowAttributes(display, editorWindow, &editor) &&
          XTranslateCoordinates(display, editorWindow, root, 0, 0, &ex, &ey, &child) && trap.sync()) {
        // An editor at 100, 800 wide, and a dialog 300 wide give 100 + 250 = 350. An editor
        // smaller than the dialog can make this negative, which the clamp below corrects.
        x = ex + (editor.width - layout.width) / 2;
        y = ey + (editor.height - layout.height) / 2;
        owner = X11SurfaceWindow::topLevelOf(display, editorWindow);
      }
    }
    // The outer max wins, so a dialog larger than the screen starts at 0 and keeps its top left
    // corner in view.
    x = std::max(0, std::min(x, DisplayWidth(display, DefaultScreen(display)) - layout.width));
    y = std::max(0, std::min(y, DisplayHeight(display, DefaultScreen(display)) - layout.height));
    X11SurfaceWindow window(display, x, y, layout.width, layout.height, false, kDialogEvents);
    if (window.isValid()) {
      const Window w = window.getWindow();
      XStoreName(display, w, spec.title.c_str());
      if (owner) XSetTransientForHint(display, w, owner);
      Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
      Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
      // Xlib takes format 32 data as an array of longs, whatever their size, so the Atom is passed
      // as it is.
      XChangeProperty(display, w, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
      // Asks the window manager to send a message when the user closes the window, where it might
      // otherwise cut the connection.
      Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
      XSetWMProtocols(display, w, &deleteWindow, 1);
      XSizeHints hints;
      std::memset(&hints, 0, sizeof hints);
      hints.flags = PPosition | PMinSize | PMaxSize;
      hints.x = x;
      hints.y = y;
      // Equal minimum and maximum sizes ask for a window that cannot be resized, as the layout is
      // computed only once.
      hints.min_width = hints.max_width = layout.width;
      hints.min_height = hints.max_height = layout.height;
      XSetWMNormalHints(display, w, &hints);
      drawDialog(window.getSurface(), layout, spec.lines, spec.buttons, spec.textField, typed);
      XMapRaised(display, w);
      XFlush(display);
      // With a single button this is 0, so Escape or closing an OK box counts as OK; with Yes and
      // No it is 1.
      const int refuse = static_cast<int>(spec.buttons.size()) - 1;
      int pressed = -1;
      while (answer < 0) {
        // XPending comes before poll because events already read into Xlib's queue no longer make
        // the socket readable; it also sends the requests still buffered.
        if (!XPending(display)) {
          pollfd fd = {ConnectionNumber(display), POLLIN, 0};
          if (poll(&fd, 1, kPollMs) < 0) break;
          continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.xany.window != w) continue;
        bool changed = false;
        switch (event.type) {
          case MapNotify: {
            X11ErrorTrap trap(display);
            // Only a viewable window can take the focus, hence the wait for MapNotify; the trap
            // catches the error if the window is not viewable at this moment.
            XSetInputFocus(display, w, RevertToParent, CurrentTime);
            trap.sync();
            break;
          }
          case Expose:
            if (event.xexpose.count == 0) window.show();
            break;
          case DestroyNotify:
            answer = refuse;
            break;
          case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) answer = refuse;
            break;
          case ButtonPress:
          case ButtonRelease: {
            // A click counts only when pressed and released on the same button; a press elsewhere
            // stores -1, which the release test turns down.
            int at = -1;
            for (size_t i = 0; i < layout.buttons.size(); ++i)
              if (layout.buttons[i].pointInside(CPoint(event.xbutton.x, event.xbutton.y))) at = static_cast<int>(i);
            if (event.type == ButtonPress)
              pressed = at;
            else if (at >= 0 && at == pressed)
              answer = at;
            break;
          }
          case KeyPress: {
            char text[8] = {0};
            KeySym sym = NoSymbol;
            const int length = XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
            if (sym == XK_Return || sym == XK_KP_Enter) {
              answer = 0;
            } else if (sym == XK_Escape) {
              answer = refuse;
            } else if (spec.textField && sym == XK_BackSpace) {
              if (!typed.empty()) typed.pop_back();
              changed = true;
            } else if (spec.textField && length == 1 && static_cast<unsigned char>(text[0]) >= 32 &&
                       typed.size() < spec.maxLength) {
              // maxLength counts bytes; once it is reached, further characters are ignored.
              typed += text[0];
              changed = true;
            }
            break;
          }
          default: break;
        }
        if (changed) {
          drawDialog(window.getSurface(), layout, spec.lines, spec.buttons, spec.textField, typed);
          window.show();
        }
      }
    }
  }
  // The window went with the block above, before the connection it was made on closes.
  XCloseDisplay(display);
  return answer;
}

// An unanswered run (-1) reads as No, or as OK when that is the only button.
DialogAnswer X11Dialogs::messageBox(const char* caption, const char* text, MessageBoxButtons buttons,
                                    MessageBoxIcon icon) {
  Spec spec;
  spec.title = caption ? caption : "";
  spec.lines = splitLines(text);
  if (buttons == kButtonsYesNo)
    spec.buttons = {"Yes", "No"};
  else
    spec.buttons = {"OK"};
  std::string unused;
  const int answer = run(spec, unused);
  if (buttons == kButtonsYesNo) return answer == 0 ? kAnswerYes : kAnswerNo;
  return kAnswerOk;
}

// The buffer is emptied before the answer is looked at, so a refusal or a failure gives false and
// an empty string.
bool X11Dialogs::askText(const char* title, const char* prompt, char* text, size_t size) {
  if (!text || size == 0) return false;
  Spec spec;
  spec.title = title ? title : "";
  spec.lines = splitLines(prompt);
  spec.buttons = {"OK", "Cancel"};
  spec.textField = true;
  // One byte is kept for the ending zero: a 32 byte buffer takes at most 31 characters.
  spec.maxLength = std::min(size - 1, CTextEdit::kMaxLength);
  std::string typed;
  const int answer = run(spec, typed);
  text[0] = 0;
  if (answer != 0) return false;
  std::snprintf(text, size, "%s", typed.c_str());
  return true;
}
