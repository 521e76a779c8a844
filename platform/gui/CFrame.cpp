/*
 * Connects an editor's view tree to its window: input comes in through a headless record's
 * callbacks or a native window's events, and pixels go out through one surface. Incoming events
 * record the mouse state, then go to the modal view if there is one, else to the container's
 * routing or the focus view. Drawing notes damaged rectangles when a native window exists, and
 * presentDamage merges them and shows them at the end of a pass. The inIdle flag keeps idle from
 * nesting and makes redraws within a pass leave the showing to its end.
 */
#include "CFrame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <typeinfo>
#if defined(__GNUC__)
#include <cxxabi.h>
#endif

#include "AEffGUIEditor.h"
#include "CDrawContext.h"
#include "CControl.h"
#include "COptionMenu.h"
#include "CVSTGUITimer.h"
#include "EditorWindow.h"
#include "NativeEditorWindow.h"
#include "SystemClock.h"

namespace {

// The pointer must have been stored as a CFrame*, as linkWindow does with this, because a cast
// from void* makes no adjustment for base classes.
CFrame* asFrame(void* f) { return static_cast<CFrame*>(f); }

int32_t windowMouseDown(void* f, int32_t x, int32_t y, int32_t buttons) {
  CPoint p(x, y);
  return asFrame(f)->onMouseDown(p, buttons);
}
int32_t windowMouseMoved(void* f, int32_t x, int32_t y, int32_t buttons) {
  CPoint p(x, y);
  return asFrame(f)->onMouseMoved(p, buttons);
}
int32_t windowMouseUp(void* f, int32_t x, int32_t y, int32_t buttons) {
  CPoint p(x, y);
  return asFrame(f)->onMouseUp(p, buttons);
}
int32_t windowWheel(void* f, int32_t x, int32_t y, float distance, int32_t buttons) {
  return asFrame(f)->onWheel(CPoint(x, y), kMouseWheelAxisY, distance, buttons) ? 1 : 0;
}
void windowQueueMenuChoice(void* f, const int32_t* positions, int32_t count) {
  std::vector<long> path;
  // Null positions or a count of zero queue an empty path, which replaces any earlier choice and
  // counts as dismissing the menu.
  for (int32_t i = 0; positions && i < count; ++i) path.push_back(positions[i]);
  asFrame(f)->queueMenuChoice(path);
}
int32_t windowChooseMenuEntry(void* f, int32_t tag, int32_t position) {
  return asFrame(f)->chooseMenuEntry(tag, position) ? 1 : 0;
}
void windowAdvanceTime(void* f, uint32_t ms) { CVSTGUITimer::advanceTime(ms); }
int32_t windowReadPixels(void* f, uint8_t* rgba, int32_t width, int32_t height) {
  CFrame* frame = asFrame(f);
  const CSurface& s = frame->getWindowSurface();
  // The caller's buffer must match the surface exactly, at four bytes a pixel with no row padding.
  // idle then brings the surface up to date before the copy; if a pass is already running it
  // returns at once and the pixels are copied as they stand.
  if (!rgba || width != s.getWidth() || height != s.getHeight()) return 0;
  frame->idle();
  std::memcpy(rgba, s.bytes(), static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return 1;
}

// Kit classes from the most to the least specific: a view is reported as
// the first one it is.
const char* const kKitTypes[] = {"CAnimKnob",     "CKnob",      "CVerticalSwitch", "CHorizontalSwitch", "COnOffButton",
                                 "CKickButton",   "CSlider",    "CMovieBitmap",    "CVuMeter",          "COptionMenu",
                                 "CTextEdit",     "CParamDisplay", "CSplashScreen", "CAutoAnimation",   "CFrame",
                                 "CViewContainer", "CControl",  "CView"};

// Copies as much of name as fits, always terminated.
void copyName(char* out, size_t size, const char* name) {
  // size must be at least 1, since size - 1 would wrap at zero. A 10-character name in an 8-byte
  // field keeps 7 characters and a terminator.
  const size_t n = std::min(std::strlen(name), size - 1);
  std::memcpy(out, name, n);
  out[n] = 0;
}

void describeClass(const CView* v, EditorViewInfo& info) {
  const char* mangled = typeid(*v).name();
#if defined(__GNUC__)
  int status = 0;
  // The demangler allocates its result, so it is freed here after copying; on failure the mangled
  // name is reported instead.
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  copyName(info.className, sizeof info.className, status == 0 && plain ? plain : mangled);
  std::free(plain);
#else
  copyName(info.className, sizeof info.className, mangled);
#endif
  for (const char* type : kKitTypes)
    if (v->isTypeOf(type)) {
      copyName(info.kitType, sizeof info.kitType, type);
      break;
    }
}

// Lists views depth first, each parent before its children, so order and depth together give the
// tree. count goes on past capacity: with room for 2 and 5 views in the tree, 2 records are filled
// and count ends at 5.
void describeIn(const CViewContainer* container, int32_t depth, EditorViewInfo* views, int32_t capacity,
                int32_t& count) {
  for (long i = 0; i < container->getNbViews(); ++i) {
    const CView* v = container->getView(i);
    if (count < capacity) {
      EditorViewInfo& info = views[count];
      std::memset(&info, 0, sizeof info);
      CPoint topLeft(v->getViewSize().left, v->getViewSize().top);
      v->localToFrame(topLeft);
      info.left = static_cast<int32_t>(topLeft.x);
      info.top = static_cast<int32_t>(topLeft.y);
      info.right = static_cast<int32_t>(topLeft.x + v->getWidth());
      info.bottom = static_cast<int32_t>(topLeft.y + v->getHeight());
      // Views that are not controls report tag -1.
      info.tag = v->isTypeOf("CControl") ? static_cast<int32_t>(static_cast<const CControl*>(v)->getTag()) : -1;
      info.depth = depth;
      describeClass(v, info);
      char shown[256] = {0};
      if (v->getShownText(shown)) copyName(info.text, sizeof info.text, shown);
    }
    ++count;
    if (v->isTypeOf("CViewContainer"))
      describeIn(static_cast<const CViewContainer*>(v), depth + 1, views, capacity, count);
  }
}

// A null array gives a capacity of zero, so a caller can ask for the number of views first and
// allocate for it. The frame itself is not listed; its direct children have depth 1.
int32_t windowDescribeViews(void* f, EditorViewInfo* views, int32_t capacity) {
  int32_t count = 0;
  describeIn(asFrame(f), 1, views, views ? capacity : 0, count);
  return count;
}

// Tests the menu itself before its sub-menus, and the first match wins. Entries without a sub-menu
// end at the null check.
COptionMenu* findMenuIn(COptionMenu* menu, long tag) {
  if (!menu) return nullptr;
  if (menu->getTag() == tag) return menu;
  for (long i = 0; i < menu->getNbEntries(); ++i)
    if (COptionMenu* found = findMenuIn(menu->getSubMenu(i), tag)) return found;
  return nullptr;
}

COptionMenu* findMenuInContainer(const CViewContainer* container, long tag) {
  for (long i = 0; i < container->getNbViews(); ++i) {
    CView* v = container->getView(i);
    if (v->isTypeOf("COptionMenu")) {
      if (COptionMenu* found = findMenuIn(static_cast<COptionMenu*>(v), tag)) return found;
    } else if (v->isTypeOf("CViewContainer")) {
      if (COptionMenu* found = findMenuInContainer(static_cast<CViewContainer*>(v), tag)) return found;
    }
  }
  return nullptr;
}

// Rectangles that overlap or touch become one; past a handful, one covers all.
void addDamage(std::vector<CRect>& list, CRect r) {
  constexpr size_t kMostRectangles = 8;
  // A merge enlarges r, which may then reach rectangles already passed, so the scan restarts. With
  // (0,0,10,10) and (12,0,25,20) listed, r = (5,20,15,30) misses the first and touches the second,
  // growing to (5,0,25,30); that now overlaps the first, giving (0,0,25,30). Each merge removes an
  // entry, so the loop ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < list.size(); ++i) {
      const CRect& o = list[i];
      if (r.left <= o.right && o.left <= r.right && r.top <= o.bottom && o.top <= r.bottom) {
        // Must come before the erase, which invalidates the reference o.
        r.unite(o);
        list.erase(list.begin() + static_cast<long>(i));
        merged = true;
        break;
      }
    }
  }
  list.push_back(r);
  if (list.size() > kMostRectangles) {
    CRect all;
    for (const CRect& o : list) all.unite(o);
    list.assign(1, all);
  }
}

}  // namespace

