// The K-Vintage Maximizer editor: a two-handle crossover slider, six vertical
// faders, a bypass switch, five bar meters and six value texts; one text shows
// whichever band level was taken hold of last.
#pragma once

#include "CVSTEditor.h"

class CHorizontalRangeSlider;
class COnOffButton;
class CParamDisplay;
class CTarnwellVerticalSlider;
class CVuMeter;

class CKVintageMaximizerEditor : public CVSTEditor {
 public:
  static constexpr int kFaderCount = 6;  // parameters 2 to 7
  static constexpr int kMeterCount = 5;
  enum { kLowFreqText, kHighFreqText, kBandLevelText, kThresholdText, kOutputText, kReleaseText, kTextCount };

  explicit CKVintageMaximizerEditor(CTarnwellVST* effect);
  ~CKVintageMaximizerEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  void valueChanged(CControl* control) override;

  static void frequencyText(float value, char* text);
  static void levelText(float value, char* text);
  static void thresholdText(float value, char* text);
  static void outputText(float value, char* text);
  static void releaseText(float value, char* text);

  // Read access for tests: null while closed.
  CHorizontalRangeSlider* getCrossover() const { return crossover; }
  COnOffButton* getBypassSwitch() const { return bypassSwitch; }
  // Fader of parameter index (2 to 7).
  CTarnwellVerticalSlider* getFader(VstInt32 index) const;
  // Input left, right, output left, right, gain.
  CVuMeter* getMeter(int index) const { return meters[index]; }
  CParamDisplay* getText(int index) const { return texts[index]; }

 private:
  void clearControls();

  CHorizontalRangeSlider* crossover = nullptr;
  COnOffButton* bypassSwitch = nullptr;
  CTarnwellVerticalSlider* faders[kFaderCount] = {};
  CVuMeter* meters[kMeterCount] = {};
  CParamDisplay* texts[kTextCount] = {};
};
