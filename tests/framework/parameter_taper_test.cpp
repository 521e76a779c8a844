// Tapers, unit labels, value texts and plain-value mode, through the effect's
// own operations on redefined parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "FakeHost.h"
#include "TarnwellVendorCodes.h"
#include "framework_gen2.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Gen2 : FrameworkGen2Effect {
  explicit Gen2(EffectFamily family = EffectFamily::kSkarn) : FrameworkGen2Effect(fakehost::callback, family) {}
};

struct ForwardCase {
  const char* what;
  VstInt32 taper;
  float minimum, maximum, power;
  float x;
  double plain;  // analytic
  double tolerance;
};

TEST(Taper, ForwardMapsFollowTheirLaws) {
  const ForwardCase cases[] = {
      {"linear", kTaperLinear, 0, 100, 1, 0.25f, 25.0, 1e-4},
      {"integer truncates", kTaperInteger, 1, 3, 1, 0.5f, 2.0, 0},
      {"integer below a step", kTaperInteger, 1, 3, 1, 0.49f, 1.0, 0},
      {"square root", kTaperSquareRoot, 0, 100, 1, 0.25f, 50.0, 1e-4},
      {"square", kTaperSquare, 0, 100, 1, 0.5f, 25.0, 1e-4},
      {"cube", kTaperCube, 0, 8, 1, 0.5f, 1.0, 1e-6},
      {"power", kTaperPower, 0, 1, 2.5f, 0.5f, std::pow(0.5, 2.5), 1e-6},
      {"exponential", kTaperExponential, 0, 100, 1, 0.5f, std::sqrt(101.0) - 1.0, 1e-4},
      {"logarithmic low end", kTaperLogarithmic, 20, 20000, 1, 0.f, 20.0, 1e-3},
      {"logarithmic top", kTaperLogarithmic, 20, 20000, 1, 1.f, 20000.0, 1e-2},
      {"logarithmic middle", kTaperLogarithmic, 20, 20000, 1, 0.5f, 20.0 * std::sqrt(1000.0), 1e-3},
      // Out-of-range and NaN inputs from a host are clamped, never extrapolated.
      {"x above 1", kTaperLogarithmic, 22, 22000, 1, 1.5f, 22000.0, 1e-2},
      {"x below 0 into sqrt", kTaperSquareRoot, 0, 100, 1, -0.01f, 0.0, 0},
      {"NaN x", kTaperLinear, 10, 20, 1, kNaN, 10.0, 0},
  };
  for (const ForwardCase& c : cases) {
    Gen2 effect;
    effect.defineParameter(1, "P", kUnitNone, c.minimum, c.maximum, c.minimum, c.taper, c.power);
    const float stored = effect.toPlain(1, c.x);
    EXPECT_NEAR(stored, c.plain, c.tolerance) << c.what;
    EXPECT_EQ(stored, effect.getDefinition(1)->value) << c.what;
    EXPECT_EQ(stored, effect.normalizedToPlain(1, c.x)) << c.what;
  }
}

struct BackwardCase {
  const char* what;
  VstInt32 taper;
  float minimum, maximum, power;
  float plain;
  float normalized;
  float tolerance;
};

