// VESSARY's editor on the partner editor base: the Input and Output
// sliders, the Power and Limiter switches, six knobs with a value text
// above each, two output VU films, four level meters, four over lamps, a
// gain-reduction meter, and the preset row (name, save menu, preset menu,
// previous, next, reset) with the version text.
#pragma once

#include "CBitmap.h"
#include "CRect.h"
#include "CTemplateEditor.h"

class CBitmap;
class CDecibelMeter;
class CKickButton;
class CMovieBitmap;

class CBrelk_Vessary_Editor : public CTemplateEditor {
 public:
  enum Tag : long {
    kResetTag = 11,
    kInputOverLeftTag = 16,
    kOutputVuLeftTag = 20,
    kOutputVuRightTag = 21,
    kSaveMenuTag = 24,
    kPresetMenuTag = 25,
    kNextTag = 26,
    kPreviousTag = 27,
  };
  static const PresetTags kPresetTags;
  static const char* const kVersionText;

  explicit CBrelk_Vessary_Editor(CTemplateEffect* effect);
  ~CBrelk_Vessary_Editor() override;

  bool open(void* parentWindow) override;
  void close() override;
  void idle() override;
  void valueChanged(CControl* control) override;

  static AEffEditor* make(CTemplateEffect* effect) { return new CBrelk_Vessary_Editor(effect); }
  // The VU films' value for an output peak level.
  static float vuValue(float level);

  // Read access for tests.
  CStaticText* getPresetNameText() const { return presetNameText; }
  CStaticText* getVersionText() const { return versionText; }
  CDecibelMeter* getLevelMeter(int k) const { return decibelMeters[k]; }
  CDecibelMeter* getGainReductionMeter() const { return gainReductionMeter; }
  CMovieBitmap* getOverLamp(int k) const { return overLamps[k]; }
  CMovieBitmap* getVuMeter(int k) const { return vuMeters[k]; }

 protected:
  void updateStatusTexts() override;

 private:
  enum Bitmap {
    kSmallKnob,
    kBigKnob,
    kPowerSwitch,
    kClipperSwitch,
    kReset,
    kVuMeter,
    kMeterOn,
    kMeterOff,
    kGrMeterOff,
    kPresetLeft,
    kPresetRight,
    kSliderBack,
    kSliderCap,
    kOverloadMeter,
    kBitmaps
  };
  // The film strips are decoded when the editor first opens and kept to
  // the end: an instance that is never shown (every instance owns an
  // editor) does not pay for them.
  void loadBitmaps();
  BitmapHandle bitmaps[kBitmaps];
  CStaticText* presetNameText = nullptr;
  CStaticText* versionText = nullptr;
  CMovieBitmap* vuMeters[2] = {};
  CDecibelMeter* decibelMeters[4] = {};
  CDecibelMeter* gainReductionMeter = nullptr;
  CMovieBitmap* overLamps[4] = {};
};
