// Caddow Program EQ's editor: knobs for the gains, bandwidths, frequencies
// and levels with a value display under each, switches for the modes,
// inserts, x10 ranges, polarity and power, stepped switches for the
// high-pass and low-pass, the meter source switch, two peak meters, the
// power lamp and the legacy top bar.
//
// The "LoMid Freq" and "HiMid Freq" displays read the x10 range while their
// x10 switch is on.
#pragma once

#include "CRect.h"
#include "CTarnwellEditor.h"

class CCaddowProgramEQEffect;
class CMovieBitmap;
class CParamDisplay;

class CCaddowProgramEQEditor : public CTarnwellEditor {
 public:
  // Bitmap resources, shared with the skin table.
  enum Bitmap {
    kBackground = 128,
    kGainKnob = 129,
    kLowFreqKnob = 130,
    kHighFreqKnob = 131,
    kStepKnob = 132,
    kPowerSwitch = 133,
    kPowerLamp = 134,
    kHighPassSwitch = 135,
    kLowPassSwitch = 136,
    kSwitchA = 137,
    kSwitchB = 138,
    kPhaseSwitch = 139,
    kLowModeSwitch = 140,
    kHighModeSwitch = 141,
    kHiMidX10Switch = 142,
    kLoMidX10Switch = 143,
    kMeterSourceSwitch = 200,
    kMeter = 201,
    kPreviousButton = 300,
    kNextButton = 301,
    kProgramList = 302,
  };
  static constexpr long kNone = 1000;

  explicit CCaddowProgramEQEditor(CCaddowProgramEQEffect* effect);
  ~CCaddowProgramEQEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  // 2 .. 27 for the parameter controls; the meter source switch and every
  // other view give kNone.
  long controlUnderMouse() override;

  // Read access for tests.
  CParamDisplay* getValueDisplay(VstInt32 index) const;
  CMovieBitmap* getMeter(int channel) const { return meters[channel != 0]; }
  CMovieBitmap* getPowerLamp() const { return powerLamp; }

 private:
  void clearPointers();
  void showRange(VstInt32 frequencyIndex, float timesTen);

  CParamDisplay* valueDisplays[30] = {};
  CMovieBitmap* meters[2] = {};
  CMovieBitmap* powerLamp = nullptr;
};