CFrame::CFrame(const CRect& size, void* pSystemWindow, void* pEditor)
    : CViewContainer(size, this, nullptr),
      systemWindow(pSystemWindow),
      editor(static_cast<AEffGUIEditor*>(pEditor)),
      windowSurface(static_cast<int>(size.width()), static_cast<int>(size.height()), CPixel{0, 0, 0, 255}) {
  // No parent attaches a frame, so it marks itself attached and serves as its own parent frame.
  // linkWindow comes last because it reads the size and hands this to the window.
  pParentFrame = this;
  attachedFlag = true;
  linkWindow();
}

CFrame::~CFrame() {
  // The window is cut off first, so no callback or native event can reach the frame while its
  // views are being taken down.
  unlinkWindow();
  // A modal view lent by a container of this frame goes back to it, which
  // releases it with the rest.
  if (modalView && modalViewAdded && modalViewHome) setModalView(nullptr);
  modalView = nullptr;
  focusView = nullptr;
  removeAll(true);
}

void CFrame::linkWindow() {
  // Only a record the host declared is read; other parents are opaque
  // handles, which the native backend asks its window system about.
  if (!HeadlessWindows::isDeclared(systemWindow)) {
    if (systemWindow)
      nativeWindow = NativeEditorWindow::open(this, systemWindow, static_cast<int>(size.width()),
                                              static_cast<int>(size.height()));
    return;
  }
  EditorWindow* w = static_cast<EditorWindow*>(systemWindow);
  // A record with the wrong magic or version is left untouched and window stays null; the frame
  // then draws in memory alone.
  if (!w || w->magic != kEditorWindowMagic || w->version != kEditorWindowVersion) return;
  window = w;
  w->frame = this;
  w->width = static_cast<int32_t>(size.width());
  w->height = static_cast<int32_t>(size.height());
  w->mouseDown = windowMouseDown;
  w->mouseMoved = windowMouseMoved;
  w->mouseUp = windowMouseUp;
  w->wheel = windowWheel;
  w->queueMenuChoice = windowQueueMenuChoice;
  w->chooseMenuEntry = windowChooseMenuEntry;
  w->advanceTime = windowAdvanceTime;
  w->readPixels = windowReadPixels;
  w->describeViews = windowDescribeViews;
}

