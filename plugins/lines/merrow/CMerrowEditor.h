// What every Merrow editor shares on top of the framework's editor: the
// frame, the preset row, the lists of its buttons, bar sliders and number
// boxes (each made from a table), the level-meter block and the LFO display
// with its mirror, fed from the effect's meter indexes at idle, and every
// pointer cleared at close.
#pragma once

#include <cstddef>
#include <vector>

#include "CVSTEditor.h"
#include "MerrowEditorLayout.h"

class CLFOMeter;
class CNumberBox;
class COnOffButton;
class CVerticalMerrowSlider;
class CVuMeter;

// Where an editor's preset row sits.
struct MerrowPresetRow {
  CRect manageMenu;
  CRect programName;  // the name, over the preset menu
  CRect previous;
  CRect next;
  CRect aboutMenu;
};

class CMerrowEditor : public CVSTEditor {
 public:
  void close() override;
  // The four level meters and the LFO display (and its mirror, at 1 - x)
  // from the effect's meter indexes.
  void idle() override;

  // While open: the control made for parameter tag, or null.
  COnOffButton* getButton(VstInt32 tag) const;
  CVerticalMerrowSlider* getSlider(VstInt32 tag) const;
  CNumberBox* getBox(VstInt32 tag) const;
  // For tests, while open.
  CVuMeter* getMeter(int k) const { return meters[k]; }
  CLFOMeter* getLfoDisplay(int k) const { return lfoDisplays[k]; }

 protected:
  CMerrowEditor(CTarnwellVST* effect, std::size_t buttonCount, std::size_t sliderCount,
                          std::size_t boxCount);

  // The framework's open, then a frame of width x height over the background.
  void openFrame(void* ptr, CCoord width, CCoord height);
  void addPresetRow(const MerrowPresetRow& row);
  // An on/off button for every row, in order, into buttons.
  void addButtons(const MerrowButtonRow* rows, std::size_t count);
  // A bar slider for every row, in order, into sliders.
  void addBarSliders(const MerrowSliderRow* rows, std::size_t count);
  // A box for every row, in order, into boxes, over the background.
  void addNumberBoxes(const MerrowBoxRow* rows, std::size_t count);
  // Input left/right and output left/right, lit and unlit level bars.
  void addLevelMeters(const CRect (&rects)[4]);
  // The same, each as large as the lit picture, from its top left corner.
  void addLevelMeters(const CPoint (&corners)[4]);
  // The LFO display and its mirror, which starts at the far end.
  void addLfoDisplays(const CRect& display, const CRect& mirror);
  // The same, each as large as the display's picture, from its corner.
  void addLfoDisplays(const CPoint& display, const CPoint& mirror);

  // The button, the slider and the box of parameter index show value.
  void showParameter(VstInt32 index, float value);

  // The editor's own controls, forgotten at close.
  virtual void clearOwnPointers() {}

  std::vector<COnOffButton*> buttons;
  std::vector<CVerticalMerrowSlider*> sliders;
  std::vector<CNumberBox*> boxes;

 private:
  void clearPointers();

  CVuMeter* meters[4] = {};
  CLFOMeter* lfoDisplays[2] = {};
};
