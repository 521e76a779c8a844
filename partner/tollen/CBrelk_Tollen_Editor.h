// TOLLEN's editor: the knobs, switches and slider of its parameters, four
// value displays with TOLLEN's own texts, four VU meters, the FX labels that
// follow the Echo Mode, the preset bar and an about panel. While Sync is on
// a 17-step note-value knob takes the place of the continuous Echo Time knob.
#pragma once

#include "CBitmap.h"
#include "CRect.h"
#include "CTemplateEditor.h"

class CBitmap;
class CBrelkAnimKnob;
class CParamDisplay;
class CSplashScreen;
class CStaticText;
class CVuMeter;

class CBrelk_Tollen_Editor : public CTemplateEditor {
 public:
  enum Tag : long {
    kResetTag = 16,
    kSaveTag = 23,
    kPresetTag = 24,
    kNextTag = 25,
    kPreviousTag = 26,
    kAboutTag = 2000
  };
  // The reset is TOLLEN's own (on press, Echo Mode first).
  static const PresetTags kPresetTags;
  enum Display { kEchoTimeDisplay, kPingPongDisplay, kRepeatsDisplay, kMixDisplay, kDisplays };
  enum FxLabel { kFx1Label, kFx2Label };
  static const char* const kVersionText;

  explicit CBrelk_Tollen_Editor(CTemplateEffect* effect);
  ~CBrelk_Tollen_Editor() override;

  bool open(void* parentWindow) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  void valueChanged(CControl* control) override;

  static AEffEditor* make(CTemplateEffect* effect);

  // The texts the displays show for a normalised value.
  static void echoTimeText(float value, bool sync, char* text);
  static void pingPongText(float value, char* text);
  static void repeatsText(float value, char* text);
  static void mixText(float value, char* text);

  // --- read access ------------------------------------------------------------------
  CBrelkAnimKnob* getEchoTimeKnob() const;
  CBrelkAnimKnob* getEchoTimeSelector() const { return echoTimeSelector; }
  bool isEchoTimeSelectorShown() const { return echoTimeSelectorShown; }
  CParamDisplay* getDisplay(Display d) const { return displays[d]; }
  CStaticText* getFxLabel(FxLabel k) const { return fxLabels[k]; }
  CStaticText* getPingPongLabel() const { return pingPongLabel; }
  CStaticText* getProgramNameText() const { return nameText; }
  CVuMeter* getMeter(int k) const { return meters[k]; }

 protected:
  void updateStatusTexts() override;

 private:
  CBrelkAnimKnob* addKnob(CCoord x, CCoord y, long tag, long frames, CBitmap* bitmap);
  void addSwitch(CCoord x, CCoord y, long tag, CBitmap* bitmap);
  void addSlider(CCoord x, CCoord y, long tag, CBitmap* background, CBitmap* handle);
  CStaticText* addText(const CRect& area, const char* text, bool kitColour = false);
  // Swaps the two Echo Time knobs as Sync asks.
  void showEchoTimeKnob(bool selector);
  // Puts the knobs back to the program block, the Echo Mode first and told to the host.
  void resetToProgram();
  static void echoTimeConvert(float value, char* text, void* editor);

  const BitmapHandle knobGrey{"knob_grey.png"};
  const BitmapHandle knobVox{"Knob_vox_black.png"};
  const BitmapHandle selector{"selector.png"};
  const BitmapHandle delaySelector{"knob_delay_selector.png"};
  const BitmapHandle sliderBack{"slider_back.png"};
  const BitmapHandle sliderTop{"slider_top.png"};
  const BitmapHandle powerSwitch{"power_switch.png"};
  const BitmapHandle syncSwitch{"sync.png"};
  const BitmapHandle resetButton{"reset.png"};
  const BitmapHandle vuTop{"vu_top.png"};
  const BitmapHandle vuBack{"vu_back.png"};
  const BitmapHandle presetLeft{"preset_left.png"};
  const BitmapHandle presetRight{"preset_right.png"};
  BitmapHandle aboutPanel;

  CBrelkAnimKnob* echoTimeSelector = nullptr;
  bool echoTimeSelectorShown = false;
  CParamDisplay* displays[kDisplays] = {};
  CStaticText* fxLabels[2] = {};
  CStaticText* pingPongLabel = nullptr;
  CStaticText* nameText = nullptr;
  CVuMeter* meters[4] = {};
  CSplashScreen* about = nullptr;
  float syncState = 1.f;
};