void CFrame::unlinkWindow() {
  delete nativeWindow;
  nativeWindow = nullptr;
  // Another frame may have linked itself to the same record since; its callbacks must then stay in
  // place.
  if (!window || window->frame != this) return;
  window->frame = nullptr;
  window->mouseDown = nullptr;
  window->mouseMoved = nullptr;
  window->mouseUp = nullptr;
  window->wheel = nullptr;
  window->queueMenuChoice = nullptr;
  window->chooseMenuEntry = nullptr;
  window->advanceTime = nullptr;
  window->readPixels = nullptr;
  window->describeViews = nullptr;
  window = nullptr;
}

// Passing null ends the modal state. A second modal view is refused while one is up, so the
// current one has to be ended first.
bool CFrame::setModalView(CView* view) {
  if (view && modalView) return false;
  if (modalView) {
    // A view that was a child before it went modal stays one.
    CView* old = modalView;
    CView* home = modalViewHome;
    // Cleared before removeView, so that code running during the removal no longer sees old as the
    // modal view.
    modalView = nullptr;
    modalViewHome = nullptr;
    if (modalViewAdded) {
      removeView(old, false);
      // A view lent by a container is its container's child again.
      if (home) {
        old->setParentFrame(this);
        old->attached(home);
      }
    }
    modalViewAdded = false;
    // Marks the frame itself, which makes the next drawDirty repaint everything, including what
    // the modal view covered.
    CView::setDirty(true);
  }
  if (!view) return true;
  // A view that is already a child is not added, and modalViewAdded records that so that ending
  // the modal state does not remove it.
  if (isChild(view)) {
    modalViewAdded = false;
  } else {
    // A view of one of the frame's containers (a splash screen in the
    // editor's container) is shown on top of everything while modal.
    CView* home = view->getParentView();
    // The former parent is read before this call because adding the view can change it. If adding
    // fails, no modal state is set.
    if (!addView(view)) return false;
    modalViewAdded = true;
    modalViewHome = home != this ? home : nullptr;
  }
  modalView = view;
  return true;
}

