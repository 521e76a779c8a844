// The editor design of the Skarn channel plug-ins: a skinned window with the
// preset controls and a status line along the top and the plug-in's
// controls from a layout table. The status line shows, through the
// plug-in's status converter, the text of the parameter the effect reported
// last; display films follow the effect on idle.
#pragma once

#include <vector>

#include "CColor.h"
#include "CVSTEditor.h"
#include "SkarnChannelLayout.h"

class CParamDisplay;

class CSkarnChannelEditor : public CVSTEditor {
 public:
  static const CColor kStatusColour;
  static const CColor kProgramNameColour;
  static constexpr int kStatusTextSize = 256;

  CSkarnChannelEditor(CTarnwellVST* effect, const SkarnChannelLayout& layout);
  ~CSkarnChannelEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // The status line's text for parameter index at normalised value v; the
  // empty text for an index without one.
  virtual void statusText(VstInt32 index, float v, char* text) = 0;

  // For tests.
  VstInt32 getStatusIndex() const { return statusIndex; }
  CParamDisplay* getStatusDisplay() const { return statusDisplay; }
  CControl* getControlByTag(VstInt32 tag, SkarnChannelControlKind kind) const;

 private:
  static void convertStatus(float value, char* text, void* editor);
  CControl* makeControl(const SkarnChannelControlRow& row);

  const SkarnChannelLayout& layout;
  std::vector<CControl*> controls;  // one per layout row, valid while open
  CParamDisplay* statusDisplay = nullptr;
  VstInt32 statusIndex = 1;
};
