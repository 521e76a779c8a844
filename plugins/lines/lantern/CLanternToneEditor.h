// The editor both Lantern tone shapers share: seven band knobs and the
// output knob, power and phase switches with a power lamp, a VU meter, the
// status line, the preset controls and the about overlay. The status line
// follows the last setParameter while a mouse button or modifier is held,
// and the focused control otherwise.
#pragma once

#include "CLanternToneEffect.h"
#include "CVSTEditor.h"

class CAboutScreen;
class CMovieBitmap;
class CParamDisplay;

class CLanternToneEditor : public CVSTEditor {
 public:
  static constexpr VstInt32 kPowerTag = CLanternToneEffect::kPowerIndex;
  static constexpr VstInt32 kPhaseTag = CLanternToneEffect::kPhaseIndex;
  static constexpr VstInt32 kMeterTag = CLanternToneEffect::kMeterIndex;
  static constexpr VstInt32 kAboutTag = 18;
  static constexpr int kStatusTextSize = 256;

  explicit CLanternToneEditor(CTarnwellVST* effect);
  ~CLanternToneEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // The VU meter takes the effect's meter value; nothing while closed or
  // while the about overlay is shown.
  void updateMeter();

  // The status text of the parameter with tag statusIndex at a normalised
  // value; empty for any tag without one.
  static void statusDisplayText(float value, char* text, VstInt32 statusIndex);

  VstInt32 getStatusIndex() const { return statusIndex; }
  CParamDisplay* getStatusDisplay() const { return statusDisplay; }
  CMovieBitmap* getPowerLamp() const { return powerLamp; }
  CMovieBitmap* getMeter() const { return meter; }
  CAboutScreen* getAboutScreen() const { return aboutScreen; }

 private:
  static void convertStatus(float value, char* text, void* statusIndex);
  bool aboutShown() const;

  CParamDisplay* statusDisplay = nullptr;
  CMovieBitmap* powerLamp = nullptr;
  CMovieBitmap* meter = nullptr;
  CAboutScreen* aboutScreen = nullptr;
  VstInt32 statusIndex = 0;
};
