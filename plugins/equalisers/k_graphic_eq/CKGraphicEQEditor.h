// The editor of K-Graphic EQ: a fixed 676 x 281 skin with fifteen band
// faders, a Q fader, input and output level faders with their value texts,
// the Limiter and Bypass buttons, the three-way meter source switch and a
// film-strip level meter. The framework's valueChanged automates tags 0..20.
#pragma once

#include "CVSTEditor.h"

class CKGraphicEQEffect;
class CHorizontalSwitch;
class CMovieBitmap;
class COnOffButton;
class CParamDisplay;
class CTarnwellSlider;

class CKGraphicEQEditor : public CVSTEditor {
 public:
  static constexpr int kFaders = 18;  // fifteen bands, Q, input, output
  static constexpr int kMeterFrames = 131;

  explicit CKGraphicEQEditor(CKGraphicEQEffect* effect);
  ~CKGraphicEQEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // Read access for tests.
  CTarnwellSlider* getFader(VstInt32 tag) const { return tag >= 0 && tag < kFaders ? faders[tag] : nullptr; }
  COnOffButton* getLimiterButton() const { return limiterButton; }
  COnOffButton* getBypassButton() const { return bypassButton; }
  CHorizontalSwitch* getMeterSwitch() const { return meterSwitch; }
  CMovieBitmap* getMeter() const { return meter; }
  CParamDisplay* getInputText() const { return inputText; }
  CParamDisplay* getOutputText() const { return outputText; }
  bool isOpen() const { return editorOpen; }

 private:
  void clearControls();

  CTarnwellSlider* faders[kFaders] = {};
  COnOffButton* limiterButton = nullptr;
  COnOffButton* bypassButton = nullptr;
  CHorizontalSwitch* meterSwitch = nullptr;
  CMovieBitmap* meter = nullptr;
  CParamDisplay* inputText = nullptr;
  CParamDisplay* outputText = nullptr;
};
