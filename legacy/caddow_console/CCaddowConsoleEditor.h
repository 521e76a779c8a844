// Caddow Console's editor: the channel strip's knobs, switches and buttons
// for parameters 2 to 33, value displays under the knobs and the drive
// slider, the needle meter and the tube lamp, the legacy top bar and an
// about picture. The file dialogs start in the plug-in settings folder
// ("<program files>/Common Files/Tarnwell/Plug-In Settings/Caddow Console/",
// the Windows path itself when the system names no program-files folder),
// which nothing here creates.
#pragma once

#include "CRect.h"
#include "CTarnwellEditor.h"

class CCaddowConsoleEffect;
class CMovieBitmap;
class CParamDisplay;
class CSplashScreen;

class CCaddowConsoleEditor : public CTarnwellEditor {
 public:
  // Bitmap resources, shared with the skin table.
  enum Bitmap {
    kBackground = 128,
    kKnob = 129,
    kAttackKnob = 130,
    kReleaseKnob = 131,
    kFrequencyKnob = 132,
    kOnOffButton = 136,
    kTrebleOnOffButton = 137,
    kPhaseButton = 138,
    kPeakRmsButton = 139,
    kQButton = 140,
    kBassTypeButton = 141,
    kTrebleTypeButton = 142,
    kPowerButton = 143,
    kSliderTrack = 150,
    kSliderHandle = 151,
    kMeterModeSwitch = 200,
    kTubeLampFilm = 201,
    kNeedleFilm = 202,
    kHighPassSwitch = 203,
    kPreviousButton = 300,
    kNextButton = 301,
    kProgramList = 302,
    kAboutPicture = 500,
  };
  static constexpr long kSplashTag = 1100;

  explicit CCaddowConsoleEditor(CCaddowConsoleEffect* effect);
  ~CCaddowConsoleEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // The settings folder the file dialogs start in, with a closing '/'.
  static void settingsFolder(char* path, size_t size);

  // Read access for tests.
  CParamDisplay* getValueDisplay(VstInt32 index) const;
  CMovieBitmap* getNeedle() const { return needle; }
  CMovieBitmap* getTubeLamp() const { return tubeLamp; }
  CSplashScreen* getSplash() const { return splash; }

 protected:
  void aboutText(char* text, size_t size) override;

 private:
  void clearPointers();

  CParamDisplay* valueDisplays[64] = {};
  CMovieBitmap* needle = nullptr;
  CMovieBitmap* tubeLamp = nullptr;
  CSplashScreen* splash = nullptr;
};
