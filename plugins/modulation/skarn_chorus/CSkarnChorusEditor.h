// The skinned editor of Skarn Chorus: the level, mix and EQ knobs, the two
// chorus sections and the panner with their switches and wave selectors, the
// three moving LFO indicators and the status line.
#pragma once

#include "CSkarnChannelEditor.h"

class CMultiButton;
class CSkarnChorusEffect;
class CVerticalSlider;

class CSkarnChorusEditor : public CSkarnChannelEditor {
 public:
  static constexpr int kWaveSelectors = 3;
  static constexpr int kLfoIndicators = 3;

  explicit CSkarnChorusEditor(CSkarnChorusEffect* effect);

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void statusText(VstInt32 index, float v, char* text) override;

  // 0 chorus A, 1 chorus B, 2 the panner.
  CMultiButton* getWaveSelector(int which) const { return waveSelectors[which]; }
  CVerticalSlider* getLfoIndicator(int which) const { return lfoIndicators[which]; }

 private:
  CSkarnChorusEffect* chorus;
  CMultiButton* waveSelectors[kWaveSelectors] = {};
  CVerticalSlider* lfoIndicators[kLfoIndicators] = {};
};