TEST(Taper, BackwardMapsInvertAndStayInUnitRange) {
  const BackwardCase cases[] = {
      {"linear", kTaperLinear, 0, 100, 1, 25, 0.25f, 1e-6f},
      {"integer middle step", kTaperInteger, 1, 3, 1, 2, 0.5001f, 1e-6f},
      {"integer low end", kTaperInteger, 1, 3, 1, 1, 0.f, 0},
      {"integer top", kTaperInteger, 1, 3, 1, 3, 1.f, 0},
      {"square root", kTaperSquareRoot, 0, 100, 1, 50, 0.25f, 1e-6f},
      {"square", kTaperSquare, 0, 100, 1, 25, 0.5f, 1e-6f},
      {"cube", kTaperCube, 0, 8, 1, 1, 0.5f, 1e-6f},
      {"power", kTaperPower, 0, 1, 2, 0.25f, 0.5f, 1e-6f},
      {"exponential", kTaperExponential, 0, 100, 1, (float)(std::sqrt(101.0) - 1.0), 0.5f, 1e-6f},
      {"logarithmic", kTaperLogarithmic, 20, 20000, 1, 632.455532f, 0.5f, 1e-6f},
      {"none", kTaperNone, 0, 1, 1, 1, 0.f, 0},
      // Degenerate definitions give 0, never NaN or infinity.
      {"zero range", kTaperLinear, 5, 5, 1, 5, 0.f, 0},
      {"log with minimum 0 and zero range", kTaperLogarithmic, 0, 0, 1, 0, 0.f, 0},
      {"log with minimum 0", kTaperLogarithmic, 0, 100, 1, 50, 0.f, 0},
      {"power 0", kTaperPower, 0, 1, 0, 0.5f, 0.f, 0},
      {"exponential below its domain", kTaperExponential, 0, 100, 1, -5, 0.f, 0},
      {"above the range", kTaperLinear, 0, 100, 1, 150, 1.f, 0},
  };
  for (const BackwardCase& c : cases) {
    Gen2 effect;
    effect.defineParameter(1, "P", kUnitNone, c.minimum, c.maximum, c.plain, c.taper, c.power);
    const float n = effect.toNormalized(1);
    EXPECT_TRUE(std::isfinite(n)) << c.what;
    EXPECT_NEAR(n, c.normalized, c.tolerance) << c.what;
    EXPECT_EQ(n, effect.plainToNormalized(1, c.plain)) << c.what;
    EXPECT_EQ(n, effect.parameters().defaultValue(1)) << c.what;
  }
}

TEST(Taper, RoundTripsThroughEveryContinuousTaper) {
  const VstInt32 tapers[] = {kTaperLinear,  kTaperSquareRoot, kTaperSquare,      kTaperCube,
                             kTaperPower,   kTaperExponential, kTaperLogarithmic};
  for (VstInt32 taper : tapers) {
    for (float x : {0.f, 0.1f, 0.37f, 0.5f, 0.83f, 1.f}) {
      Gen2 effect;
      effect.defineParameter(1, "P", kUnitNone, 20, 20000, 20, taper, 3.f);
      effect.toPlain(1, x);
      EXPECT_NEAR(effect.toNormalized(1), x, 2e-5f) << "taper " << taper << " x " << x;
    }
  }
}

TEST(Taper, NoneStoresNothingAndAnswersTheMaximum) {
  Gen2 effect;
  effect.defineParameter(1, "P", kUnitNone, 2, 7, 3, kTaperNone, 1);
  EXPECT_EQ(effect.toPlain(1, 0.25f), 7.f);
  EXPECT_EQ(effect.getDefinition(1)->value, 3.f);
  EXPECT_EQ(effect.normalizedToPlain(1, 0.25f), 0.f);
  EXPECT_EQ(effect.storedToPlain(1), 0.f);
}

TEST(Taper, StoredToPlainReadsTheStoredValueAsNormalised) {
  Gen2 effect;
  effect.defineParameter(1, "P", kUnitNone, 0, 10, 0.5f, kTaperLinear, 1);
  EXPECT_FLOAT_EQ(effect.storedToPlain(1), 5.f);
  EXPECT_EQ(effect.getDefinition(1)->value, 0.5f);
}