void CFrame::setFocusView(CView* view) {
  if (view == focusView) return;
  CView* old = focusView;
  // Stored before either handler runs, so getFocusView already returns the new view inside
  // looseFocus and takeFocus. A null view just takes the focus away.
  focusView = view;
  if (old) old->looseFocus();
  if (view) view->takeFocus();
}

void CFrame::beginEdit(long index) {
  if (editor) editor->beginEdit(static_cast<VstInt32>(index));
}

void CFrame::endEdit(long index) {
  if (editor) editor->endEdit(static_cast<VstInt32>(index));
}

void CFrame::idle() {
  if (inIdle) return;
  inIdle = true;
  // Events and timers first (a timer's idle lands back here and returns),
  // so what they changed is drawn and shown in the same pass.
  if (nativeWindow) nativeWindow->processEvents();
  drawDirty();
  inIdle = false;
}

void CFrame::drawDirty() {
  // The frame's own flag asks for a full draw, which clears it; otherwise only the dirty views are
  // redrawn.
  if (isDirty()) {
    CDrawContext context(this, &windowSurface);
    if (nativeWindow) context.setDamageSink(&damage);
    if (CView::isDirty())
      draw(&context);
    else
      redrawDirtyViews(&context);
  }
  // Runs even when nothing was dirty, since invalidateWindowArea may have left areas to show
  // again.
  presentDamage();
}

void CFrame::presentDamage() {
  if (!nativeWindow || damage.empty()) return;
  std::vector<CRect> shown;
  for (const CRect& r : damage) addDamage(shown, r);
  // Emptied before present, so an area noted while it runs is kept for the next time.
  damage.clear();
  nativeWindow->present(windowSurface, shown);
}

void CFrame::invalidateWindowArea(const CRect& area) {
  CRect r(area);
  // Clipped to the surface; an area wholly outside becomes empty and is dropped. Nothing is
  // redrawn here, because the surface still holds the pixels.
  r.bound(CRect(0, 0, windowSurface.getWidth(), windowSurface.getHeight()));
  if (nativeWindow && !r.isEmpty()) damage.push_back(r);
}

void CFrame::doIdleStuff() {
  if (editor)
    editor->doIdleStuff();
  else
    idle();
}

// Setting marks only the frame's own flag, which is enough for a full redraw, while clearing goes
// through the container's version.
void CFrame::setDirty(bool val) {
  if (val)
    CView::setDirty(true);
  else
    CViewContainer::setDirty(false);
}

void CFrame::redraw() {
  {
    CDrawContext context(this, &windowSurface);
    if (nativeWindow) context.setDamageSink(&damage);
    draw(&context);
  }
  // Within an idle pass the damage waits for presentDamage at the end of drawDirty, so the pass
  // shows it together.
  if (!inIdle) presentDamage();
}

void CFrame::draw(CDrawContext* context) {
  drawArea(context, CRect(0, 0, size.width(), size.height()));
  CView::setDirty(false);
}

void CFrame::drawView(CView* view) {
  if (!view) return;
  // The view's rectangle keeps its size but is moved to frame coordinates, because drawArea works
  // from the frame and not from the view's parent.
  CRect area(view->getViewSize());
  CPoint topLeft(area.left, area.top);
  view->localToFrame(topLeft);
  area.moveTo(topLeft.x, topLeft.y);
  {
    CDrawContext context(this, &windowSurface);
    if (nativeWindow) context.setDamageSink(&damage);
    drawArea(&context, area);
  }
  if (!inIdle) presentDamage();
}

// Drops the frame's pointers to a view that is leaving, so that later events are not sent to it.
// Its modal bookkeeping goes too, so nothing tries to return it to its former container.
void CFrame::viewRemoved(CView* view) {
  if (view == this) return;
  if (focusView == view) focusView = nullptr;
  if (modalView == view) {
    modalView = nullptr;
    modalViewAdded = false;
    modalViewHome = nullptr;
  }
  forgetMouseDownView(view);
}

