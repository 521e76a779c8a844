// The partner test effect's editor: a power switch, a CBrelkAnimKnob for the
// gain with its value label, a CBrelkVerticalSlider for the ceiling, the
// reset, save, preset, next and previous controls, the program name and
// two output meters, on the partner editor base.
#pragma once

#include "CRect.h"
#include "CTemplateEditor.h"

class CBitmap;
class CBrelkAnimKnob;
class CBrelkVerticalSlider;
class CVuMeter;

class PartnerTestEditor : public CTemplateEditor {
 public:
  enum Tag : long { kResetTag = 11, kSaveTag = 12, kPresetTag = 13, kNextTag = 14, kPreviousTag = 15 };
  static const PresetTags kPresetTags;
  static const CRect kGainKnob, kCeilingSlider, kPower, kReset, kSaveMenu, kPresetMenu, kPrevious, kNext, kName;

  explicit PartnerTestEditor(CTemplateEffect* effect);
  ~PartnerTestEditor() override;

  bool open(void* parentWindow) override;
  void close() override;
  void idle() override;
  void valueChanged(CControl* control) override;

  static AEffEditor* make(CTemplateEffect* effect) { return new PartnerTestEditor(effect); }

  CBrelkAnimKnob* getGainKnob() const { return gainKnob; }
  CBrelkVerticalSlider* getCeilingSlider() const { return ceilingSlider; }
  CStaticText* getProgramNameText() const { return nameText; }
  int statusUpdates() const { return statusCount; }

 protected:
  void updateStatusTexts() override;

 private:
  CBitmap* knobStrip;
  CBitmap* powerStrip;
  CBitmap* sliderHandle;
  CBitmap* sliderTrack;
  CBitmap* resetStrip;
  CBitmap* previousStrip;
  CBitmap* nextStrip;
  CBitmap* meterOff;
  CBitmap* meterOn;
  CBrelkAnimKnob* gainKnob = nullptr;
  CBrelkVerticalSlider* ceilingSlider = nullptr;
  CStaticText* nameText = nullptr;
  CVuMeter* outputMeters[2] = {nullptr, nullptr};
  int statusCount = 0;
};
