/*
 * Runs a menu as a nested event loop that returns once an entry is picked or the menu is
 * dismissed. The open menus form a stack, levels, with the root at the front and the deepest
 * sub-menu at the back; each level owns its window and its rows. Pointer events are mapped to a
 * level and row by hit, then go to highlight, which opens and closes sub-menus, or to choose,
 * which records the path and sets done. Keys act on the deepest level. Events for other windows
 * are held back and returned to the queue at the end.
 */
#include "X11PopupMenu.h"

#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>

#include "CDrawContext.h"
#include "COptionMenu.h"
#include "X11ErrorTrap.h"
#include "X11SurfaceWindow.h"

namespace {

using namespace X11MenuLayout;

const CColor kMenuBack = {242, 242, 242, 255};
const CColor kMenuBorder = {96, 96, 96, 255};
const CColor kMenuText = {16, 16, 16, 255};
const CColor kHighlightBack = {52, 101, 164, 255};
const CColor kHighlightText = {255, 255, 255, 255};
const CColor kSeparator = {190, 190, 190, 255};

// Expose has to be selected because a level is drawn before it is mapped; run sends its surface
// again when the event comes.
const long kMenuEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                         StructureNotifyMask;
// A grab can fail while the window is not yet viewable: a few more tries.
const int kGrabTries = 20;
const int kPollMs = 50;

}  // namespace

X11PopupMenu::X11PopupMenu(Display* display, Window editor, COptionMenu* menu)
    : display(display), editor(editor), menu(menu) {}

// Ends the grabs and closes the windows on every way out of run, early returns included. The
// levels are cleared inside the body so that this happens while the trap is still set.
X11PopupMenu::~X11PopupMenu() {
  X11ErrorTrap trap(display);
  XUngrabPointer(display, CurrentTime);
  XUngrabKeyboard(display, CurrentTime);
  levels.clear();
  trap.sync();
}

// Lays out the rows, then creates, draws and maps the window. An entry, a separator and an entry
// get the tops 3, 23 and 30, and the window is 53 high. On failure levels is left as it was.
bool X11PopupMenu::openLevel(COptionMenu* m, int rootX, int rootY) {
  Level level;
  level.menu = m;
  // Text can be measured only through a context, and the window's size is not known yet, so a
  // one-pixel surface stands in.
  CSurface measure(1, 1);
  CDrawContext context(nullptr, &measure);
  context.setFont(kSystemFont);
  int width = kMinimumWidth;
  int y = kPadding;
  char text[256];
  for (long position : m->getShownPositions()) {
    Row row;
    row.position = position;
    row.top = y;
    if (position < 0) {
      y += kSeparatorHeight;
    } else {
      m->getEntry(position, text);
      row.text = text;
      row.checked = m->isCheckEntry(position);
      row.subMenu = m->getSubMenu(position);
      y += kEntryHeight;
      // The inset counts on both sides: a text 100 wide asks for 144. The widest entry decides,
      // and never less than the minimum.
      width = std::max(width, static_cast<int>(context.getStringWidth(text)) + 2 * kTextInset);
    }
    row.bottom = y;
    level.rows.push_back(row);
  }
  const int height = y + kPadding;
  // Kept on the screen: shifted left or up where it would run off.
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  // On a screen 1920 wide, a menu 144 wide asked for at 1850 moves to 1776. A menu larger than the
  // screen starts at 0.
  if (rootX + width > screenWidth) rootX = std::max(0, screenWidth - width);
  if (rootY + height > screenHeight) rootY = std::max(0, screenHeight - height);
  level.window.reset(new X11SurfaceWindow(display, rootX, rootY, width, height, true, kMenuEvents));
  if (!level.window->isValid()) return false;
  // Appending may move the levels already there, so a reference to a Level or Row taken before
  // this call must not be used after it.
  levels.push_back(std::move(level));
  draw(levels.back());
  XMapRaised(display, levels.back().window->getWindow());
  return true;
}

// Pops from the back, which destroys the windows deepest first. The given level stays, so with
// three open, level 0 leaves just the root.
void X11PopupMenu::closeLevelsAfter(size_t level) {
  while (levels.size() > level + 1) levels.pop_back();
}

