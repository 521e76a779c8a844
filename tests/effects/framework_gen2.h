// Second-generation test effect, in either family: a gain with a step
// selector, a log-tapered frequency and a percent mix.
#pragma once

#include <cmath>

#include "CTarnwellVST.h"
#include "framework_test_editor_hook.h"

// Describes its parameters to the base in real units. Only the gain affects the audio; mode,
// frequency and mix are there for their units and tapers.
class FrameworkGen2Effect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 5;
  enum { kInternalUse, kGain, kMode, kFrequency, kMix };

  static EffectTraits traits(EffectFamily family) {
    EffectTraits t;
    t.generation = FrameworkGeneration::kSecond;
    t.family = family;
    return t;
  }
  // Each family has its own identifier, so a host can tell the two builds apart.
  static VstInt32 uniqueIdFor(EffectFamily family) {
    return family == EffectFamily::kMerrow ? CCONST('F', 'w', 'M', '2') : CCONST('F', 'w', 'G', '2');
  }

  FrameworkGen2Effect(audioMasterCallback master, EffectFamily family)
      : FrameworkGen2Effect(master, traits(family), uniqueIdFor(family),
                            family == EffectFamily::kMerrow ? "Framework Gen2 Merrow" : "Framework Gen2") {}

  // Takes traits, identifier and name separately so that a caller can vary them without changing
  // the parameter table.
  FrameworkGen2Effect(audioMasterCallback master, const EffectTraits& t, VstInt32 uniqueId, const char* productName)
      : CTarnwellVST(master, t, kNumParams, uniqueId, productName) {
    struct Row {
      const char* name;
      VstInt32 unit;
      float minimum, maximum, defaultValue;
      VstInt32 taper;
    };
    // Row i defines parameter i, so the rows must stay in the order of the enum above.
    static const Row kTable[kNumParams] = {
        {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
        {"Gain", kUnitDecibels, -24.f, 24.f, 0.f, kTaperLinear},
        {"Mode", kUnitStep, 1.f, 3.f, 2.f, kTaperInteger},
        {"Frequency", kUnitHertz, 20.f, 20000.f, 1000.f, kTaperLogarithmic},
        {"Mix", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    };
    for (VstInt32 i = 0; i < kNumParams; ++i) {
      const Row& r = kTable[i];
      defineParameter(i, r.name, r.unit, r.minimum, r.maximum, r.defaultValue, r.taper, 1.f);
    }
    // Comes after the loop so that the whole table is defined before construction is completed.
    completeConstruction();
  }

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32, VstInt32) override {
    for (VstInt32 i = 0; i < frames; ++i)
      for (int c = 0; c < 2; ++c) outputs[c][i] = inputs[c][i] * gainFactor;
  }

  // The linear form of the gain, cached so that the sample loop needs no pow call. It starts at 1,
  // which matches the default of 0 dB.
  float gainFactor = 1.f;

 protected:
  AEffEditor* createEditor() override {
    return FrameworkTestEditorHook::factory ? FrameworkTestEditorHook::factory(this) : nullptr;
  }
  void parameterChanged(VstInt32 index) override {
    // Converts decibels to a factor: 20 dB gives 10, and -6 dB gives about 0.5. Changes to other
    // parameters leave the factor alone.
    if (index == kGain) gainFactor = std::pow(10.f, getDefinition(kGain)->value / 20.f);
  }
};
