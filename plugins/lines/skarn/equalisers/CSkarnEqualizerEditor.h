// The editor design of the Skarn equalisers: a skinned window with the
// preset controls and a status display along the top, bitmap knobs,
// buttons and step switches bound to the parameters, and meters fed from
// the effect's meter indexes on idle. The status display shows the text of
// the parameter the effect reported last. Each plug-in supplies its layout.
#pragma once

#include <vector>

#include "CColor.h"
#include "CVSTEditor.h"
#include "SkarnEqEditorLayout.h"

class CParamDisplay;
class CSkarnEqualizerEffect;

class CSkarnEqualizerEditor : public CVSTEditor {
 public:
  static const CColor kStatusColour;
  static const CColor kProgramNameColour;
  static constexpr int kLedCount = 100;

  CSkarnEqualizerEditor(CSkarnEqualizerEffect* effect, const SkarnEqEditorLayout& layout);
  ~CSkarnEqualizerEditor() override;

  bool open(void* ptr) override;
  void close() override;
  // The framework's idle, then the meters from the effect.
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // For tests: the parameter whose text the status display shows, the
  // display and any control by its tag (meters by their meter index).
  VstInt32 getLastIndex() const { return lastIndex; }
  CParamDisplay* getStatusDisplay() const { return statusDisplay; }
  CControl* getControlByTag(VstInt32 tag) const;
  void statusText(float value, char* text);

 private:
  static void convertStatus(float value, char* text, void* editor);
  const SkarnEqBitmap* findBitmap(long id) const;
  CControl* makeControl(const SkarnEqControlRow& row);

  CSkarnEqualizerEffect* eqEffect;
  const SkarnEqEditorLayout& layout;
  std::vector<CControl*> controls;  // one per layout row, valid while open
  CParamDisplay* statusDisplay = nullptr;
  VstInt32 lastIndex = 1;
};
