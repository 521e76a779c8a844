// Caddow Amplifier's editor: two identical channel strips (A above, B
// below) with their knobs, tube-drive slider, meter-mode switch, power
// switch and lamp, VU meter and tube glow, the Link switch and lamp between
// them, and the legacy top bar.
//
// With Link on, a move of one channel's Input Level, Threshold,
// Attack/Release, DC Adjust, GR Adjust, Tube-Drive or Power sets the same
// parameter of the other channel too (both automated); Meter Mode is never
// mirrored, and host automation never is.
#pragma once

#include "CRect.h"
#include "CTarnwellEditor.h"

class CAnimKnob;
class CCaddowAmplifierEffect;
class CHorizontalSwitch;
class CMovieBitmap;
class COnOffButton;
class CParamDisplay;
class CVerticalSlider;

class CCaddowAmplifierEditor : public CTarnwellEditor {
 public:
  // Bitmap resources, shared with the skin table.
  enum Bitmap {
    kBackground = 128,
    kLargeKnob = 129,
    kTimeKnob = 130,
    kSmallKnob = 131,
    kSwitch = 132,
    kLamp = 133,
    kSliderTrack = 150,
    kSliderHandle = 151,
    kMeterModeSwitch = 200,
    kTubeGlow = 201,
    kVuMeter = 202,
    kPreviousButton = 300,
    kNextButton = 301,
    kProgramList = 302,
  };
  explicit CCaddowAmplifierEditor(CCaddowAmplifierEffect* effect);
  ~CCaddowAmplifierEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  void valueChanged(CControl* control) override;
  // 3 .. 18 for the channels' controls; the Link switch and every other
  // view give noControlUnderMouse.
  long controlUnderMouse() override;

  // Read access for tests.
  bool isLinked() const { return linked; }
  CParamDisplay* getValueDisplay(VstInt32 index) const;
  CMovieBitmap* getVuMeter(int channel) const { return vuMeters[channel != 0]; }
  CMovieBitmap* getPowerLamp(int channel) const { return powerLamps[channel != 0]; }
  CMovieBitmap* getTubeGlow(int channel) const { return tubeGlows[channel != 0]; }
  CMovieBitmap* getLinkLamp() const { return linkLamp; }

 protected:
  void aboutText(char* text, size_t size) override;

 private:
  void clearPointers();

  bool linked = false;
  CParamDisplay* valueDisplays[2][6] = {};
  CMovieBitmap* vuMeters[2] = {};
  CMovieBitmap* powerLamps[2] = {};
  CMovieBitmap* tubeGlows[2] = {};
  CMovieBitmap* linkLamp = nullptr;
};
