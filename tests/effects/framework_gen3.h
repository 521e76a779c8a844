// Third-generation test effect: a tempo setting for note lengths, a note
// value and a sync switch that follows the host's tempo.
#pragma once

#include "CTarnwellVST.h"
#include "framework_test_editor_hook.h"

class FrameworkGen3Effect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 4;
  static constexpr VstInt32 kUniqueId = CCONST('F', 'w', 'G', '3');
  enum { kInternalUse, kTempo, kNote, kSync };

  static EffectTraits traits() {
    EffectTraits t;
    t.generation = FrameworkGeneration::kThird;
    return t;
  }

  explicit FrameworkGen3Effect(audioMasterCallback master, const EffectTraits& t = traits())
      : CTarnwellVST(master, t, kNumParams, kUniqueId, "Framework Gen3") {
    defineParameter(kInternalUse, "Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone, 1.f);
    defineParameter(kTempo, "Tempo", kUnitBpm, 20.f, 999.f, 120.f, kTaperLinear, 1.f);
    defineParameter(kNote, "Note", kUnitNone, 0.f, 1.f, 0.5f, kTaperLinear, 1.f);
    defineParameter(kSync, "Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear, 1.f);
    completeConstruction();
  }

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32, VstInt32) override {
    updateTimeInfo();
    noteMs = noteLengthMs(toNormalized(kNote), 0.f, 0.f);
    for (VstInt32 i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i];
      outputs[1][i] = inputs[1][i];
    }
  }

  // The host-time results ride above the parameters, as meters do, so a
  // host can read them.
  float getParameter(VstInt32 index) override {
    if (index == kNumParams) return (float)hostTime().samplesPerBeat();
    if (index == kNumParams + 1) return (float)hostTime().samplesToNextBar();
    if (index == kNumParams + 2) return noteMs;
    return CTarnwellVST::getParameter(index);
  }

  float noteMs = 0.f;

 protected:
  AEffEditor* createEditor() override {
    return FrameworkTestEditorHook::factory ? FrameworkTestEditorHook::factory(this) : nullptr;
  }
  float getTempoSetting() override { return toNormalized(kTempo); }
};
