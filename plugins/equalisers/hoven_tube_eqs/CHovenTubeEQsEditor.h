// The editor of Hoven Tube EQs: film-strip knobs and switches for every
// parameter but "Internal Use", two VU meters fed from the effect's meter
// levels, the preset controls and the about overlay.
#pragma once

#include "CVSTEditor.h"

class CAboutScreen;
class CMovieBitmap;
class CHovenTubeEQsEffect;

class CHovenTubeEQsEditor : public CVSTEditor {
 public:
  static constexpr VstInt32 kLeftMeterTag = 30;
  static constexpr VstInt32 kRightMeterTag = 31;
  static constexpr VstInt32 kAboutTag = 32;

  explicit CHovenTubeEQsEditor(CHovenTubeEQsEffect* effect);
  ~CHovenTubeEQsEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;

  // Both meters follow the effect's levels; nothing while closed or while
  // the about overlay is shown.
  void updateMeters();
  // The display value of a meter for a linear level.
  static float meterDisplay(float level);

  CMovieBitmap* getMeter(int channel) const { return meters[channel & 1]; }
  CAboutScreen* getAboutScreen() const { return aboutScreen; }

 private:
  bool aboutShown() const;

  CMovieBitmap* meters[2] = {nullptr, nullptr};
  CAboutScreen* aboutScreen = nullptr;
};
