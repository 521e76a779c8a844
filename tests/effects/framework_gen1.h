// First-generation test effect: four parameters of its own, three factory
// programs held in memory, its own sample loop.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CTarnwellVST.h"
#include "framework_test_editor_hook.h"

// Keeps its parameters in a plain array and overrides the access methods itself, instead of
// defining them through the base as the later generations do.
class FrameworkGen1Effect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 4;
  static constexpr VstInt32 kNumPrograms = 3;
  static constexpr VstInt32 kUniqueId = CCONST('F', 'w', 'G', '1');

  static EffectTraits traits() {
    EffectTraits t;
    t.generation = FrameworkGeneration::kFirst;
    return t;
  }

  explicit FrameworkGen1Effect(audioMasterCallback master, const EffectTraits& t = traits())
      : CTarnwellVST(master, t, kNumParams, kUniqueId, "Framework Gen1", kNumPrograms) {
    static const float kDefaults[kNumParams] = {0.5f, 0.25f, 0.f, 1.f};
    // Called from this constructor's body, where virtual calls already reach this class's
    // overrides, such as fillFactoryPrograms. The defaults equal the "Clean" program.
    completeConstruction(kDefaults);
  }

  void fillFactoryPrograms() override {
    static const char* const kNames[kNumPrograms] = {"Clean", "Warm", "Hot"};
    static const float kValues[kNumPrograms][kNumParams] = {
        {0.5f, 0.25f, 0.f, 1.f}, {0.6f, 0.5f, 1.f, 0.75f}, {0.9f, 0.75f, 1.f, 0.5f}};
    for (VstInt32 p = 0; p < kNumPrograms; ++p) {
      // The size is that of one row, four floats, not of the whole table.
      std::memcpy(bank.values(p), kValues[p], sizeof(kValues[p]));
      bank.setName(p, kNames[p]);
    }
  }

  // Negative indexes are as foreign as indexes past the table.
  void setParameter(VstInt32 index, float value) override {
    if (index < 0 || index >= kNumParams) return;
    values[index] = value;
  }
  float getParameter(VstInt32 index) override { return index >= 0 && index < kNumParams ? values[index] : 0.f; }
  void getParameterName(VstInt32 index, char* text) override {
    static const char* const kNames[kNumParams] = {"Gain", "Tone", "Switch", "Mix"};
    // A foreign index leaves the caller's text untouched.
    if (index >= 0 && index < kNumParams) std::strcpy(text, kNames[index]);
  }
  void getParameterDisplay(VstInt32 index, char* text) override {
    if (index >= 0 && index < kNumParams) std::snprintf(text, 16, "%.2f", values[index]);
  }

  void processReplacing(float** inputs, float** outputs, VstInt32 frames) override {
    // Only the first parameter shapes the sound: 0.5 gives unity gain, and the 0.9 of "Hot" gives
    // 1.8.
    const float gain = 2.f * values[0];
    for (VstInt32 i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i] * gain;
      outputs[1][i] = inputs[1][i] * gain;
    }
  }

  float values[kNumParams] = {};
 protected:
  AEffEditor* createEditor() override {
    // The hook lets another source file supply the editor; with no factory installed there is
    // none.
    return FrameworkTestEditorHook::factory ? FrameworkTestEditorHook::factory(this) : nullptr;
  }
};
