// The editor of K-Channel: a fixed 670 x 440 skin with pop-up menus for the
// pass filters, phase and mode, on/off buttons for every switch, sliders
// with value readouts for every continuous parameter, and seven meters
// (input and output levels, compressor, de-esser and gate gains).
#pragma once

#include "CVSTEditor.h"

class CKChannelEffect;
class COnOffButton;
class COptionMenu;
class CParamDisplay;
class CTarnwellSlider;
class CVuMeter;

class CKChannelEditor : public CVSTEditor {
 public:
  static constexpr int kParams = 47;
  static constexpr int kMeters = 7;

  explicit CKChannelEditor(CKChannelEffect* effect);
  ~CKChannelEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  void valueChanged(CControl* control) override;

  // Read access for tests: the control and readout of a parameter, and the
  // meters in the order input L, R, output L, R, compressor, de-esser, gate.
  CControl* getControl(VstInt32 tag) const { return tag >= 0 && tag < kParams ? controls[tag] : nullptr; }
  CParamDisplay* getReadout(VstInt32 tag) const { return tag >= 0 && tag < kParams ? readouts[tag] : nullptr; }
  CVuMeter* getMeter(int k) const { return k >= 0 && k < kMeters ? meters[k] : nullptr; }
  bool isOpen() const { return editorOpen; }
  // The factor between a menu's entry and its parameter's value, 1 for
  // every other tag.
  static float menuScale(VstInt32 tag);

 private:
  void clearControls();

  CControl* controls[kParams] = {};
  CParamDisplay* readouts[kParams] = {};
  CVuMeter* meters[kMeters] = {};
};
