// FERRIN II's editor: the knobs, switches and model menus of the effect,
// four level meters and the gain-reduction needle, the preset bar, an about
// screen and status texts that follow the Boost switch. At the highest reel
// speed the second background shows and the machine-model selector and the
// wow-and-flutter knob leave the editor (they are kept, and come back when
// the speed comes down).
#pragma once

#include "CBitmap.h"
#include "CColor.h"
#include "CRect.h"
#include "CTemplateEditor.h"
#include "Ferrin2Tables.h"

class CBitmap;
class CMultiButton;
class CMovieBitmap;
class CStaticText;
class CVuMeter;

class CBrelk_Ferrin2_Editor : public CTemplateEditor {
 public:
  enum Tag : long {
    kLowsMenuTag = 22,
    kHighsMenuTag = 23,
    kSaturationMenuTag = 25,
    kTapeColorMenuTag = 26,
    kResetTag = 27,
    kNeedleTag = 32,
    kSaveTag = 34,
    kPresetTag = 35,
    kNextTag = 36,
    kPreviousTag = 37,
    kAboutTag = 2000,
  };
  static const PresetTags kPresetTags;
  static constexpr int kModelMenus = 4;
  // The model parameters, their menus and their pictures, by position.
  static const VstInt32 kModelParameters[kModelMenus];
  static const long kModelMenuTags[kModelMenus];
  static const char* const kModelEntries[kModelMenus][3];
  static const char* const kVersionText;
  static const char* const kSpeed6Background;

  explicit CBrelk_Ferrin2_Editor(CTemplateEffect* effect);
  ~CBrelk_Ferrin2_Editor() override;

  bool open(void* parentWindow) override;
  void close() override;
  void setParameter(VstInt32 index, float value) override;
  void idle() override;
  void valueChanged(CControl* control) override;

  static AEffEditor* make(CTemplateEffect* effect) { return new CBrelk_Ferrin2_Editor(effect); }

  // For tests and the host's survey.
  CButtonMenu* getModelMenu(int position) const { return modelMenus[position]; }
  CMultiButton* getModelButton(int position) const { return modelButtons[position]; }
  CStaticText* getGainText() const { return gainText; }
  CStaticText* getCeilingText() const { return ceilingText; }
  CStaticText* getProgramNameText() const { return nameText; }
  CMovieBitmap* getNeedle() const { return needle; }
  CVuMeter* getLevelMeter(int i) const { return vuMeters[i]; }
  bool isShown(VstInt32 index) const {
    return index >= 0 && index < (VstInt32)controlShown.size() && controlShown[(size_t)index];
  }

 protected:
  void updateStatusTexts() override;

 private:
  CStaticText* addText(const CRect& r, const char* text, const CColor& colour, bool leftAligned = false);
  // The menu and picture of a model parameter show its step.
  void showModel(int position, float value);

  const BitmapHandle speed6Background{kSpeed6Background};
  const BitmapHandle knobStrip{"knob1.png"};
  const BitmapHandle smallKnobStrip{"small_knob.png"};
  const BitmapHandle powerStrip{"power_switch.png"};
  const BitmapHandle ledStrip{"fxswitch_led.png"};
  const BitmapHandle clipperStrip{"clipper.png"};
  const BitmapHandle resetStrip{"reset.png"};
  const BitmapHandle modelStrips[kModelMenus] = {BitmapHandle("low_type_2.png"), BitmapHandle("hi_type_1.png"),
                                                 BitmapHandle("character_type.png"), BitmapHandle("compress_type.png")};
  const BitmapHandle needleStrip{"vumeter.png"};
  const BitmapHandle meterOn{"vu_top.png"};
  const BitmapHandle meterOff{"vu_back.png"};
  const BitmapHandle previousStrip{"preset_left.png"};
  const BitmapHandle nextStrip{"preset_right.png"};
  const BitmapHandle selectorStrip{"selector.png"};

  CButtonMenu* modelMenus[kModelMenus] = {};
  CMultiButton* modelButtons[kModelMenus] = {};
  CStaticText* gainText = nullptr;
  CStaticText* ceilingText = nullptr;
  CStaticText* nameText = nullptr;
  CMovieBitmap* needle = nullptr;
  CVuMeter* vuMeters[kMeters] = {};
};
