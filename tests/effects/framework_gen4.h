// Fourth-generation test effect: an exponential drive, a square-tapered
// release and a ratio; it reports 5 ms of latency and refuses an oversize
// chunk with a message.
#pragma once

#include "CTarnwellVST.h"
#include "framework_test_editor_hook.h"

// Passes audio through unchanged; its parameters serve to exercise the exponential, square and
// linear tapers.
class FrameworkGen4Effect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 4;
  static constexpr VstInt32 kUniqueId = CCONST('F', 'w', 'G', '4');
  enum { kInternalUse, kDrive, kRelease, kRatio };

  static EffectTraits traits() {
    EffectTraits t;
    t.generation = FrameworkGeneration::kFourth;
    t.oversizeChunk = OversizeChunk::kRefuseWithMessage;
    return t;
  }

  explicit FrameworkGen4Effect(audioMasterCallback master, const EffectTraits& t = traits())
      : CTarnwellVST(master, t, kNumParams, kUniqueId, "Framework Gen4") {
    // Five milliseconds in samples, with the fraction cut off: 48000 Hz gives 240, and 44100 Hz
    // gives 220 from 220.5.
    setLatency((VstInt32)(internalRate * 0.005));
    defineParameter(kInternalUse, "Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone, 1.f);
    defineParameter(kDrive, "Drive", kUnitNone, 0.f, 100.f, 10.f, kTaperExponential, 1.f);
    defineParameter(kRelease, "Release", kUnitMilliseconds, 1.f, 1000.f, 250.f, kTaperSquare, 1.f);
    defineParameter(kRatio, "Ratio", kUnitRatio, 1.f, 20.f, 4.f, kTaperLinear, 1.f);
    completeConstruction();
  }

  void setSampleRate(float rate) override {
    CTarnwellVST::setSampleRate(rate);
    // Latency is counted in samples, so it must be worked out again when the rate changes. It
    // reads internalRate after the base has handled the new rate, rather than using the argument.
    setLatency((VstInt32)(internalRate * 0.005));
  }

  // The output is not delayed, so the latency is a reported figure only.
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32, VstInt32) override {
    for (VstInt32 i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i];
      outputs[1][i] = inputs[1][i];
    }
  }
 protected:
  AEffEditor* createEditor() override {
    // Without an installed factory the effect has no editor.
    return FrameworkTestEditorHook::factory ? FrameworkTestEditorHook::factory(this) : nullptr;
  }
};
