/*
 * Holds six parameter values, scales both channels by the knob's value, and passes each parameter
 * write on to the editor so that its control follows.
 */
#include "KitTestEffect.h"

#include <cstdio>
#include <cstring>

#include "KitTestEditor.h"

namespace {
const char* const kNames[KitTestEffect::kNumParams] = {"Knob", "Switch", "Selector", "Slider", "Kick", "Menu"};
}

KitTestEffect::KitTestEffect(audioMasterCallback master) : AudioEffectX(master, 1, kNumParams) {
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(CCONST('T', 'k', 'i', 't'));
  canProcessReplacing(true);
  // The pointer needs no storing here: the AEffGUIEditor constructor registers the object with the
  // effect, which deletes it in the end.
  new KitTestEditor(this);  // becomes this effect's editor
}

void KitTestEffect::setParameter(VstInt32 index, float value) {
  if (index < 0 || index >= kNumParams) return;
  values[index] = value;
  // The value is stored first, so an editor that is closed now still finds it at the next open.
  if (editor) static_cast<AEffGUIEditor*>(editor)->setParameter(index, value);
}

float KitTestEffect::getParameter(VstInt32 index) { return index >= 0 && index < kNumParams ? values[index] : 0.f; }

void KitTestEffect::getParameterName(VstInt32 index, char* text) {
  std::strcpy(text, index >= 0 && index < kNumParams ? kNames[index] : "");
}

void KitTestEffect::getParameterDisplay(VstInt32 index, char* text) {
  // The limit of 8 includes the terminating zero: 0.5 gives "0.500", and longer text is cut after
  // seven characters.
  std::snprintf(text, 8, "%.3f", getParameter(index));
}

void KitTestEffect::getParameterLabel(VstInt32 index, char* text) { text[0] = 0; }

bool KitTestEffect::getEffectName(char* name) { return std::strcpy(name, "Kit Test Editor") != nullptr; }
bool KitTestEffect::getProductString(char* text) { return std::strcpy(text, "Kit Test Editor") != nullptr; }
bool KitTestEffect::getVendorString(char* text) { return std::strcpy(text, "Tarnwell") != nullptr; }

void KitTestEffect::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  for (VstInt32 i = 0; i < frames; ++i) {
    outputs[0][i] = inputs[0][i] * values[kKnob];
    outputs[1][i] = inputs[1][i] * values[kKnob];
  }
}
