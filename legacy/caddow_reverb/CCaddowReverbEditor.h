// Caddow Reverb's editor on the legacy editor base: an 800 x 440 skin with
// fourteen knobs in two rows, each with its value text under it, the
// "Power" and "Eq OnOff" buttons, the two-position "Quality" switch, the
// program menu between the step buttons, the file and about menus and four
// level meters (input left and right, output left and right).
#pragma once

#include "CRect.h"
#include "CTarnwellEditor.h"

class CParamDisplay;
class CVuMeter;

class CCaddowReverbEditor : public CTarnwellEditor {
 public:
  // Bitmap resources.
  enum Bitmap : long {
    kBackground = 128,
    kKnobFilm = 129,
    kPowerButton = 130,
    kEqButton = 131,
    kQualitySwitch = 132,
    kMeterUnlit = 200,
    kMeterLit = 201,
    kPreviousBitmap = 300,
    kNextBitmap = 301,
    kProgramMenuBitmap = 302,
  };
  static constexpr int kKnobsPerRow = 7;
  static constexpr long kKnobFrames = 93;
  static constexpr CCoord kKnobSize = 61;
  static constexpr int kMeters = 4;
  static constexpr long kMeterSegments = 100;

  // Where each control sits.
  static CRect knobRect(VstInt32 tag);
  static CRect displayRect(VstInt32 tag);
  static CRect meterRect(int k);
  static CRect powerRect() { return CRect(693, 113, 693 + 31, 113 + 51); }
  static CRect eqRect() { return CRect(235, 263, 235 + 11, 263 + 11); }
  static CRect qualityRect() { return CRect(551, 44, 551 + 82, 44 + 15); }
  static CRect fileMenuRect() { return CRect(253, 13, 291, 27); }
  static CRect programMenuRect() { return CRect(314, 12, 484, 26); }
  static CRect previousRect() { return CRect(294, 13, 294 + 18, 13 + 14); }
  static CRect nextRect() { return CRect(488, 13, 488 + 18, 13 + 14); }
  static CRect aboutMenuRect() { return CRect(507, 13, 545, 27); }
  // Whether tag is one of the fourteen knobs.
  static bool isKnob(VstInt32 tag);

  explicit CCaddowReverbEditor(CTarnwell* effect);

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // Read access for tests.
  CParamDisplay* getDisplay(VstInt32 tag) const;
  CVuMeter* getMeter(int k) const { return k >= 0 && k < kMeters ? meters[k] : nullptr; }

 protected:
  const char* aboutVersion() const override;

 private:
  CParamDisplay* displays[kKnobsPerRow * 2] = {};
  CVuMeter* meters[kMeters] = {};
};