// Adds kDoubleClick when a press pairs with the one before. With a limit of 500 ms, presses at
// 1000 ms on (50,50) and 1200 ms on (53,50) pair up; a third at 1300 ms is single again because
// the pair cleared pressPending. A press that already carries the flag also ends the pair.
long CFrame::withDoubleClick(const CPoint& where, long buttons) {
  constexpr CCoord kDoubleClickDistance = 4;
  const unsigned now = SystemClock::getTickCount();
  const long button = buttons & (kLButton | kMButton | kRButton);
  if (buttons & kDoubleClick) {
    pressPending = false;
    return buttons;
  }
  // The unsigned subtraction still gives the right interval when the tick counter wraps. A
  // distance of exactly 4 pixels on either axis still counts.
  const bool second = pressPending && button != 0 && button == lastPressButton &&
                      now - lastPressTime <= SystemClock::getDoubleClickTime() &&
                      std::abs(where.x - lastPressLocation.x) <= kDoubleClickDistance &&
                      std::abs(where.y - lastPressLocation.y) <= kDoubleClickDistance;
  pressPending = !second && button != 0;
  lastPressTime = now;
  lastPressLocation = where;
  lastPressButton = button;
  return second ? buttons | kDoubleClick : buttons;
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const long& pressButtons) {
  // Runs before the modal check, so a press that the modal view turns away still counts as the
  // first of a pair.
  const long buttons = withDoubleClick(where, pressButtons);
  mouseLocation = where;
  mouseButtons = buttons;
  if (modalView) {
    // While a modal view is up, clicks elsewhere reach nobody.
    if (!modalView->getMouseEnabled() || !modalView->hitTest(where, buttons)) return kMouseEventNotHandled;
    CView* v = modalView;
    // The handler may end the modal state and release the view, so this extra reference keeps it
    // alive until the isChild check is done. Only a view still in the frame becomes mouseDownView.
    v->remember();
    CPoint p(where);
    CMouseEventResult result = v->onMouseDown(p, buttons);
    if (result == kMouseEventHandled && isChild(v)) mouseDownView = v;
    v->forget();
    return result;
  }
  return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const long& buttons) {
  mouseLocation = where;
  mouseButtons = buttons;
  return CViewContainer::onMouseUp(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const long& buttons) {
  mouseLocation = where;
  mouseButtons = buttons;
  return CViewContainer::onMouseMoved(where, buttons);
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const long& buttons) {
  mouseLocation = where;
  // With a modal view up, a wheel turn outside it is dropped and does not reach the views beneath.
  if (modalView) return modalView->hitTest(where, buttons) && modalView->onWheel(where, axis, distance, buttons);
  return CViewContainer::onWheel(where, axis, distance, buttons);
}

long CFrame::onKeyDown(VstKeyCode& keyCode) {
  // The modal view takes keys even if another view has the focus; with neither, -1 is returned.
  if (modalView) return modalView->onKeyDown(keyCode);
  return focusView ? focusView->onKeyDown(keyCode) : -1;
}

long CFrame::onKeyUp(VstKeyCode& keyCode) {
  if (modalView) return modalView->onKeyUp(keyCode);
  return focusView ? focusView->onKeyUp(keyCode) : -1;
}

std::vector<long> CFrame::takeMenuChoice() {
  std::vector<long> choice;
  // The swap empties the queue, so a queued choice serves one menu only.
  choice.swap(pendingMenuChoice);
  return choice;
}

// A queued choice wins even with a native window; without either, the empty result means
// dismissed. The drawing before the menu uses drawDirty because a click handled in processEvents
// arrives with inIdle set, when idle would do nothing.
std::vector<long> CFrame::popUpMenu(COptionMenu* menu) {
  if (!pendingMenuChoice.empty() || !nativeWindow || !menu) return takeMenuChoice();
  CRect control(menu->getViewSize());
  CPoint topLeft(control.left, control.top);
  menu->localToFrame(topLeft);
  control.moveTo(topLeft.x, topLeft.y);
  // What changed before the click is on screen while the menu is up.
  drawDirty();
  return nativeWindow->popUpMenu(menu, control);
}

COptionMenu* CFrame::findMenu(long tag) const { return findMenuInContainer(this, tag); }

bool CFrame::chooseMenuEntry(long tag, long position) {
  COptionMenu* menu = findMenu(tag);
  // False when no menu has the tag; otherwise the menu decides whether the position can be chosen.
  return menu && menu->takeChoice(position);
}

bool CFrame::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CFrame") == 0) || CViewContainer::isTypeOf(name);
}
