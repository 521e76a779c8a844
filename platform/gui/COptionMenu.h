// A menu of text entries ("-" adds a separator) with optional sub-menus.
// Positions count the entries without separators, from 0; the value is the
// position last chosen. A click pops the menu up in the frame's native
// window and takes what the user picks there; with no window system it takes
// the choice the frame has queued (none: dismissed), and hosts and tests may
// also choose directly with takeChoice.
#pragma once

#include <string>
#include <vector>

#include "CParamDisplay.h"

class COptionMenu : public CParamDisplay {
 public:
  COptionMenu(const CRect& size, CControlListener* listener, long tag, CBitmap* background = nullptr,
              CBitmap* bgWhenClick = nullptr, const long style = 0);
  ~COptionMenu() override;

  // index -1 appends; otherwise inserts before that position.
  virtual bool addEntry(const char* text, long index = -1);
  // Keeps a reference on the sub-menu.
  virtual bool addEntry(COptionMenu* subMenu, const char* title);
  virtual bool removeEntry(long position);
  virtual bool removeAllEntry();
  virtual bool setEntry(long position, const char* text);
  // Copies the entry's text (at most 255 characters); false when out of range.
  bool getEntry(long position, char* text) const;
  long getNbEntries() const;
  COptionMenu* getSubMenu(long position) const;

  // The entries in the order a menu shows them: each one's position, -1 for
  // a separator.
  std::vector<long> getShownPositions() const;

  virtual bool checkEntry(long position, bool checked);
  bool isCheckEntry(long position) const;

  // Position shown (the value), and its text when text is given.
  long getCurrent(char* text = nullptr) const;
  bool setCurrent(long position);
  // Position of the last choice made in this menu, -1 before the first.
  long getLastResult() const { return lastResult; }
  // The menu (this or a sub-menu) of the last choice, and the position there.
  COptionMenu* getLastItemMenu(long& position) const;

  // The user picks position: the value becomes it and the listener hears of
  // it. False for a separator, a sub-menu title or a position out of range.
  virtual bool takeChoice(long position);

  void setValue(float val) override;
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  bool isTypeOf(const char* name) const override;

 protected:
  struct Entry {
    std::string text;
    COptionMenu* subMenu = nullptr;
    bool separator = false;
    bool checked = false;
  };
  // Index into entries of a position, -1 when there is none.
  long entryIndex(long position) const;
  void noteChoice(COptionMenu* menu, long position);

  std::vector<Entry> entries;
  CBitmap* bgWhenClick;
  long lastResult = -1;
  COptionMenu* lastMenu = nullptr;
  long lastMenuPosition = -1;
  COptionMenu* parentMenu = nullptr;
};
