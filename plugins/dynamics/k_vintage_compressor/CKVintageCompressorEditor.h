// The editor of K-Vintage Compressor: a 726 x 442 skin with the two-handle
// crossover slider, three band-gain faders, twelve compressor faders, two
// gain faders, the seven-position curve selector with its picture, thirteen
// switches, ten meters and nineteen value texts.
#pragma once

#include <utility>
#include <vector>

#include "CVSTEditor.h"

class CHorizontalRangeSlider;
class CKVintageCompressorEffect;
class CParamDisplay;
class CVuMeter;

class CKVintageCompressorEditor : public CVSTEditor {
 public:
  static constexpr int kMeters = 10;

  explicit CKVintageCompressorEditor(CKVintageCompressorEffect* effect);
  ~CKVintageCompressorEditor() override;

  bool open(void* ptr) override;
  void close() override;
  void idle() override;
  void setParameter(VstInt32 index, float value) override;
  // The crossover slider sets both frequencies, lower first.
  void valueChanged(CControl* control) override;

  // Read access for tests: the controls and text bound to a tag in the order
  // open creates them, and the meters in the order of their indices 38..47.
  std::vector<CControl*> controlsOf(VstInt32 tag) const;
  CParamDisplay* getText(VstInt32 tag) const;
  CHorizontalRangeSlider* getCrossover() const { return crossover; }
  CVuMeter* getMeter(int k) const { return k >= 0 && k < kMeters ? meters[k] : nullptr; }
  bool isOpen() const { return editorOpen; }

 private:
  void add(VstInt32 tag, CControl* control);
  void addText(VstInt32 tag, CParamDisplay* text);

  CHorizontalRangeSlider* crossover = nullptr;
  std::vector<std::pair<VstInt32, CControl*>> controls;
  std::vector<std::pair<VstInt32, CParamDisplay*>> texts;
  CVuMeter* meters[kMeters] = {};
};
