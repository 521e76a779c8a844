// The top view of an editor: owns the window's pixels, routes mouse, wheel
// and key events, keeps the modal and focus views and the current mouse
// state, and reaches the effect's begin/end edit through its editor.
//
// Its window is one of three: a headless EditorWindow record that the host
// declared (the host reads the pixels and sends the events), a native child
// window of the host's parent window (NativeEditorWindow: the frame shows
// what it redrew there and takes the system's events from it), or, for a
// null parent or one the system cannot use, memory alone.
#pragma once

#include <vector>

#include "CSurface.h"
#include "CViewContainer.h"

class AEffGUIEditor;
class COptionMenu;
class CDrawContext;
class NativeEditorWindow;
struct EditorWindow;

class CFrame : public CViewContainer {
 public:
  // pSystemWindow is the native window; an EditorWindow record is linked up.
  CFrame(const CRect& size, void* pSystemWindow, void* pEditor);
  ~CFrame() override;

  void* getSystemWindow() const { return systemWindow; }
  AEffGUIEditor* getEditor() const { return editor; }

  bool setModalView(CView* view);
  CView* getModalView() const { return modalView; }
  void setFocusView(CView* view);
  CView* getFocusView() const { return focusView; }

  void getCurrentMouseLocation(CPoint& where) const { where = mouseLocation; }
  long getCurrentMouseButtons() const { return mouseButtons; }
  // The view under the current mouse location, descending into containers.
  CView* getCurrentView() const { return getViewAt(mouseLocation, true); }

  void beginEdit(long index);
  void endEdit(long index);

  // Handles the native window's waiting events and timers, then redraws
  // whatever is dirty into the window.
  void idle();
  // The kit's idle step, run by controls while a mouse button is held.
  void doIdleStuff();
  void setDirty(bool val = true) override;
  void redraw() override;
  void draw(CDrawContext* context) override;
  void drawView(CView* view);
  void viewRemoved(CView* view);

  // Events as the window system delivers them, in frame coordinates. A
  // press of the same button within the system's double-click time and a
  // few pixels of the one before carries kDoubleClick, unless the window
  // system already set it; a third press starts over.
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const long& buttons) override;
  using CViewContainer::onWheel;
  long onKeyDown(VstKeyCode& keyCode) override;
  long onKeyUp(VstKeyCode& keyCode) override;

  // Headless menus: the choice the next popped-up menu takes, positions
  // from the outer menu inwards; empty means the user dismissed it.
  void queueMenuChoice(const std::vector<long>& positions) { pendingMenuChoice = positions; }
  std::vector<long> takeMenuChoice();
  // What the user picks in menu as it pops up: a queued choice first, else
  // the native window's popped-up menu, else nothing (dismissed).
  std::vector<long> popUpMenu(COptionMenu* menu);
  // The option menu (sub-menus included) with the tag, or null.
  COptionMenu* findMenu(long tag) const;
  bool chooseMenuEntry(long tag, long position);

  const CSurface& getWindowSurface() const { return windowSurface; }
  // The native window showing the frame, null when headless.
  NativeEditorWindow* getNativeWindow() const { return nativeWindow; }
  // Marks an area of the window (frame pixels) to be shown again from the
  // surface at the next idle, as when the window system lost it.
  void invalidateWindowArea(const CRect& area);
  bool isTypeOf(const char* name) const override;

 private:
  long withDoubleClick(const CPoint& where, long buttons);
  void linkWindow();
  void unlinkWindow();
  // Redraws what is dirty and shows it, without handling events.
  void drawDirty();
  // Hands what was drawn since the last time to the native window.
  void presentDamage();

  void* systemWindow;
  AEffGUIEditor* editor;
  EditorWindow* window = nullptr;
  NativeEditorWindow* nativeWindow = nullptr;
  CSurface windowSurface;
  std::vector<CRect> damage;
  CView* modalView = nullptr;
  bool modalViewAdded = false;
  // The container the modal view belongs to, when the frame only lends it a
  // place on top; null for a view the frame was handed.
  CView* modalViewHome = nullptr;
  CView* focusView = nullptr;
  CPoint mouseLocation;
  long mouseButtons = 0;
  // The last press that could start a double click.
  bool pressPending = false;
  unsigned lastPressTime = 0;
  CPoint lastPressLocation;
  long lastPressButton = 0;
  bool inIdle = false;
  std::vector<long> pendingMenuChoice;
};
