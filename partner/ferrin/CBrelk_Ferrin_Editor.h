// FERRIN's editor on the partner editor base: seven knobs, the power, Boost
// and four section switches, four model buttons each paired with a pop-up
// menu of the model names, the captions on their label plates, the
// gain-reduction needle, four LED level meters, the about panel, the preset
// controls, the program name and the version.
#pragma once

#include "CBitmap.h"
#include "CRect.h"
#include "CTemplateEditor.h"

class CBitmap;
class CButtonMenu;
class CMovieBitmap;
class CMultiButton;
class CStaticText;
class CVuMeter;

class CBrelk_Ferrin_Editor : public CTemplateEditor {
 public:
  enum Tag : long {
    kResetTag = 25,
    kLowsMenuTag = 20,
    kHighsMenuTag = 21,
    kSaturationMenuTag = 23,
    kTapeColorMenuTag = 24,
    kNeedleTag = 30,
    kSaveTag = 32,
    kPresetTag = 33,
    kNextTag = 34,
    kPreviousTag = 35,
    kAboutTag = 2000,
  };
  static const PresetTags kPresetTags;
  static constexpr int kModels = 4;
  // The needle: 10^(-3.7/20) - 10^(-3.5/20) x the reduction level.
  static const float kNeedleRest;
  static const float kNeedleTravel;

  explicit CBrelk_Ferrin_Editor(CTemplateEffect* effect);
  ~CBrelk_Ferrin_Editor() override;

  bool open(void* parentWindow) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  void valueChanged(CControl* control) override;

  // --- read access for the tests ---
  CButtonMenu* getModelMenu(int model) const { return modelMenus[model]; }
  CMultiButton* getModelButton(int model) const { return modelButtons[model]; }
  CMovieBitmap* getNeedle() const { return needle; }
  CVuMeter* getLevelMeter(int k) const;
  CStaticText* getProgramNameText() const { return nameText; }
  CStaticText* getVersionText() const { return versionText; }
  CStaticText* getCaption(int k) const { return captions[k]; }

 protected:
  void updateStatusTexts() override;

 private:
  int modelOfMenuTag(long tag) const;
  int modelOfParameter(VstInt32 index) const;
  void showModel(int model, float normalized);

  const BitmapHandle knobStrip{"knob1.png"};
  const BitmapHandle powerStrip{"power_switch.png"};
  const BitmapHandle sectionStrip{"fxswitch_led.png"};
  const BitmapHandle labelPlate{"labels.png"};
  const BitmapHandle boostStrip{"clipper.png"};
  const BitmapHandle resetStrip{"reset.png"};
  BitmapHandle modelStrips[kModels];
  const BitmapHandle topMenu{"topmenubg.png"};
  const BitmapHandle needleStrip{"vumeter.png"};
  const BitmapHandle meterOn{"vu_top.png"};
  const BitmapHandle meterOff{"vu_back.png"};
  const BitmapHandle previousStrip{"preset_left.png"};
  const BitmapHandle nextStrip{"preset_right.png"};

  CMultiButton* modelButtons[kModels] = {};
  CButtonMenu* modelMenus[kModels] = {};
  CStaticText* captions[7] = {};
  CMovieBitmap* needle = nullptr;
  CStaticText* nameText = nullptr;
  CStaticText* versionText = nullptr;
};