// Repaints the whole level into its surface and sends it, so a change of highlight needs no record
// of what was lit before.
void X11PopupMenu::draw(Level& level) {
  CSurface& surface = level.window->getSurface();
  CDrawContext context(nullptr, &surface);
  context.setFont(kSystemFont);
  const CRect whole(0, 0, surface.getWidth(), surface.getHeight());
  context.setFillColor(kMenuBack);
  context.fillRect(whole);
  context.setFrameColor(kMenuBorder);
  context.drawRect(whole);
  for (size_t i = 0; i < level.rows.size(); ++i) {
    const Row& row = level.rows[i];
    // One pixel in from the left and right, so that a lit row does not paint over the border.
    const CRect area(1, row.top, surface.getWidth() - 1, row.bottom);
    if (row.position < 0) {
      context.setFrameColor(kSeparator);
      const CCoord middle = (row.top + row.bottom) / 2;
      context.drawLine(CPoint(4, middle), CPoint(surface.getWidth() - 5, middle));
      continue;
    }
    const bool lit = static_cast<int>(i) == level.highlighted;
    if (lit) {
      context.setFillColor(kHighlightBack);
      context.fillRect(area);
    }
    const CColor ink = lit ? kHighlightText : kMenuText;
    context.setFontColor(ink);
    context.setFrameColor(ink);
    // The inset on the left leaves room for the check mark, and the one on the right for the
    // sub-menu arrow.
    CRect textArea(kTextInset, row.top, surface.getWidth() - kTextInset, row.bottom);
    context.drawString(row.text.c_str(), textArea, false, kLeftText);
    const CCoord middle = (row.top + row.bottom) / 2;
    if (row.checked) {
      context.drawLine(CPoint(7, middle), CPoint(10, middle + 3));
      context.drawLine(CPoint(10, middle + 3), CPoint(15, middle - 4));
    }
    if (row.subMenu) {
      const CCoord right = surface.getWidth() - 8;
      context.drawLine(CPoint(right - 4, middle - 4), CPoint(right, middle));
      context.drawLine(CPoint(right, middle), CPoint(right - 4, middle + 4));
    }
  }
  level.window->show();
}

// Sets level and row only when it returns true. Row is then -1 over a separator or the padding,
// which callers must tell apart from a point outside the menus.
bool X11PopupMenu::hit(int rootX, int rootY, size_t& level, int& row) const {
  // The deepest menu is on top.
  for (size_t l = levels.size(); l-- > 0;) {
    const X11SurfaceWindow& w = *levels[l].window;
    const int x = rootX - w.getX(), y = rootY - w.getY();
    if (x < 0 || y < 0 || x >= w.getWidth() || y >= w.getHeight()) continue;
    level = l;
    row = -1;
    for (size_t i = 0; i < levels[l].rows.size(); ++i)
      if (y >= levels[l].rows[i].top && y < levels[l].rows[i].bottom && levels[l].rows[i].position >= 0)
        row = static_cast<int>(i);
    return true;
  }
  return false;
}

// Lights a row and makes the levels below match it: the row's sub-menu if it has one, otherwise
// none.
void X11PopupMenu::highlight(size_t level, int row) {
  Level& l = levels[level];
  if (l.highlighted != row) {
    l.highlighted = row;
    draw(l);
  }
  if (row < 0) return;
  const Row& r = l.rows[static_cast<size_t>(row)];
  // A sub-menu opens beside its entry; pointing elsewhere closes deeper ones.
  const bool openBelow = levels.size() > level + 1 && levels[level + 1].menu == r.subMenu;
  // Pointer motion calls this again and again for the same row; without this return the open
  // sub-menu would be closed and rebuilt each time.
  if (openBelow) return;
  closeLevelsAfter(level);
  // Overlaps the parent by two pixels, so the pointer crosses no gap. Taking off the padding puts
  // the first entry level with its parent row: a window at y 50 and a row top of 23 give 70, and
  // the entry starts at 73. Neither l nor r may be used after this call.
  if (r.subMenu) openLevel(r.subMenu, l.window->getX() + l.window->getWidth() - 2, l.window->getY() + r.top - kPadding);
}

// Ends the menu only for an entry without a sub-menu; one with a sub-menu just opens it.
bool X11PopupMenu::choose(size_t level, int row) {
  if (row < 0) return false;
  const Row& r = levels[level].rows[static_cast<size_t>(row)];
  if (r.subMenu) {
    highlight(level, row);
    return false;
  }
  chosen.clear();
  // The highlighted rows of the outer levels are the way to this one: position 2 lit in the root
  // and position 0 picked in its sub-menu give {2, 0}.
  for (size_t l = 0; l < level; ++l) {
    const Level& outer = levels[l];
    if (outer.highlighted < 0) return false;
    chosen.push_back(outer.rows[static_cast<size_t>(outer.highlighted)].position);
  }
  chosen.push_back(r.position);
  done = true;
  return true;
}

// Moves within the deepest level, passing over separators and wrapping at the ends. It sets the
// highlight directly and so opens no sub-menu; that waits for Right or Return.
void X11PopupMenu::moveHighlight(int step) {
  Level& l = levels.back();
  const int count = static_cast<int>(l.rows.size());
  int row = l.highlighted;
  for (int tries = 0; tries < count; ++tries) {
    // With nothing lit, down starts at the first row and up at the last. Adding count keeps the
    // remainder from going negative: of 3 rows, 0 - 1 + 3 gives 2.
    row = row < 0 ? (step > 0 ? 0 : count - 1) : (row + step + count) % count;
    if (l.rows[static_cast<size_t>(row)].position >= 0) break;
  }
  // A menu of separators alone uses up its tries and ends on one, which must not be lit.
  if (row >= 0 && l.rows[static_cast<size_t>(row)].position >= 0) {
    l.highlighted = row;
    draw(l);
  }
}

