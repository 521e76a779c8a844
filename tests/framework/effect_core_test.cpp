// Construction, host answers, audio forwarding and destruction of the effect
// base in every generation.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "EffectFactory.h"
#include "TestEditor.h"

namespace {

std::string text(const char* s) { return s; }

TEST(EffectCore, AnswersTheHostAboutItself) {
  for (const EffectKind& kind : allEffectKinds()) {
    std::unique_ptr<CTarnwellVST> effect(kind.make());
    SCOPED_TRACE(kind.product);
    char name[kVstMaxEffectNameLen] = "x", product[kVstMaxProductStrLen] = "y", vendor[kVstMaxVendorStrLen] = "z";
    EXPECT_TRUE(effect->getEffectName(name));
    EXPECT_TRUE(effect->getProductString(product));
    EXPECT_TRUE(effect->getVendorString(vendor));
    EXPECT_EQ(text(name), kind.product);
    EXPECT_EQ(text(product), kind.product);
    EXPECT_EQ(text(vendor), "Tarnwell");
    EXPECT_EQ(effect->getVendorVersion(), 5100);
    EXPECT_EQ(effect->getPlugCategory(), 1);
    EXPECT_EQ(effect->getVstVersion(), 2400);
    EXPECT_EQ(effect->getGetTailSize(), kind.generation == 1 ? 0 : 1);

    const AEffect* record = effect->getAeffect();
    EXPECT_EQ(record->numInputs, 2);
    EXPECT_EQ(record->numOutputs, 2);
    EXPECT_EQ(record->uniqueID, kind.uniqueId);
    EXPECT_EQ(record->numParams, kind.numParams);
    EXPECT_EQ(record->numPrograms, kind.generation == 1 ? FrameworkGen1Effect::kNumPrograms : 1);
    EXPECT_TRUE(record->flags & effFlagsProgramChunks);
    EXPECT_TRUE(record->flags & effFlagsCanReplacing);
    EXPECT_FALSE(record->flags & effFlagsIsSynth);
    EXPECT_FALSE(record->flags & effFlagsHasEditor);  // the test effects have none
  }
}

TEST(EffectCore, CapabilitiesFromTheSecondGenerationOn) {
  struct Case {
    const char* capability;
    VstInt32 answer;
  };
  const Case cases[] = {
      {"receiveVstTimeInfo", 1}, {"plugAsChannelInsert", 1}, {"plugAsSend", 1},     {"1in1out", 1},
      {"1in2out", 1},            {"2in2out", 1},             {"sendVstEvents", -1}, {"sendVstMidiEvent", -1},
      {"sendVstTimeInfo", -1},   {"receiveVstEvents", -1},   {"offline", -1},       {"mixDryWet", -1},
      {"noRealTime", -1},        {"multipass", -1},          {"2in1out", -1},       {"8in8out", -1},
      {"midiProgramNames", -1},  {"conformsToWindowRules", -1}, {"bypass", -1},     {"2in2out ", -1},
      {"", -1},
  };
  for (const EffectKind& kind : allEffectKinds()) {
    std::unique_ptr<CTarnwellVST> effect(kind.make());
    for (const Case& c : cases) {
      char capability[64];
      std::strcpy(capability, c.capability);
      EXPECT_EQ(effect->canDo(capability), kind.generation == 1 ? 0 : c.answer) << kind.product << " " << c.capability;
    }
  }
}

TEST(EffectCore, InternalRatePerGeneration) {
  struct Case {
    float rate;
    VstInt32 first, later;
  };
  const Case cases[] = {{32000.f, 32000, 44100}, {0.f, 44100, 44100},       {44100.f, 44100, 44100},
                        {48000.5f, 48000, 48000}, {96000.f, 96000, 96000}, {-5.f, 44100, 44100}};
  for (const EffectKind& kind : allEffectKinds()) {
    std::unique_ptr<CTarnwellVST> effect(kind.make());
    EXPECT_EQ(effect->getInternalRate(), 44100) << kind.product;
    for (const Case& c : cases) {
      effect->setSampleRate(c.rate);
      EXPECT_EQ(effect->getInternalRate(), kind.generation == 1 ? c.first : c.later) << kind.product << " " << c.rate;
    }
  }
}

TEST(EffectCore, InitialDelayIsReportedFromTheFourthGenerationOnly) {
  FrameworkGen2Effect second(fakehost::callback, EffectFamily::kSkarn);
  second.setInitialDelay(300);
  second.setLatency(300);
  EXPECT_EQ(second.getAeffect()->initialDelay, 0);

  FrameworkGen3Effect third(fakehost::callback);
  third.setInitialDelay(77);
  EXPECT_EQ(third.getAeffect()->initialDelay, 0);

  FrameworkGen4Effect fourth(fakehost::callback);
  EXPECT_EQ(fourth.getAeffect()->initialDelay, (VstInt32)(44100 * 0.005));
  fourth.setSampleRate(96000.f);
  EXPECT_EQ(fourth.getAeffect()->initialDelay, 480);
  fourth.setLatency(12);
  EXPECT_EQ(fourth.getAeffect()->initialDelay, 12);
}

TEST(EffectCore, SecondAndThirdGenerationStartOnRecordOne) {
  for (const EffectKind& kind : allEffectKinds()) {
    if (kind.generation != 2 && kind.generation != 3) continue;
    SCOPED_TRACE(kind.product);
    std::unique_ptr<CTarnwellVST> effect(kind.make());
    EXPECT_EQ(effect->getCurrentIndex(), 1);
    EXPECT_EQ(effect->getCurrentProgramIndex(), 1);
    EXPECT_STREQ(effect->currentProgramName(), "Factory Setting");
    EXPECT_STREQ(effect->getDefaultProgramName(), "Factory Setting");
    EXPECT_EQ(effect->getBankCount(), 0);
    ProgramBank& bank = effect->getBank();
    for (VstInt32 r = 0; r < 2; ++r) {
      EXPECT_EQ(bank.tag(r), 0);
      EXPECT_STREQ(bank.name(r), "Untitled");
    }
    for (VstInt32 i = 0; i < kind.numParams; ++i) {
      EXPECT_EQ(bank.values(0)[i], effect->parameters().defaultValue(i)) << i;  // defaults
      EXPECT_EQ(bank.values(1)[i], 0.f) << i;
      EXPECT_EQ(effect->getParameter(i), effect->parameters().defaultValue(i)) << i;
      // Defaults pass through the taper and back, so logarithmic ones may move in the last digits.
      const ParameterDefinition& def = *effect->getDefinition(i);
      if (def.taper != kTaperNone) {
        EXPECT_NEAR(def.value, def.defaultValue, 1e-5 * (1 + std::fabs(def.defaultValue))) << i;
      }
    }
  }
}

TEST(EffectCore, FourthAndFifthGenerationStartOnStampedRecordZero) {
  for (const EffectKind& kind : allEffectKinds()) {
    if (kind.generation < 4) continue;
    SCOPED_TRACE(kind.product);
    std::unique_ptr<CTarnwellVST> effect(kind.make());
    ProgramBank& bank = effect->getBank();
    EXPECT_EQ(effect->getCurrentIndex(), 0);
    EXPECT_STREQ(effect->currentProgramName(), "Factory Setting");
    EXPECT_EQ(bank.tag(0), kind.uniqueId);
    EXPECT_STREQ(bank.name(0), "Factory Setting");
    EXPECT_EQ(bank.tag(1), 0);
    EXPECT_STREQ(bank.name(1), "Factory Setting");
    for (VstInt32 i = 0; i < kind.numParams; ++i) {
      EXPECT_EQ(bank.values(0)[i], effect->parameters().defaultValue(i)) << i;
      EXPECT_EQ(bank.values(1)[i], 0.f) << i;
      // Defaults pass through the taper and back, so logarithmic ones may move in the last digits.
      const ParameterDefinition& def = *effect->getDefinition(i);
      if (def.taper != kTaperNone) {
        EXPECT_NEAR(def.value, def.defaultValue, 1e-5 * (1 + std::fabs(def.defaultValue))) << i;
      }
    }
  }
}

TEST(EffectCore, RecordsNobodyWroteAreZero) {
  for (const EffectKind& kind : allEffectKinds()) {
    if (kind.generation == 1) continue;
    std::unique_ptr<CTarnwellVST> effect(kind.make());
    ProgramBank& bank = effect->getBank();
    ASSERT_EQ(bank.count(), 512);
    ASSERT_EQ(bank.recordSize(), 36 + 4 * kind.numParams);
    for (VstInt32 r = 2; r < bank.count(); ++r) {
      const unsigned char* bytes = static_cast<const unsigned char*>(bank.data(r));
      for (VstInt32 b = 0; b < bank.recordSize(); ++b) ASSERT_EQ(bytes[b], 0) << kind.product << " record " << r;
    }
  }
}

TEST(EffectCore, FirstGenerationStartsOnProgramZero) {
  fakehost::reset();
  FrameworkGen1Effect effect(fakehost::callback);
  EXPECT_EQ(effect.getProgram(), 0);
  EXPECT_EQ(effect.getCurrentProgramIndex(), 0);
  EXPECT_EQ(effect.getBank().recordSize(), 4 * 4 + 28);
  const float expected[] = {0.5f, 0.25f, 0.f, 1.f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(effect.values[i], expected[i]);
  const char* names[] = {"Clean", "Warm", "Hot"};
  for (VstInt32 p = 0; p < 3; ++p) {
    char name[32];
    EXPECT_TRUE(effect.getProgramNameIndexed(0, p, name));
    EXPECT_STREQ(name, names[p]);
  }
  // setProgram(0) automated every value.
  ASSERT_EQ(fakehost::automations.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fakehost::automations[i].value, expected[i]);
}

TEST(EffectCore, FactorySettingAppliesAndAutomatesTheDefaults) {
  fakehost::reset();
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  ASSERT_EQ(fakehost::automations.size(), (size_t)FrameworkGen2Effect::kNumParams);
  for (VstInt32 i = 0; i < FrameworkGen2Effect::kNumParams; ++i) {
    EXPECT_EQ(fakehost::automations[i].index, i);
    EXPECT_EQ(fakehost::automations[i].value, effect.parameters().defaultValue(i));
  }
  EXPECT_FLOAT_EQ(effect.parameters().defaultValue(FrameworkGen2Effect::kGain), 0.5f);
  EXPECT_FLOAT_EQ(effect.parameters().defaultValue(FrameworkGen2Effect::kMode), 0.5001f);
}

TEST(EffectCore, ProcessReplacingRunsTheBlockOnTwoChannels) {
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  effect.setParameter(FrameworkGen2Effect::kGain, 0.75f);  // +12 dB
  float inL[4] = {0.1f, -0.2f, 0.3f, 0.f}, inR[4] = {-0.4f, 0.5f, 0.f, 0.25f};
  float outL[4], outR[4];
  float* inputs[2] = {inL, inR};
  float* outputs[2] = {outL, outR};
  effect.getAeffect()->processReplacing(effect.getAeffect(), inputs, outputs, 4);
  const float factor = std::pow(10.f, 12.f / 20.f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(outL[i], inL[i] * factor);
    EXPECT_FLOAT_EQ(outR[i], inR[i] * factor);
  }
}

TEST(EffectCore, NothingAnswersAboveTheParameters) {
  const VstInt32 n = FrameworkGen2Effect::kNumParams;
  for (EffectFamily family : {EffectFamily::kMerrow, EffectFamily::kSkarn}) {
    FrameworkGen2Effect effect(fakehost::callback, family);
    for (VstInt32 index : {n, n + 5, n + 6, n + 10, n + 11, -1, INT_MIN, INT_MIN + 3, INT_MAX})
      EXPECT_EQ(effect.getParameter(index), 0.f) << index;
  }
}

struct CountingResume : FrameworkGen2Effect {
  using FrameworkGen2Effect::FrameworkGen2Effect;
  void setSampleRate(float rate) override {
    ++sampleRateCalls;
    FrameworkGen2Effect::setSampleRate(rate);
  }
  void resetDspObjects() override { ++resets; }
  int sampleRateCalls = 0;
  int resets = 0;
};

TEST(EffectCore, SuspendAppliesTheRateAgainAndResumeLeavesTheDsp) {
  for (EffectFamily family : {EffectFamily::kMerrow, EffectFamily::kSkarn}) {
    CountingResume effect(fakehost::callback, family);
    effect.setSampleRate(48000.f);
    effect.sampleRateCalls = 0;
    effect.dispatcher(effMainsChanged, 0, 0, nullptr, 0);  // suspend
    EXPECT_EQ(effect.sampleRateCalls, 1);
    EXPECT_EQ(effect.getSampleRate(), 48000.f);
    effect.dispatcher(effMainsChanged, 0, 1, nullptr, 0);  // resume
    EXPECT_EQ(effect.sampleRateCalls, 1);
    EXPECT_EQ(effect.resets, 0);
    EXPECT_EQ(effect.getAeffect()->initialDelay, 0);
  }
}

TEST(EffectCore, TheEditorHearsParametersAndProgramNamesWhileOpen) {
  TestEditorScope scope;
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  TestEditor* editor = TestEditorScope::lastEditor;
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(effect.getEditor(), editor);
  EXPECT_TRUE(effect.getAeffect()->flags & effFlagsHasEditor);
  // The factory setting reached it: setParameter, then setParameterAutomated.
  EXPECT_EQ(editor->parameters.size(), 2u * FrameworkGen2Effect::kNumParams);
  EXPECT_EQ(editor->programNamesShown, 0);  // closed

  editor->parameters.clear();
  effect.setParameter(FrameworkGen2Effect::kMode, 1.f);
  ASSERT_EQ(editor->parameters.size(), 1u);
  EXPECT_EQ(editor->parameters[0].first, FrameworkGen2Effect::kMode);
  EXPECT_EQ(editor->parameters[0].second, 1.f);
  effect.setParameter(FrameworkGen2Effect::kNumParams, 1.f);
  EXPECT_EQ(editor->parameters.size(), 1u);

  int window = 0;
  editor->open(&window);
  effect.loadFactorySetting();
  EXPECT_EQ(editor->programNamesShown, 1);
}

TEST(EffectCore, DestructionDeletesTheEditorOnce) {
  TestEditorScope scope;
  for (const EffectKind& kind : allEffectKinds()) {
    const int before = TestEditorScope::destroyedCount;
    delete kind.make();  // never opened
    EXPECT_EQ(TestEditorScope::destroyedCount, before + 1) << kind.product;
  }
}

struct OutOfMemoryEffect : FrameworkGen2Effect {
  explicit OutOfMemoryEffect(audioMasterCallback master) : FrameworkGen2Effect(master, EffectFamily::kSkarn) {
    throw std::bad_alloc();  // as a DSP object's buffer would
  }
};

TEST(EffectCore, AnEffectThatCannotBeAllocatedIsNull) {
  EXPECT_EQ(makeEffectInstance<OutOfMemoryEffect>(fakehost::callback), nullptr);
  std::unique_ptr<AudioEffect> made(makeEffectInstance<FrameworkGen4Effect>(fakehost::callback));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getAeffect()->uniqueID, FrameworkGen4Effect::kUniqueId);
}

}  // namespace
