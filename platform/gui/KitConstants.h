// Bit values and enumerations shared by the kit's views, controls and hosts.
#pragma once

// Mouse buttons and modifier keys as the frame reports them.
enum CButton {
  kLButton = 1 << 1,      // 0x2
  kMButton = 1 << 2,      // 0x4
  kRButton = 1 << 3,      // 0x8
  kShift = 1 << 4,        // 0x10
  kControl = 1 << 5,      // 0x20
  kAlt = 1 << 6,          // 0x40
  kApple = 1 << 7,        // 0x80, the command key
  kDoubleClick = 1 << 8,  // 0x100
};

// Style bits of controls and displays.
enum CViewStyle {
  kHorizontal = 1 << 0,   // 0x1
  kVertical = 1 << 1,     // 0x2
  kShadowText = 1 << 2,   // 0x4
  kLeft = 1 << 3,         // 0x8
  kRight = 1 << 4,        // 0x10
  kTop = 1 << 5,          // 0x20
  kBottom = 1 << 6,       // 0x40
  k3DIn = 1 << 7,         // 0x80
  k3DOut = 1 << 8,        // 0x100
  kPopupStyle = 1 << 9,   // 0x200
  kCheckStyle = 1 << 10,  // 0x400
  kNoTextStyle = 1 << 11, // 0x800
  kNoDrawStyle = 1 << 12, // 0x1000
};

enum CHoriTxtAlign { kLeftText = 0, kCenterText, kRightText };

enum CTxtFace { kNormalFace = 0, kBoldFace = 1 << 0, kItalicFace = 1 << 1, kUnderlineFace = 1 << 2 };

enum CDrawStyle { kDrawStroked = 0, kDrawFilled, kDrawFilledAndStroked };

// Knob modes; linear means a knob follows vertical mouse movement.
enum { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };

enum CMouseEventResult {
  kMouseEventNotImplemented = 0,
  kMouseEventHandled,
  kMouseEventNotHandled,
  kMouseDownEventHandledButDontNeedMovedOrUpEvents,
};

enum CMouseWheelAxis { kMouseWheelAxisX = 0, kMouseWheelAxisY };
