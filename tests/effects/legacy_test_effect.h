// The legacy framework's test effect: four parameters of its own between
// the two internal ones and "Programs", 22 program records, a gain stage
// with a peak meter. Built in two forms, like the legacy plug-ins: one
// that hands the host its record as a chunk and keeps big-endian files,
// and one without a chunk and with native-order files.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CTarnwell.h"
#include "ValueFormatters.h"

#ifndef LEGACY_TEST_NATIVE
#define LEGACY_TEST_NATIVE 0
#endif

class LegacyTestEffect : public CTarnwell {
 public:
  enum Parameter { kGain = 2, kTone, kPower, kMix, kPrograms, kNumParams };
  static constexpr VstInt32 kNumPrograms = 22;
  // getParameter's index of the output peak meter.
  static constexpr VstInt32 kMeter = kNumParams + 3;

  static constexpr LegacyTraits kChunkTraits = {
      "Legacy Test", kNumParams, kNumPrograms, CCONST('L', 'g', 't', '1'), CCONST('L', 'g', 't', 'b'), true,
      "ltp", "ltb", "Legacy Test Bank 1", false};
  static constexpr LegacyTraits kNativeTraits = {
      "Legacy Test Native", kNumParams, kNumPrograms, CCONST('L', 'g', 't', '2'), CCONST('L', 'g', 't', 'n'), false,
      "lnp", "lnb", "Legacy Native Bank 1", true};

  // The "Welcome..." record every program starts from, and "Init Preset".
  static constexpr float kDefaults[kNumParams] = {0, 0, 0.5f, 0.25f, 1, 1, 0};
  static constexpr float kInitValues[kNumParams] = {0, 0, 0.5f, 0.5f, 1, 0.5f, 0};

  // Factory program p (1 .. 21) moves Gain and Tone with its number.
  static float factoryGain(VstInt32 p) { return 0.04f * static_cast<float>(p); }
  static float factoryTone(VstInt32 p) { return 1.f - 0.04f * static_cast<float>(p); }

  explicit LegacyTestEffect(audioMasterCallback master, const LegacyTraits& traits = LEGACY_TEST_NATIVE
                                                                                   ? kNativeTraits
                                                                                   : kChunkTraits)
      : CTarnwell(master, traits) {
    completeConstruction(kDefaults, kInitValues);
  }

  void fillFactoryPrograms() override {
    for (VstInt32 p = 1; p < kNumPrograms; ++p) {
      LegacyProgramRecord& record = getPrograms().record(p);
      char name[kNameSize];
      std::snprintf(name, sizeof name, "Program %02d", (int)p);
      record.setName(name);
      record.values()[kGain] = factoryGain(p);
      record.values()[kTone] = factoryTone(p);
    }
  }

  void getParameterName(VstInt32 index, char* text) override {
    static const char* const kNames[] = {"Gain", "Tone", "Power", "Mix"};
    if (index >= kGain && index <= kMix)
      std::strcpy(text, kNames[index - kGain]);
    else
      CTarnwell::getParameterName(index, text);
  }

  void getParameterDisplay(VstInt32 index, char* text) override {
    const float x = getParameter(index);
    switch (index) {
      case kGain: formatDecibels24(x, text); break;
      case kTone: formatPercent(x, text); break;
      case kPower: formatOnOff(x, text); break;
      case kMix: formatScale100(x, text); break;
      case kPrograms: std::snprintf(text, 16, "%d", (int)(x * (kNumPrograms - 0.01f))); break;
      default: *text = 0;
    }
  }

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32, VstInt32) override {
    const float mix = storedValue(kMix);
    const float wet = gain * mix + (1.f - mix);
    float peak = meter;
    for (VstInt32 i = 0; i < frames; ++i) {
      for (int c = 0; c < 2; ++c) {
        const float out = powerOff ? inputs[c][i] : inputs[c][i] * wet;
        outputs[c][i] = out;
        peak = std::fabs(out) > peak ? std::fabs(out) : peak * 0.999f;
      }
    }
    meter = peak;
  }

  // What reached the DSP, in order, for the tests.
  int appliedCount = 0;

 protected:
  void applyParameter(VstInt32 index, float value) override {
    ++appliedCount;
    if (index == kGain) gain = std::pow(10.f, (24.f * value - 12.f) / 20.f);
    if (index == kPower) powerOff = value == 0.f;
  }
  float getMeterReading(VstInt32 index) override { return index == kMeter ? meter : 0.f; }
  CTarnwellEditor* createEditor() override;

 private:
  float gain = 1.f;
  bool powerOff = false;
  float meter = 0.f;
};
