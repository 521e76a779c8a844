// The editor of K-Tape Warmer: a fixed 576 x 324 skin with three vertical
// and two horizontal faders, five buttons, the meter source switch, a
// film-strip level meter per channel, five value texts and the tape reels,
// which turn while the tape stage runs. The framework's valueChanged
// automates tags 0..10.
#pragma once

#include "CVSTEditor.h"

class CKTapeWarmerEffect;
class CHorizontalSwitch;
class CMovieBitmap;
class COnOffButton;
class CParamDisplay;
class CTapeAnimation;
class CTarnwellSlider;

class CKTapeWarmerEditor : public CVSTEditor {
 public:
  static constexpr int kButtons = 5;
  static constexpr int kFaders = 5;
  static constexpr int kTexts = 5;
  static constexpr VstInt32 kReelTag = 18;
  static constexpr unsigned kFastStepMs = 10;  // 30 ips
  static constexpr unsigned kSlowStepMs = 30;  // 15 ips

  explicit CKTapeWarmerEditor(CKTapeWarmerEffect* effect);
  ~CKTapeWarmerEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // Read access for tests.
  CControl* getControl(VstInt32 tag) const { return getParameterControl(tag); }
  CParamDisplay* getText(VstInt32 tag) const;
  CMovieBitmap* getMeter(int channel) const { return channel == 0 || channel == 1 ? meters[channel] : nullptr; }
  CTapeAnimation* getReels() const { return reels; }
  bool isOpen() const { return editorOpen; }

 private:
  void clearControls();

  CHorizontalSwitch* meterSwitch = nullptr;
  COnOffButton* buttons[kButtons] = {};
  CTarnwellSlider* faders[kFaders] = {};
  CParamDisplay* texts[kTexts] = {};
  CMovieBitmap* meters[2] = {};
  CTapeAnimation* reels = nullptr;
  unsigned lastReelStep = 0;
};