TEST(Taper, StoredToPlainTakesAnyStoredValueThroughTheLaw) {
  // The stored value is a plain value, so it mostly lies outside 0..1: the
  // law is applied to it as it is, not to a clamped copy.
  struct Case {
    const char* what;
    VstInt32 taper;
    float minimum, maximum, power, stored;
    double plain;  // the taper law at x = stored
  };
  const Case cases[] = {
      {"linear", kTaperLinear, 0, 100, 1, 50, 0 + 50.0 * 100},
      {"linear, negative range", kTaperLinear, -24, 24, 1, -12, -24 + -12.0 * 48},
      {"integer", kTaperInteger, 1, 3, 1, 2, std::trunc(1 + 2.0 * 2)},
      {"square", kTaperSquare, 0, 10, 1, 3, 0 + 9.0 * 10},
      {"cube", kTaperCube, 1, 3, 1, 2, 1 + 8.0 * 2},
      {"power", kTaperPower, 0, 2, 2, 1.5f, 0 + std::pow(1.5, 2.0) * 2},
      {"square root", kTaperSquareRoot, 0, 10, 1, 4, 0 + 2.0 * 10},
      {"exponential", kTaperExponential, 0, 9, 1, 2, std::pow(10.0, 2.0) + 0 - 1},
      {"logarithmic", kTaperLogarithmic, 1, 10, 1, 3, 1 * std::pow(10.0, 3.0)},
      // Where the law has no finite value the answer is 0, never NaN or infinity.
      {"square root of a negative", kTaperSquareRoot, -10, 10, 1, -4, 0},
      {"logarithmic overflow", kTaperLogarithmic, 20, 20000, 1, 1000, 0},
  };
  for (const Case& c : cases) {
    Gen2 effect;
    effect.defineParameter(1, "P", kUnitNone, c.minimum, c.maximum, c.stored, c.taper, c.power);
    EXPECT_NEAR(effect.storedToPlain(1), c.plain, 1e-6 * std::fabs(c.plain)) << c.what;
    EXPECT_EQ(effect.getDefinition(1)->value, c.stored) << c.what;  // nothing stored
  }
}

TEST(ParameterDefinition, UnitLabelsFollowTheUnitCode) {
  struct Case {
    VstInt32 unit;
    const char* label;
  };
  const Case cases[] = {{0, ""},       {1, ""},      {2, ""},     {3, "%"},     {4, "Secs"}, {5, "Samps"},
                        {6, ""},       {7, ""},      {8, "Hz"},   {9, "Cents"}, {10, "S-T"}, {11, "MIDI"},
                        {12, "MIDI"},  {13, "dB"},   {14, ""},    {15, ""},     {21, ""},    {22, "bpm"},
                        {23, ""},      {24, "ms"},   {25, ""},    {26, ""}};
  for (const Case& c : cases) {
    Gen2 effect;
    effect.defineParameter(1, "P", kUnitPercent, 0, 1, 0, kTaperLinear, 1);
    effect.defineParameter(1, "P", c.unit, 0, 1, 0, kTaperLinear, 1);
    char text[16] = "sentinel";
    effect.getParameterLabel(1, text);
    EXPECT_STREQ(text, c.label) << "unit " << c.unit;
  }
  // Codes past the table leave the label as it was.
  for (VstInt32 unit : {27, 40, -1}) {
    Gen2 effect;
    effect.defineParameter(1, "P", kUnitPercent, 0, 1, 0, kTaperLinear, 1);
    effect.defineParameter(1, "P", unit, 0, 1, 0, kTaperLinear, 1);
    char text[16];
    effect.getParameterLabel(1, text);
    EXPECT_STREQ(text, "%") << "unit " << unit;
  }
}

TEST(ParameterDefinition, AnEffectWithoutLabelsKeepsThemEmpty) {
  EffectTraits traits = FrameworkGen2Effect::traits(EffectFamily::kSkarn);
  traits.writesLabels = false;
  FrameworkGen2Effect effect(fakehost::callback, traits, CCONST('F', 'w', 'N', 'L'), "No Labels");
  for (VstInt32 i = 0; i < FrameworkGen2Effect::kNumParams; ++i) {
    char text[16] = "sentinel";
    effect.getParameterLabel(i, text);
    EXPECT_STREQ(text, "") << i;
  }
}

