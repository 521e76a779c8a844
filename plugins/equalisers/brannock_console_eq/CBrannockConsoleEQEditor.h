// The editor of Brannock Console EQ: five film-strip knobs (one picture per
// step of the stepped ones), a status line that shows the output level, the
// preset controls and an about overlay. The status line follows the last
// setParameter while a mouse button or modifier is held and the focused
// control otherwise. Parameter tags start at 0.
#pragma once

#include "CVSTEditor.h"

class CAboutScreen;
class CParamDisplay;

class CBrannockConsoleEQEditor : public CVSTEditor {
 public:
  static constexpr VstInt32 kAboutTag = 11;
  static constexpr int kStatusTextSize = 256;

  explicit CBrannockConsoleEQEditor(CTarnwellVST* effect);
  ~CBrannockConsoleEQEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  // The framework's handling, with tag 0 a parameter too.
  void valueChanged(CControl* control) override;

  // "Volume : ..." for "Out Level" at a normalised value; one space for any
  // other status index.
  static void statusDisplayText(float value, char* text, VstInt32 statusIndex);

  VstInt32 getStatusIndex() const { return statusIndex; }
  CParamDisplay* getStatusDisplay() const { return statusDisplay; }
  CAboutScreen* getAboutScreen() const { return aboutScreen; }

 private:
  static void convertStatus(float value, char* text, void* statusIndex);
  bool aboutShown() const;

  CParamDisplay* statusDisplay = nullptr;
  CAboutScreen* aboutScreen = nullptr;
  VstInt32 statusIndex = 0;
};
