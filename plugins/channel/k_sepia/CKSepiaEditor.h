// The editor of K-Sepia: a fixed 628 x 324 skin with four vertical and six
// horizontal faders, six buttons, the meter source switch, the gate and
// compressor gain meters, a film-strip level meter, the XY pad of the
// band-pass (centre across, Q and gain up) and twelve value texts.
#pragma once

#include "CVSTEditor.h"

class CKSepiaEffect;
class CHorizontalSwitch;
class CMovieBitmap;
class COnOffButton;
class CParamDisplay;
class CTarnwellSlider;
class CVuMeter;
class XYbox;

class CKSepiaEditor : public CVSTEditor {
 public:
  static constexpr int kFaders = 10;
  static constexpr int kButtons = 6;
  static constexpr int kTexts = 12;

  explicit CKSepiaEditor(CKSepiaEffect* effect);
  ~CKSepiaEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  // The pad reports both of its parameters, x first.
  void valueChanged(CControl* control) override;

  // Read access for tests.
  CControl* getControl(VstInt32 tag) const { return getParameterControl(tag); }
  CParamDisplay* getText(VstInt32 tag) const;
  CVuMeter* getGainMeter(int k) const { return k == 0 || k == 1 ? gainMeters[k] : nullptr; }
  CMovieBitmap* getLevelMeter() const { return levelMeter; }
  XYbox* getPad() const { return pad; }
  bool isOpen() const { return editorOpen; }

 private:
  void clearControls();

  CTarnwellSlider* faders[kFaders] = {};
  COnOffButton* buttons[kButtons] = {};
  CHorizontalSwitch* meterSwitch = nullptr;
  CVuMeter* gainMeters[2] = {};
  CMovieBitmap* levelMeter = nullptr;
  XYbox* pad = nullptr;
  CParamDisplay* texts[kTexts] = {};
};
