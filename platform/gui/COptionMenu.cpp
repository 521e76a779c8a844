/*
 * Keeps a list of entries and sub-menus and turns a pick into a value and a listener call. The
 * public methods take positions, which entryIndex translates to indexes in the entry list, since
 * separators take up an index but no position. A click asks the parent frame for a path of
 * positions, walks it through the sub-menus and calls takeChoice on the last menu. That menu takes
 * the value, while noteChoice records the pick in it and in each menu above it.
 */
#include "COptionMenu.h"

#include <cmath>
#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                         CBitmap* bgWhenClick, const long style)
    : CParamDisplay(size, background, style), bgWhenClick(bgWhenClick) {
  // The base constructor takes neither listener nor tag, so they are set here.
  this->listener = listener;
  this->tag = tag;
  if (bgWhenClick) bgWhenClick->remember();
  setWantsFocus(true);
}

COptionMenu::~COptionMenu() {
  // Also clears the sub-menus' parentMenu, so one that is still referenced elsewhere does not
  // point at a destroyed menu.
  removeAllEntry();
  if (bgWhenClick) bgWhenClick->forget();
}

// For the entries A, separator, B, position 1 gives index 2 and position 2 gives -1.
long COptionMenu::entryIndex(long position) const {
  if (position < 0) return -1;
  long p = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].separator) continue;
    if (p == position) return static_cast<long>(i);
    ++p;
  }
  return -1;
}

bool COptionMenu::addEntry(const char* text, long index) {
  Entry e;
  e.text = text ? text : "";
  e.separator = e.text == "-";
  // A position with no entry appends as well. Inserting before position 1 of A, separator, B puts
  // the new entry after the separator.
  long at = index < 0 ? -1 : entryIndex(index);
  if (at < 0)
    entries.push_back(e);
  else
    entries.insert(entries.begin() + at, e);
  return true;
}

bool COptionMenu::addEntry(COptionMenu* subMenu, const char* title) {
  if (!subMenu) return false;
  subMenu->remember();
  // There is one parent link, so a sub-menu added to several menus reports its picks to the last
  // of them.
  subMenu->parentMenu = this;
  Entry e;
  e.text = title ? title : "";
  e.subMenu = subMenu;
  entries.push_back(e);
  return true;
}

bool COptionMenu::removeEntry(long position) {
  long at = entryIndex(position);
  if (at < 0) return false;
  if (COptionMenu* sub = entries[static_cast<size_t>(at)].subMenu) {
    // Done before forget, which may destroy the sub-menu.
    sub->parentMenu = nullptr;
    sub->forget();
  }
  entries.erase(entries.begin() + at);
  return true;
}

bool COptionMenu::removeAllEntry() {
  for (Entry& e : entries)
    if (e.subMenu) {
      e.subMenu->parentMenu = nullptr;
      e.subMenu->forget();
    }
  entries.clear();
  lastMenu = nullptr;
  lastMenuPosition = -1;
  setDirty(true);
  return true;
}

bool COptionMenu::setEntry(long position, const char* text) {
  long at = entryIndex(position);
  if (at < 0) return false;
  entries[static_cast<size_t>(at)].text = text ? text : "";
  setDirty(true);
  return true;
}

// text needs room for 256 characters. It is emptied first, so a position out of range leaves an
// empty string.
bool COptionMenu::getEntry(long position, char* text) const {
  long at = entryIndex(position);
  if (text) text[0] = 0;
  if (at < 0) return false;
  if (text) {
    std::strncpy(text, entries[static_cast<size_t>(at)].text.c_str(), 255);
    // strncpy writes no terminator when the text fills all 255 characters.
    text[255] = 0;
  }
  return true;
}

long COptionMenu::getNbEntries() const {
  long n = 0;
  for (const Entry& e : entries)
    if (!e.separator) ++n;
  return n;
}

COptionMenu* COptionMenu::getSubMenu(long position) const {
  long at = entryIndex(position);
  return at < 0 ? nullptr : entries[static_cast<size_t>(at)].subMenu;
}

std::vector<long> COptionMenu::getShownPositions() const {
  std::vector<long> shown;
  long p = 0;
  for (const Entry& e : entries) shown.push_back(e.separator ? -1 : p++);
  return shown;
}

bool COptionMenu::checkEntry(long position, bool checked) {
  long at = entryIndex(position);
  if (at < 0) return false;
  entries[static_cast<size_t>(at)].checked = checked;
  return true;
}

bool COptionMenu::isCheckEntry(long position) const {
  long at = entryIndex(position);
  return at >= 0 && entries[static_cast<size_t>(at)].checked;
}

long COptionMenu::getCurrent(char* text) const {
  // setValue and takeChoice store whole numbers, so the cast loses nothing from them.
  long position = static_cast<long>(value);
  if (text) getEntry(position, text);
  return position;
}

bool COptionMenu::setCurrent(long position) {
  if (entryIndex(position) < 0) return false;
  setValue(static_cast<float>(position));
  return true;
}

COptionMenu* COptionMenu::getLastItemMenu(long& position) const {
  position = lastMenuPosition;
  return lastMenu;
}

void COptionMenu::noteChoice(COptionMenu* menu, long position) {
  lastMenu = menu;
  lastMenuPosition = position;
  // Climbs to the top menu, so getLastItemMenu there finds a pick made at any depth.
  if (parentMenu) parentMenu->noteChoice(menu, position);
}

bool COptionMenu::takeChoice(long position) {
  long at = entryIndex(position);
  if (at < 0 || entries[static_cast<size_t>(at)].subMenu) return false;
  if (style & kCheckStyle)
    for (long p = 0; p < getNbEntries(); ++p) checkEntry(p, p == position);
  lastResult = position;
  // Recorded before valueChanged, so the listener can already ask for the last item menu.
  noteChoice(this, position);
  value = static_cast<float>(position);
  setDirty(true);
  if (listener) listener->valueChanged(this);
  return true;
}

void COptionMenu::setValue(float val) {
  // Callers often pass index / count x count, which single precision can
  // leave just below the whole number (13 / 22 x 22 = 12.999999): take the
  // nearest entry, not the one below.
  if (!(val > -0.5f)) return;
  const long position = static_cast<long>(std::floor(val + 0.5f));
  if (entryIndex(position) < 0) return;
  value = static_cast<float>(position);
  // A check-style menu marks the entry it shows.
  if (style & kCheckStyle)
    for (long p = 0; p < getNbEntries(); ++p) checkEntry(p, p == position);
}

void COptionMenu::draw(CDrawContext* context) {
  char text[256];
  getCurrent(text);
  drawText(context, text);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  // The popped-up menu: follow the chosen positions through sub-menus.
  std::vector<long> path;
  // An empty path, as when there is no frame, changes nothing, though the edit below still opens
  // and closes.
  if (pParentFrame) path = pParentFrame->popUpMenu(this);
  beginEdit();
  COptionMenu* menu = this;
  // The path {2, 1} enters the sub-menu at position 2 and takes position 1 there. The walk stops
  // if a step has no sub-menu.
  for (size_t i = 0; menu && i < path.size(); ++i) {
    if (i + 1 < path.size())
      menu = menu->getSubMenu(path[i]);
    else
      menu->takeChoice(path[i]);
  }
  endEdit();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool COptionMenu::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "COptionMenu") == 0) || CParamDisplay::isTypeOf(name);
}
