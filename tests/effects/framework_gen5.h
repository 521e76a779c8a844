// Fifth-generation test effect: a level, a power-tapered shape and a
// cube-tapered tone, one meter, and an oversize chunk taken as far as one
// record goes.
#pragma once

#include <cmath>

#include "CTarnwellVST.h"
#include "framework_test_editor_hook.h"

class FrameworkGen5Effect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 3;
  static constexpr VstInt32 kUniqueId = CCONST('F', 'w', 'G', '5');
  enum { kLevel, kShape, kTone };

  // Static because the constructor's default argument calls it before any object exists. A caller
  // can pass other traits to get the same parameters under different framework behaviour.
  static EffectTraits traits() {
    EffectTraits t;
    t.generation = FrameworkGeneration::kFifth;
    t.oversizeChunk = OversizeChunk::kTakeRecord;
    return t;
  }

  explicit FrameworkGen5Effect(audioMasterCallback master, const EffectTraits& t = traits())
      : CTarnwellVST(master, t, kNumParams, kUniqueId, "Framework Gen5") {
    defineParameter(kLevel, "Level", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear, 1.f);
    defineParameter(kShape, "Shape", kUnitNone, 0.f, 1.f, 0.25f, kTaperPower, 2.f);
    defineParameter(kTone, "Tone", kUnitHertz, 100.f, 900.f, 200.f, kTaperCube, 1.f);
    completeConstruction();
  }

  // Identifier 0 is the one meter; other identifiers read as 0.
  float getMeterValue(VstInt32 identifier) override { return identifier == 0 ? peak : 0.f; }

  // Copies the input to the output unchanged; the three parameters have no effect on the sound.
  // The meter follows the left channel alone and starts again from 0 with each block, so left
  // samples 0.2, -0.7, 0.5 leave a peak of 0.7, and a block of no frames leaves 0.
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32, VstInt32) override {
    float level = 0.f;
    for (VstInt32 i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i];
      outputs[1][i] = inputs[1][i];
      level = std::fmax(level, std::fabs(inputs[0][i]));
    }
    peak = level;
  }

  float peak = 0.f;
 protected:
  // Returns null while no factory is installed, which leaves the effect without an editor.
  AEffEditor* createEditor() override {
    return FrameworkTestEditorHook::factory ? FrameworkTestEditorHook::factory(this) : nullptr;
  }
};
