// The kit's test editor: one of most controls, on bitmaps painted in code
// (no skin resources needed), bound to KitTestEffect's parameters, with the
// usual 75 ms timer driving idle while open.
#pragma once

#include "EditorKit.h"

class KitTestEditor : public AEffGUIEditor, public CControlListener, public CBaseObject {
 public:
  static constexpr CCoord kWidth = 200, kHeight = 130;
  static constexpr long kSubMenuTag = 6;
  // A double click here resets the knob to its default.
  static constexpr CCoord kPadLeft = 150, kPadTop = 96, kPadRight = 196, kPadBottom = 126;
  // Colours the skin is painted in; the tests read them back.
  static const CColor kBackground, kKnobFace, kKnobPointer, kSwitchOff, kSwitchOn, kSelectorLit, kSelectorDim,
      kGroove, kHandle, kLedOn, kLedOff, kKickUp, kKickDown, kStatusText;

  explicit KitTestEditor(AudioEffect* effect);
  ~KitTestEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  void valueChanged(CControl* control) override;
  CMessageResult notify(CBaseObject* sender, const char* message) override;

  int idleCalls() const { return idleCount; }
  CControl* control(long tag) const { return tag >= 0 && tag < 6 ? controls[tag] : nullptr; }
  CVuMeter* levelMeter() const { return meter; }

 private:
  CVSTGUITimer* timer;
  bool editorOpen = false;
  int idleCount = 0;
  CControl* controls[6] = {};
  CVuMeter* meter = nullptr;
  CParamDisplay* status = nullptr;
};
