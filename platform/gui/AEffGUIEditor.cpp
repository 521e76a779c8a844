/*
 * Passes the host's editor calls on to the frame, and edit gestures on to the effect. Key, wheel,
 * idle and draw calls do nothing or report false while there is no frame. The inIdleStuff flag
 * links the two idle paths: doIdleStuff sets it around its redraw, and either path returns at once
 * if it finds it set.
 */
#include "AEffGUIEditor.h"

#include "AudioEffectX.h"
#include "KitConstants.h"
#include "CFrame.h"

VstInt32 AEffGUIEditor::knobMode = kCircularMode;

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect), rect{0, 0, 0, 0} {
  if (effect) effect->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor() = default;

bool AEffGUIEditor::getRect(ERect** ppRect) {
  *ppRect = &rect;
  return true;
}

bool AEffGUIEditor::open(void* ptr) {
  AEffEditor::open(ptr);
  opened = true;
  return true;
}

void AEffGUIEditor::close() {
  opened = false;
  AEffEditor::close();
}

void AEffGUIEditor::idle() {
  if (inIdleStuff) return;
  if (frame) frame->idle();
}

void AEffGUIEditor::draw(ERect* pRect) {
  if (frame) frame->redraw();
}

// Only a result of exactly 1 counts as handled; a plain conversion to bool would also accept -1.
bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode) { return frame && frame->onKeyDown(keyCode) == 1; }

bool AEffGUIEditor::onKeyUp(VstKeyCode& keyCode) { return frame && frame->onKeyUp(keyCode) == 1; }

bool AEffGUIEditor::onWheel(float distance) {
  if (!frame) return false;
  CPoint where;
  frame->getCurrentMouseLocation(where);
  return frame->onWheel(where, kMouseWheelAxisY, distance, frame->getCurrentMouseButtons());
}

bool AEffGUIEditor::setKnobMode(VstInt32 val) {
  // Static, so the mode applies to all editors in the process.
  knobMode = val;
  return true;
}

bool AEffGUIEditor::beginEdit(VstInt32 index) {
  // The cast is unchecked, so the effect must be an AudioEffectX.
  return effect && static_cast<AudioEffectX*>(effect)->beginEdit(index);
}

bool AEffGUIEditor::endEdit(VstInt32 index) {
  return effect && static_cast<AudioEffectX*>(effect)->endEdit(index);
}

void AEffGUIEditor::doIdleStuff() {
  if (inIdleStuff) return;
  inIdleStuff = true;
  if (frame) frame->idle();
  inIdleStuff = false;
}
