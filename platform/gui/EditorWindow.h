// The native window of a headless editor. There is no window system here,
// so a host that wants to see and work an editor passes a pointer to one of
// these records as the parent window of effEditOpen. The plug-in's kit fills
// in the entry points while a frame lives on the window and clears them when
// the frame goes away. Plain C layout: host and plug-in are separate binaries.
#pragma once

#include <cstdint>

#include "HeadlessWindows.h"

constexpr uint32_t kEditorWindowMagic = 0x54774577;  // 'TwEw'
constexpr uint32_t kEditorWindowVersion = 2;

// One view of an open editor as describeViews reports it.
struct EditorViewInfo {
  int32_t left, top, right, bottom;  // frame pixels
  int32_t tag;                       // the control's tag, -1 for a view that is no control
  int32_t depth;                     // 1 for the frame's own views, 2 for views in their containers, ...
  char className[48];                // the view's own class, "CAnimKnob", "CMultiButton", ...
  char kitType[24];                  // the nearest kit class it is: "CKnob", "CSlider", "COnOffButton", ...
  char text[64];                     // the text it shows of its value (displays, menus, number boxes), cut to fit
};

struct EditorWindow {
  // Set by the host before effEditOpen.
  uint32_t magic;
  uint32_t version;

  // Set by the kit; null while no frame is open on the window.
  void* frame;
  int32_t width;
  int32_t height;

  // Mouse events in frame pixels with the kit's button bits (KitConstants.h:
  // left 0x2, middle 0x4, right 0x8, Shift 0x10, Control 0x20, Alt 0x40,
  // command 0x80, double click 0x100, which the frame also sets itself on a
  // quick second press); each answers the kit's mouse event
  // result (1 handled).
  int32_t (*mouseDown)(void* frame, int32_t x, int32_t y, int32_t buttons);
  int32_t (*mouseMoved)(void* frame, int32_t x, int32_t y, int32_t buttons);
  int32_t (*mouseUp)(void* frame, int32_t x, int32_t y, int32_t buttons);
  // 1 when a view took the wheel.
  int32_t (*wheel)(void* frame, int32_t x, int32_t y, float distance, int32_t buttons);
  // Queues the choice a user makes in the next menu that pops up: position
  // in the menu (separators not counted), then positions in sub-menus.
  void (*queueMenuChoice)(void* frame, const int32_t* positions, int32_t count);
  // Chooses position in the menu (or sub-menu) carrying tag, as if the user
  // had opened it and picked that entry. 1 when such a menu took it.
  int32_t (*chooseMenuEntry)(void* frame, int32_t tag, int32_t position);
  // Moves the plug-in's timer clock on and fires its due timers.
  void (*advanceTime)(void* frame, uint32_t milliseconds);
  // Redraws what is dirty, then copies the frame's pixels (RGBA, rows top to
  // bottom, width * height * 4 bytes) into rgba. 1 on success.
  int32_t (*readPixels)(void* frame, uint8_t* rgba, int32_t width, int32_t height);
  // Fills up to capacity records with the frame's views in drawing order,
  // containers before what they hold, and answers how many views there are.
  int32_t (*describeViews)(void* frame, EditorViewInfo* views, int32_t capacity);
};

// Readies a host's record and declares it to this process's OS layer, which
// the kit inside a plug-in asks before it touches the parent window.
inline void declareEditorWindow(EditorWindow& window) {
  window.magic = kEditorWindowMagic;
  window.version = kEditorWindowVersion;
  HeadlessWindows::declare(&window);
}

inline void retractEditorWindow(EditorWindow& window) { HeadlessWindows::retract(&window); }
