// The editor design of the Pollard plug-ins: a skinned window with knobs and
// switches bound to the parameters, peak meters, over lamps and meter films
// fed from the effect's meter indexes, the preset controls along the top, an
// about overlay and a status display naming the parameter under the mouse
// with its value. Each plug-in's editor supplies its layout and its texts.
#pragma once

#include <vector>

#include "CColor.h"
#include "CVSTEditor.h"
#include "PollardEditorLayout.h"

class CAboutScreen;
class CParamDisplay;

class CPollardEditor : public CVSTEditor {
 public:
  static const CColor kTextColour;

  CPollardEditor(CTarnwellVST* effect, const PollardEditorLayout& layout);
  ~CPollardEditor() override;

  bool open(void* ptr) override;
  void close() override;
  // The framework's idle and the meters, then the status display follows
  // the control under the mouse unless a button or modifier is held.
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  // Each meter takes its level from the effect.
  void updateMeters();

  // The status display's text for parameter index at normalised value x.
  virtual void statusText(VstInt32 index, float x, char* text) = 0;

  // For tests: the parameter the status display names, the display, the
  // about overlay and any control by its tag or meter index, while open.
  VstInt32 getLastParameter() const { return lastParameter; }
  CParamDisplay* getStatusDisplay() const { return statusDisplay; }
  CAboutScreen* getAboutScreen() const { return aboutScreen; }
  CControl* getControlByTag(VstInt32 tag) const;
  CControl* getMeterByIndex(VstInt32 meterIndex) const;
  CControl* getPowerLamp() const;

 private:
  static void convertStatus(float value, char* text, void* editor);
  const PollardBitmap* findBitmap(long id) const;
  CRect rectOf(long bitmap, CCoord left, CCoord top) const;
  bool aboutShown() const;

  const PollardEditorLayout& layout;
  std::vector<CControl*> controls;  // one per layout row, valid while open
  CParamDisplay* statusDisplay = nullptr;
  CAboutScreen* aboutScreen = nullptr;
  VstInt32 lastParameter = 0;
};
