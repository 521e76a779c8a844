/*
 * Builds a dynamics plug-in's window from its layout table and keeps the controls current. open
 * creates the frame first, since the other steps add views to it; setParameter then passes on
 * single changes, and idle polls the meters.
 */
#include "CMerrowDynamicsEditor.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "CMerrowEffect.h"
#include "CNumberBox.h"
#include "COnOffButton.h"
#include "CTarnwellVST.h"
#include "CVerticalMerrowSlider.h"
#include "CVuMeter.h"

namespace {

// The preset row along the top edge.
const MerrowPresetRow kPresetRow = {CRect(88, 21, 127, 38), CRect(150, 22, 320, 36), CRect(129, 21, 148, 39),
                                    CRect(323, 21, 342, 39), CRect(343, 21, 382, 38)};

const CRect kLevelMeters[4] = {CRect(490, 132, 497, 333), CRect(503, 132, 510, 333), CRect(544, 132, 551, 333),
                               CRect(557, 132, 564, 333)};

}  // namespace

// The layout is kept by reference, so it must outlive the editor. Its counts size the control
// lists that open fills.
CMerrowDynamicsEditor::CMerrowDynamicsEditor(CTarnwellVST* effect, const MerrowEditorLayout& editorLayout)
    : CMerrowEditor(effect, editorLayout.buttonCount, editorLayout.sliderCount, editorLayout.boxCount),
      layout(editorLayout) {}

CMerrowDynamicsEditor::~CMerrowDynamicsEditor() {
  // Closing here, while this class still exists, lets close reach this class's clearOwnPointers.
  if (frame) close();
}

bool CMerrowDynamicsEditor::open(void* ptr) {
  openFrame(ptr, kWidth, kHeight);
  addPresetRow(kPresetRow);
  addButtons(layout.buttons, layout.buttonCount);
  addBarSliders(layout.sliders, layout.sliderCount);
  addNumberBoxes(layout.boxes, layout.boxCount);
  addLevelMeters(kLevelMeters);
  const BitmapHandle gainLit(kMerrowGainLitBitmap);
  const BitmapHandle gainUnlit(kMerrowGainUnlitBitmap);
  gainMeter = new CVuMeter(layout.gainMeter, gainLit, gainUnlit, kMeterSegments, kVertical);
  frame->addView(gainMeter);

  finishOpen();
  return true;
}

void CMerrowDynamicsEditor::setParameter(VstInt32 index, float value) {
  if (!frame || !editorOpen) return;
  showParameter(index, value);
  frame->setDirty();
}

void CMerrowDynamicsEditor::idle() {
  if (!editorOpen) return;
  CMerrowEditor::idle();
  // The gain reading sits in the slot after the four level meters. The base idle reads that slot
  // only for LFO displays, which this editor does not create.
  if (gainMeter)
    gainMeter->setValue(tarnwellEffect->getParameter(tarnwellEffect->getNumParams() + CMerrowEffect::kMeterIndexOffset +
                                                     kGainMeter));
}
