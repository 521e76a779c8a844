// The K-Maximizer editor: five bar sliders with value boxes under them, five
// LED bar meters, two needles, a bypass switch and a three-position meter
// switch. It has no preset menu and no status display.
#pragma once

#include "CVSTEditor.h"

class CHorizontalSwitch;
class CMovieBitmap;
class COnOffButton;
class CParamDisplay;
class CTarnwellVerticalSlider;
class CVuMeter;

class CKMaximizerEditor : public CVSTEditor {
 public:
  static constexpr int kSliderCount = 5;
  static constexpr int kMeterCount = 5;

  explicit CKMaximizerEditor(CTarnwellVST* effect);
  ~CKMaximizerEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // The value box texts, as the boxes convert them.
  static void inputText(float value, char* text);
  static void decibelText(float value, char* text);
  static void releaseText(float value, char* text);

  // Read access for tests: null while closed.
  CTarnwellVerticalSlider* getSlider(int index) const { return sliders[index]; }
  CParamDisplay* getValueBox(int index) const { return valueBoxes[index]; }
  // Maximiser output left, right, output left, right, gain.
  CVuMeter* getMeter(int index) const { return meters[index]; }
  CMovieBitmap* getNeedle(int channel) const { return needles[channel]; }
  COnOffButton* getBypassSwitch() const { return bypassSwitch; }
  CHorizontalSwitch* getMeterSwitch() const { return meterSwitch; }

 private:
  void clearControls();
  // The controls of parameter index show value; the frame is redrawn.
  void showParameter(VstInt32 index, float value);

  COnOffButton* bypassSwitch = nullptr;
  CHorizontalSwitch* meterSwitch = nullptr;
  CTarnwellVerticalSlider* sliders[kSliderCount] = {};
  CVuMeter* meters[kMeterCount] = {};
  CMovieBitmap* needles[2] = {};
  CParamDisplay* valueBoxes[kSliderCount] = {};
};
