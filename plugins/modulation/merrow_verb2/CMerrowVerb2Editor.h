// The Merrow Verb 2 editor: a 640 x 422 skinned window with the preset row,
// on/off buttons, the room-size switch, bar sliders with number boxes, the
// level boxes and four level meters fed from the effect's meter indexes.
#pragma once

#include "CMerrowEditor.h"

class CHorizontalSwitch;
class CNumberBox;
class COnOffButton;
class CVerticalMerrowSlider;

class CMerrowVerb2Editor : public CMerrowEditor {
 public:
  static constexpr CCoord kWidth = 640;
  static constexpr CCoord kHeight = 422;

  explicit CMerrowVerb2Editor(CTarnwellVST* effect);
  ~CMerrowVerb2Editor() override;

  bool open(void* ptr) override;
  void setParameter(VstInt32 index, float value) override;

  // For tests, while open.
  CHorizontalSwitch* getRoomSwitch() const { return roomSwitch; }

 private:
  void applyRoomTimeText();
  void clearOwnPointers() override { roomSwitch = nullptr; }

  CHorizontalSwitch* roomSwitch = nullptr;
};
