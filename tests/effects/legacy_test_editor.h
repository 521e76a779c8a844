// The legacy test effect's editor: a knob for Gain, Tone and Mix, the Power
// switch, the program menu between the step buttons, the file and about
// menus and the output meter, on the legacy editor base. It counts its idle
// calls so tests can see who drives them.
#pragma once

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CTarnwellEditor.h"
#include "CVuMeter.h"
#include "legacy_test_effect.h"

class LegacyTestEditor : public CTarnwellEditor {
 public:
  // Resource numbers and layout, shared with the skin table.
  static constexpr long kKnobStrip = 129;
  static constexpr long kPowerBitmap = 130;
  static constexpr long kMeterOff = 200;
  static constexpr long kMeterOn = 201;
  static constexpr long kPreviousBitmap = 300;
  static constexpr long kNextBitmap = 301;
  static constexpr long kKnobFrames = 31;
  static constexpr CCoord kKnobSize = 40;

  static CRect knobRect(VstInt32 tag) {
    const CCoord x = tag == LegacyTestEffect::kMix ? 150 : 20 + 50 * (tag - LegacyTestEffect::kGain);
    return CRect(x, 50, x + kKnobSize, 50 + kKnobSize);
  }
  static CRect powerRect() { return CRect(200, 55, 230, 75); }
  static CRect fileMenuRect() { return CRect(10, 10, 50, 26); }
  static CRect previousRect() { return CRect(54, 10, 72, 24); }
  static CRect programMenuRect() { return CRect(76, 10, 206, 26); }
  static CRect nextRect() { return CRect(210, 10, 228, 24); }
  static CRect aboutMenuRect() { return CRect(236, 10, 290, 26); }
  static CRect meterRect() { return CRect(280, 40, 284, 131); }

  explicit LegacyTestEditor(CTarnwell* effect) : CTarnwellEditor(effect) {}

  bool open(void* ptr) override {
    CTarnwellEditor::open(ptr);
    CBitmap* strip = new CBitmap(kKnobStrip);
    CBitmap* power = new CBitmap(kPowerBitmap);
    CBitmap* previous = new CBitmap(kPreviousBitmap);
    CBitmap* next = new CBitmap(kNextBitmap);
    CBitmap* meterOff = new CBitmap(kMeterOff);
    CBitmap* meterOn = new CBitmap(kMeterOn);

    addFileMenu(fileMenuRect());
    addProgramMenu(programMenuRect());
    addPreviousButton(previousRect(), previous);
    addNextButton(nextRect(), next);
    addAboutMenu(aboutMenuRect());
    for (VstInt32 tag : {LegacyTestEffect::kGain, LegacyTestEffect::kTone, LegacyTestEffect::kMix})
      addParameterControl(new CAnimKnob(knobRect(tag), this, tag, kKnobFrames, kKnobSize, strip));
    addParameterControl(new COnOffButton(powerRect(), this, LegacyTestEffect::kPower, power));
    meter = new CVuMeter(meterRect(), meterOn, meterOff, 91);
    frame->addView(meter);

    for (CBitmap* bitmap : {strip, power, previous, next, meterOff, meterOn}) bitmap->forget();
    return true;
  }

  void close() override {
    meter = nullptr;
    CTarnwellEditor::close();
  }

  void idle() override {
    ++idleCount;
    CTarnwellEditor::idle();
    if (meter && tarnwellEffect->isEditorOpen()) meter->setValue(tarnwellEffect->getParameter(LegacyTestEffect::kMeter));
  }

  CVuMeter* meter = nullptr;
  int idleCount = 0;
};

inline CTarnwellEditor* LegacyTestEffect::createEditor() { return new LegacyTestEditor(this); }