std::vector<long> X11PopupMenu::run(const CRect& control) {
  if (!menu || menu->getNbEntries() == 0) return {};
  int rootX = 0, rootY = 0;
  Window child = 0;
  {
    // The editor's window belongs to someone else and may already be gone; the trap turns that
    // into an empty result.
    X11ErrorTrap trap(display);
    XTranslateCoordinates(display, editor, DefaultRootWindow(display), static_cast<int>(control.left),
                          static_cast<int>(control.bottom), &rootX, &rootY, &child);
    if (!trap.sync()) return {};
  }
  if (!openLevel(menu, rootX, rootY)) return {};
  const Window top = levels.front().window->getWindow();
  bool grabbed = false;
  for (int i = 0; i < kGrabTries && !grabbed; ++i) {
    // Makes the server handle the map request before the grab is tried. With 5 ms after each
    // failure, the tries pause for 100 ms at most.
    XSync(display, False);
    // Without owner events, pointer events are reported relative to the root menu's window even
    // over a sub-menu, which is why the loop uses root coordinates throughout.
    grabbed = XGrabPointer(display, top, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                           GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    if (!grabbed) poll(nullptr, 0, 5);
  }
  if (!grabbed) return {};
  XGrabKeyboard(display, top, False, GrabModeAsync, GrabModeAsync, CurrentTime);

  // Events of the editor's window wait until the menu is gone.
  std::vector<XEvent> others;
  while (!done) {
    // XPending comes before the poll because Xlib may already have read events into its queue, and
    // the socket would not show those. It also flushes the drawing requests.
    if (!XPending(display)) {
      pollfd fd = {ConnectionNumber(display), POLLIN, 0};
      if (poll(&fd, 1, kPollMs) < 0) break;
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    bool ours = false;
    for (Level& l : levels)
      if (event.xany.window == l.window->getWindow()) {
        ours = true;
        // Count is the number of Expose events still to follow, so one show answers the whole
        // series.
        if (event.type == Expose && event.xexpose.count == 0) l.window->show();
      }
    // Pointer and key events go on to the switch whatever window they name; other events for
    // foreign windows are kept for later.
    if (!ours && event.type != MotionNotify && event.type != ButtonPress && event.type != ButtonRelease &&
        event.type != KeyPress) {
      others.push_back(event);
      // The editor's window went away under the menu: nothing to choose for.
      if (event.type == DestroyNotify && event.xdestroywindow.window == editor) break;
      continue;
    }
    size_t level = 0;
    int row = -1;
    switch (event.type) {
      case MotionNotify:
        // Over a separator or outside the menus the highlight stays, and with it any open
        // sub-menu.
        if (hit(event.xmotion.x_root, event.xmotion.y_root, level, row) && row >= 0) highlight(level, row);
        break;
      case ButtonPress:
        // Higher buttons, such as the wheel's, neither pick nor dismiss.
        if (event.xbutton.button > 3) break;
        if (!hit(event.xbutton.x_root, event.xbutton.y_root, level, row)) done = true;
        break;
      case ButtonRelease:
        // The release of the click that opened the menu lands on the
        // control, outside the menu: the menu stays up.
        if (event.xbutton.button <= 3 && hit(event.xbutton.x_root, event.xbutton.y_root, level, row))
          choose(level, row);
        break;
      case KeyPress: {
        const KeySym sym = XLookupKeysym(&event.xkey, 0);
        if (sym == XK_Escape) {
          done = true;
        } else if (sym == XK_Down) {
          moveHighlight(1);
        } else if (sym == XK_Up) {
          moveHighlight(-1);
        } else if (sym == XK_Left) {
          // Closes just the deepest level: with three open, level 1 is the last one kept. The root
          // does not close this way.
          if (levels.size() > 1) closeLevelsAfter(levels.size() - 2);
        } else if (sym == XK_Right || sym == XK_Return || sym == XK_KP_Enter) {
          const size_t deepest = levels.size() - 1;
          const int lit = levels[deepest].highlighted;
          if (lit >= 0 && levels[deepest].rows[static_cast<size_t>(lit)].subMenu) {
            closeLevelsAfter(deepest);
            highlight(deepest, lit);
            // Lights the first entry of the new sub-menu, but only if it did open; otherwise the
            // parent's highlight would move.
            if (levels.size() > deepest + 1) moveHighlight(1);
          } else if (sym != XK_Right) {
            choose(deepest, lit);
          }
        }
        break;
      }
      default: break;
    }
  }
  // XPutBackEvent puts an event at the head of the queue, so going backwards restores the order:
  // A, B, C are pushed as C, B, A.
  for (auto it = others.rbegin(); it != others.rend(); ++it) XPutBackEvent(display, &*it);
  return done ? chosen : std::vector<long>();
}