TEST(ParameterDefinition, NamesAreCutTo23Characters) {
  Gen2 effect;
  effect.defineParameter(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", kUnitNone, 0, 1, 0, kTaperLinear, 1);
  char text[64];
  effect.getParameterName(1, text);
  EXPECT_STREQ(text, "ABCDEFGHIJKLMNOPQRSTUVW");
  effect.defineParameter(2, "Mode", kUnitStep, 1, 3, 2, kTaperInteger, 1);
  effect.getParameterName(2, text);
  EXPECT_STREQ(text, "Mode");
}

struct DisplayCase {
  EffectFamily family;
  VstInt32 unit, taper;
  float minimum, maximum;
  float x;  // through toPlain
  const char* text;
};

TEST(ParameterDisplay, TextsByUnitTaperAndFamily) {
  const EffectFamily skarn = EffectFamily::kSkarn, merrow = EffectFamily::kMerrow;
  const DisplayCase cases[] = {
      {skarn, kUnitPercent, kTaperLinear, 0, 100, 0.25f, "25.0 %"},
      {merrow, kUnitPercent, kTaperLinear, 0, 100, 0.25f, "25.0 %"},
      {skarn, kUnitSwitch, kTaperLinear, 0, 1, 0.4f, "Off"},
      {skarn, kUnitSwitch, kTaperLinear, 0, 1, 0.5f, "On"},
      {skarn, kUnitHertz, kTaperLinear, 0, 2000, 0.5f, "1000.00 Hz"},
      {merrow, kUnitHertz, kTaperLinear, 0, 2000, 0.5f, "1000.0 Hz"},
      {skarn, kUnitHertz, kTaperLogarithmic, 20, 20000, 0.5f, "632.5"},
      {merrow, kUnitHertz, kTaperLogarithmic, 20, 20000, 0.5f, "632.5"},
      {skarn, kUnitNone, kTaperExponential, 0, 100, 0.5f, "9.0"},
      {skarn, kUnitMilliseconds, kTaperLinear, 0, 1000, 0.25f, "250.0 ms"},
      {skarn, kUnitRatio, kTaperLinear, 0, 20, 0.2f, "4.0:1"},
      {skarn, kUnitDecibels, kTaperLinear, -24, 24, 0.5f + 3.5f / 48, "3.50"},
      {merrow, kUnitDecibels, kTaperLinear, -24, 24, 0.5f + 3.5f / 48, "3.5"},
      {skarn, kUnitStep, kTaperInteger, 1, 3, 0.5f, "2.00"},
      {skarn, kUnitHertz, kTaperLogarithmic, 0, 0, 0.5f, "0.0"},
  };
  for (const DisplayCase& c : cases) {
    Gen2 effect(c.family);
    effect.defineParameter(1, "P", c.unit, c.minimum, c.maximum, c.minimum, c.taper, 1);
    effect.toPlain(1, c.x);
    char text[64];
    effect.getParameterDisplay(1, text);
    EXPECT_STREQ(text, c.text) << "unit " << c.unit << " taper " << c.taper;
  }
}

TEST(Parameters, IndexesOutsideTheTableChangeNothing) {
  for (VstInt32 index : {-1, -100, FrameworkGen2Effect::kNumParams, FrameworkGen2Effect::kNumParams + 7}) {
    Gen2 effect;
    const size_t tableBytes = sizeof(ParameterDefinition) * FrameworkGen2Effect::kNumParams;
    std::vector<unsigned char> before(tableBytes);
    std::memcpy(before.data(), effect.getDefinition(0), tableBytes);

    effect.setParameter(index, 0.75f);
    effect.defineParameter(index, "Bad", kUnitPercent, 0, 1, 1, kTaperLinear, 1);
    EXPECT_EQ(effect.toPlain(index, 0.5f), 0.f);
    EXPECT_EQ(0, std::memcmp(before.data(), effect.getDefinition(0), tableBytes)) << index;

    for (auto get : {&CTarnwellVST::getParameterName, &CTarnwellVST::getParameterLabel,
                     &CTarnwellVST::getParameterDisplay}) {
      char text[32] = "sentinel";
      (effect.*get)(index, text);
      EXPECT_STREQ(text, "sentinel") << index;
    }
    EXPECT_EQ(effect.paramMin(index), 0.f);
    EXPECT_EQ(effect.paramMax(index), 0.f);
    EXPECT_EQ(effect.paramUnit(index), 0);
    EXPECT_FALSE(effect.paramIsLog(index));
    EXPECT_EQ(effect.toNormalized(index), 0.f);
    EXPECT_EQ(effect.plainToNormalized(index, 3.f), 0.f);
    EXPECT_EQ(effect.normalizedToPlain(index, 0.5f), 0.f);
    EXPECT_EQ(effect.storedToPlain(index), 0.f);
  }
}

TEST(Parameters, RangeQueries) {
  Gen2 effect;
  EXPECT_EQ(effect.paramMin(FrameworkGen2Effect::kFrequency), 20.f);
  EXPECT_EQ(effect.paramMax(FrameworkGen2Effect::kFrequency), 20000.f);
  EXPECT_EQ(effect.paramUnit(FrameworkGen2Effect::kFrequency), kUnitHertz);
  EXPECT_TRUE(effect.paramIsLog(FrameworkGen2Effect::kFrequency));
  EXPECT_FALSE(effect.paramIsLog(FrameworkGen2Effect::kMix));
}

TEST(PlainValueMode, StepParametersTakePlainValuesOnlyWhileTheModeIsOn) {
  Gen2 effect;
  const VstInt32 mode = FrameworkGen2Effect::kMode, gain = FrameworkGen2Effect::kGain;
  EXPECT_FALSE(effect.isPlainValueMode());
  EXPECT_EQ(effect.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0), 1);
  EXPECT_TRUE(effect.isPlainValueMode());

  struct Case {
    VstInt32 index;
    float sent, stored;
  };
  const Case plainCases[] = {{mode, 5.f, 3.f}, {mode, 2.f, 2.f}, {mode, -2.f, 1.f}, {mode, kNaN, 1.f},
                             {gain, 0.75f, 12.f}};  // not a step parameter: the taper as always
  for (const Case& c : plainCases) {
    effect.setParameter(c.index, c.sent);
    EXPECT_FLOAT_EQ(effect.getDefinition(c.index)->value, c.stored) << c.sent;
  }

  EXPECT_EQ(effect.vendorSpecific(kTarnwellHighlightCode, 3, nullptr, 1.f), 0);
  EXPECT_FALSE(effect.isPlainValueMode());
  effect.setParameter(mode, 1.f);
  EXPECT_EQ(effect.getDefinition(mode)->value, 3.f);
  effect.setParameter(mode, 0.f);
  EXPECT_EQ(effect.getDefinition(mode)->value, 1.f);

  for (VstInt32 code : {kTarnwellPlainValueOff, (VstInt32)0, (VstInt32)12345}) {
    EXPECT_EQ(effect.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0), 1);
    EXPECT_EQ(effect.vendorSpecific(code, 0, nullptr, 0), 0);
    EXPECT_FALSE(effect.isPlainValueMode()) << code;
  }
}

TEST(PlainValueMode, EffectsWithoutTheModeKeepTheBaseAnswer) {
  EffectTraits traits = FrameworkGen2Effect::traits(EffectFamily::kSkarn);
  traits.hasPlainValueMode = false;
  FrameworkGen2Effect effect(fakehost::callback, traits, CCONST('F', 'w', 'N', 'P'), "No Plain");
  EXPECT_EQ(effect.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0), 0);
  EXPECT_FALSE(effect.isPlainValueMode());
  effect.setParameter(FrameworkGen2Effect::kMode, 5.f);
  EXPECT_EQ(effect.getDefinition(FrameworkGen2Effect::kMode)->value, 3.f);  // through the taper, clamped
}

}  // namespace
