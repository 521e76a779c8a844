// The editor of Skarn Graphic Equalizer: a 660 x 198 skin with fourteen
// vertical faders (twelve bands, Q, Output Level), the Bypass and Limiter
// switches, the preset strip and about menu, and a status display spelling
// out the parameter last changed.
#pragma once

#include "CVSTEditor.h"

class CSkarnGraphicEqualizerEffect;
class COnOffButton;
class CParamDisplay;
class CVerticalSlider;

class CSkarnGraphicEqualizerEditor : public CVSTEditor {
 public:
  static constexpr int kFaders = 14;  // tags 2..15
  static constexpr long kFaderStyle = 66;

  explicit CSkarnGraphicEqualizerEditor(CSkarnGraphicEqualizerEffect* effect);
  ~CSkarnGraphicEqualizerEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void setParameter(VstInt32 index, float value) override;

  // The status text of parameter lastParameter at normalised value x.
  void statusDisplayText(float x, char* text);

  // Read access for tests.
  VstInt32 getLastParameter() const { return lastParameter; }
  CParamDisplay* getStatusDisplay() const { return statusDisplay; }
  CVerticalSlider* getFader(VstInt32 tag) const;
  COnOffButton* getBypassButton() const { return bypassButton; }
  COnOffButton* getLimiterButton() const { return limiterButton; }
  bool isOpen() const { return editorOpen; }

 private:
  static void convertStatus(float value, char* text, void* editor);

  CSkarnGraphicEqualizerEffect* graphicEffect;
  VstInt32 lastParameter = 1;
  CParamDisplay* statusDisplay = nullptr;
  CVerticalSlider* faders[kFaders] = {};
  COnOffButton* bypassButton = nullptr;
  COnOffButton* limiterButton = nullptr;
};
