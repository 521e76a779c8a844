// The editor design of the Skarn dynamics plug-ins: a skinned window with
// bitmap knobs, buttons, switches and sliders bound to the parameters, a VU needle,
// tube glows or a gate LED fed from the effect's meter indexes, the preset
// controls along the top and a status display showing the text of the
// parameter touched last. Each plug-in's editor supplies only its layout.
#pragma once

#include <vector>

#include "CColor.h"
#include "CVSTEditor.h"
#include "SkarnEditorLayout.h"

class CParamDisplay;
class CSkarnDynamicsEffect;

class CSkarnDynamicsEditor : public CVSTEditor {
 public:
  static const CColor kStatusColour;
  static const CColor kProgramNameColour;

  CSkarnDynamicsEditor(CSkarnDynamicsEffect* effect, const SkarnEditorLayout& layout);
  ~CSkarnDynamicsEditor() override;

  bool open(void* ptr) override;
  void close() override;
  // The framework's idle, then the meters from the effect.
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // For tests: the parameter whose text the status display shows, the
  // display and any control by its tag (meters included), while open.
  VstInt32 getLastIndex() const { return lastIndex; }
  CParamDisplay* getStatusDisplay() const { return statusDisplay; }
  CControl* getControlByTag(VstInt32 tag) const;
  // The status text the display shows for value.
  void statusText(float value, char* text);

 private:
  static void convertStatus(float value, char* text, void* editor);
  const SkarnBitmap* findBitmap(long id) const;
  CRect rectOf(const SkarnControlRow& row) const;

  CSkarnDynamicsEffect* skarnEffect;
  const SkarnEditorLayout& layout;
  std::vector<CControl*> controls;  // one per layout row, valid while open
  CParamDisplay* statusDisplay = nullptr;
  VstInt32 lastIndex = 1;
};
