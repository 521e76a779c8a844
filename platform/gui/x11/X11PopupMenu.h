// An option menu popped up on Linux: an override-redirect window just below
// the control, one more to the right for each sub-menu opened, drawn by the
// kit. The pointer and keyboard are grabbed while it is up; a release or a
// click on an entry picks it, a click elsewhere or Escape dismisses it, and
// the arrow keys and Return work it from the keyboard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "CRect.h"

class COptionMenu;
class X11SurfaceWindow;

// Where entries sit in a popped-up menu window, for hosts and tests that
// work it: entries top to bottom from kPadding, separators in between.
namespace X11MenuLayout {
constexpr int kPadding = 3;
constexpr int kEntryHeight = 20;
constexpr int kSeparatorHeight = 7;
constexpr int kTextInset = 22;
constexpr int kMinimumWidth = 120;
}  // namespace X11MenuLayout

class X11PopupMenu {
 public:
  // editor is the window whose coordinates the control's rectangle is in.
  X11PopupMenu(Display* display, Window editor, COptionMenu* menu);
  ~X11PopupMenu();

  // Positions chosen, from the menu inwards; empty when dismissed.
  std::vector<long> run(const CRect& control);

 private:
  struct Row {
    std::string text;
    long position = -1;  // -1: a separator
    bool checked = false;
    COptionMenu* subMenu = nullptr;
    int top = 0, bottom = 0;
  };
  struct Level {
    COptionMenu* menu = nullptr;
    std::vector<Row> rows;
    int highlighted = -1;  // row index
    std::unique_ptr<X11SurfaceWindow> window;
  };

  bool openLevel(COptionMenu* menu, int rootX, int rootY);
  void closeLevelsAfter(size_t level);
  void draw(Level& level);
  // The level and row under a root position; false when outside every menu.
  bool hit(int rootX, int rootY, size_t& level, int& row) const;
  void highlight(size_t level, int row);
  bool choose(size_t level, int row);
  void moveHighlight(int step);

  Display* display;
  Window editor;
  COptionMenu* menu;
  std::vector<Level> levels;
  std::vector<long> chosen;
  bool done = false;
};
