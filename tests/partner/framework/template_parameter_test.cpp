// The typed parameters: each type's law between normalised and plain
// values, the value texts by unit label, and each parameter type's display
// at its ends and at NaN through the test effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "FakeHost.h"
#include "TemplateParameter.h"
#include "TemplateValueText.h"
#include "partner_test_effect.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Value-initialised, so a field not given here, value included, starts at zero. A test that needs
// a plain value sets it or runs templateToPlain first.
TemplateParameter record(TemplateParameterType type, double lo, double hi, double exponent = 0.0) {
  TemplateParameter p{};
  p.type = type;
  p.minimum = lo;
  p.maximum = hi;
  p.exponent = exponent;
  return p;
}

std::string text(const char* label, float value) {
  char out[kTemplateTextSize];
  formatTemplateValue(label, value, out);
  return out;
}

std::string display(CTemplateEffect& effect, VstInt32 index) {
  char out[64];
  effect.getParameterDisplay(index, out);
  return out;
}

}  // namespace

TEST(TemplateParameter, EachTypesLawAndItsInverse) {
  const double ln2 = std::log(2.0);
  // At x = 0.5 the power law gives 0.1 + 499.9 * 0.5^3 = 62.5875, the exponential one sqrt(19981)
  // + 19, about 160.4, and the octave one 20 * sqrt(1000), about 632.5. An unknown type is treated
  // as linear: 0 to 3 gives 1.5.
  struct Case {
    const char* what;
    TemplateParameter p;
    double x;
    double plain;
  } cases[] = {
      {"linear", record(kParamLinear, -12, 12), 0.25, -6.0},
      {"on/off", record(kParamOnOff, 0, 1), 0.7, 0.7},
      {"in/out", record(kParamInOut, 0, 1), 0.2, 0.2},
      {"unknown type", record(TemplateParameterType(9), 0, 3), 0.5, 1.5},
      {"power", record(kParamPower, 0.1, 500, 3), 0.5, 0.1 + 499.9 * 0.125},
      {"exponential", record(kParamExponential, 20, 20000), 0.5, std::exp(std::log(19981.0) * 0.5) + 19.0},
      {"octave", record(kParamOctave, 20, 20000), 0.5, 20.0 * std::pow(2.0, std::log(1000.0) * 0.5 / ln2)},
      {"integer", record(kParamInteger, 0, 2), 0.5, 1.0},
  };
  // A non-const reference, because templateToPlain stores its result in p.value and
  // templateToNormalized reads it from there. The order of the two calls matters for that reason.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(templateToPlain(c.p, c.x), c.plain, 1e-9 * std::max(1.0, std::fabs(c.plain)));
    EXPECT_DOUBLE_EQ(c.p.value, templateToPlain(c.p, c.x));
    // An integer type maps a whole stretch of x to one value, so the x that went in cannot in
    // general be recovered.
    if (c.p.type != kParamInteger) {
      EXPECT_NEAR(templateToNormalized(c.p), c.x, 1e-6);
    }
  }
}

TEST(TemplateParameter, IntegerStepsOfOneToSix) {
  // The step is the whole part of x * 5.99, plus 1: 0.1669 gives 0.9997 and so 1, 0.167 gives
  // 1.0003 and so 2. A factor just under 6 also keeps x = 1 at 6, where 6 itself would lead to 7.
  TemplateParameter p = record(kParamInteger, 1, 6);
  // hi - lo + 1 steps of width 1/5.99, the last one narrower.
  const struct {
    double x;
    double value;
  } steps[] = {{0.0, 1}, {0.15, 1}, {0.1669, 1}, {0.167, 2}, {0.2, 2}, {0.7, 5}, {0.8, 5}, {0.8347, 5}, {0.8348, 6},
               {0.84, 6}, {1.0, 6}};
  for (const auto& s : steps) EXPECT_EQ(templateToPlain(p, s.x), s.value) << s.x;
  p.value = 5;
  // (5 - 1) / (6 - 1) = 0.8, and back: 0.8 * 5.99 = 4.79, whose whole part plus 1 is 5.
  EXPECT_NEAR(templateToNormalized(p), 0.8, 1e-7);
  EXPECT_EQ(templateToPlain(p, templateToNormalized(p)), 5);
  p.value = 6;
  EXPECT_EQ(templateToNormalized(p), 1.0);
  EXPECT_EQ(templateToPlain(p, templateToNormalized(p)), 6);
  // Every step maps back onto itself.
  for (int v = 1; v <= 6; ++v) {
    p.value = v;
    // Narrowed to float because parameters travel as floats; the rounding must not push a value
    // into the neighbouring step.
    const float n = float(templateToNormalized(p));
    EXPECT_EQ(templateToPlain(p, n), v);
  }
}

TEST(TemplateParameter, LawsWithoutAUsableRangeStayInside) {
  // Minimum and maximum are equal, so a division by the range would be 0 / 0.
  TemplateParameter flat = record(kParamLinear, 3, 3);
  flat.value = 3;
  EXPECT_EQ(templateToNormalized(flat), 0.0);
  // The octave law needs the ratio maximum / minimum, which has no finite value for a minimum of
  // 0.
  TemplateParameter octave = record(kParamOctave, 0, 100);
  EXPECT_EQ(templateToPlain(octave, 0.5), 0.0);  // no finite value: the minimum
  EXPECT_EQ(templateToNormalized(octave), 0.0);
  // An exponent of 0 has no inverse 1 / exponent, so only the range of the answer is checked.
  TemplateParameter power = record(kParamPower, 0, 10, 0);
  templateToPlain(power, 0.3);
  const double n = templateToNormalized(power);
  EXPECT_TRUE(n >= 0.0 && n <= 1.0);
}

TEST(TemplateValueText, EveryLabelsFormat) {
  struct Case {
    const char* label;
    float value;
    const char* text;
  } cases[] = {
      {"dB", 0.f, "0.00 dB"},      {"dB", -0.f, "0.00 dB"},      {"dB", 1.5f, "+1.50 dB"},    {"dB", -3.25f, "-3.25 dB"},
      {"Hz", 99.94f, "99.9 Hz"},   {"Hz", 440.f, "440 Hz"},      {"Hz", 1500.f, "1.50 kHz"},  {"Hz", 12345.f, "12.3 kHz"},
      {"%", 50.f, "50 %"},         {"Width", 25.f, "+25 %"},     {"Width", -25.f, "-25 %"},   {"Width", 0.f, "0 %"},
      {"Pan", -0.25f, "L 25"},     {"Pan", 0.3f, "R 30"},        {"Pan", 0.f, "<C>"},         {"Bal", 0.f, "50 : 50"},
      {"Bal", 1.f, "0 : 100"},     {"Bal", -1.f, "100 : 0"},     {"Rate", 2.5f, "2.50 Hz"},   {"Rate", 12.f, "12.0 Hz"},
      {"PPQ", 0.f, "1/32"},        {"PPQ", 9.7f, "1/4"},         {"PPQ", 14.f, "1 Bar"},      {"PPQ", 16.f, "4 Bars"},
      {"PPQ", 20.f, "4 Bars"},     {"PPQ", -2.f, "1/32"},        {"PPQ", kNaN, "1/32"},       {"ms", 12.34f, "12.3 ms"},
      {"ms", 250.f, "250 ms"},     {"ms", 1500.f, "1.50 sec"},   {"ms", 12000.f, "12.0 sec"}, {"Meter", 3.26f, "3.3 m"},
      {"Ratio", 4.f, "4.0:1"},     {"Ratio", 20.f, "20:1"},      {"", 5.f, "5.00"},           {"", 12.5f, "12.5"},
      {"Volts", 0.5f, "0.50"},
  };
  // A label without a format of its own, such as Volts, leaves a bare number. Negative zero in dB
  // loses its sign.
  for (const Case& c : cases) EXPECT_EQ(text(c.label, c.value), c.text) << c.label << " " << c.value;
  const char* const notes[] = {"1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D", "1/8",    "1/4T",  "1/8D",
                               "1/4",  "1/2T",  "1/4D",  "1/2",  "1/2D", "1 Bar", "2 Bars", "4 Bars"};
  // The half shows that the index is cut and not rounded: 9.5 must still give notes[9], which is
  // 1/4, and 16.5 the last entry.
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(text("PPQ", float(i) + 0.5f), notes[i]);
}

TEST(TemplateEffectDisplay, EachParameterTypeAtItsEndsAndAtNaN) {
  fakehost::reset();
  PartnerTestEffect effect(fakehost::callback);
  struct Case {
    VstInt32 index;
    const char* atZero;
    const char* atOne;
  } cases[] = {
      {PartnerTestEffect::kPower, "Off", "On"},          {PartnerTestEffect::kGain, "-12.00 dB", "+12.00 dB"},
      {PartnerTestEffect::kSpeed, "1.00", "6.00"},       {PartnerTestEffect::kAttack, "0.1 ms", "500 ms"},
      {PartnerTestEffect::kTone, "20.0 Hz", "20.0 kHz"}, {PartnerTestEffect::kCorner, "20.0 Hz", "20.0 kHz"},
      {PartnerTestEffect::kBoost, "Off", "On"},          {PartnerTestEffect::kInput, "Out", "In"},
      {PartnerTestEffect::kMode, "0.00", "3.00"},        {PartnerTestEffect::kPan, "L 100", "R 100"},
      {PartnerTestEffect::kCeiling, "-32.00 dB", "0.00 dB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    effect.setParameter(c.index, 0.f);
    EXPECT_EQ(display(effect, c.index), c.atZero);
    effect.setParameter(c.index, 1.f);
    EXPECT_EQ(display(effect, c.index), c.atOne);
    // Beyond the ends a value is held to them; a NaN counts as 0.
    effect.setParameter(c.index, 7.f);
    EXPECT_EQ(display(effect, c.index), c.atOne);
    effect.setParameter(c.index, std::numeric_limits<float>::infinity());
    EXPECT_EQ(display(effect, c.index), c.atOne);
    // The parameter stands at 1 from the infinity before, so reading 0 shows that a NaN sets 0
    // here, whereas loading a chunk keeps the current value.
    effect.setParameter(c.index, kNaN);
    EXPECT_EQ(display(effect, c.index), c.atZero);
    EXPECT_EQ(effect.getParameter(c.index), 0.f);
    effect.setParameter(c.index, -3.f);
    EXPECT_EQ(display(effect, c.index), c.atZero);
  }
  // The middle of the exponential and octave types, recomputed for the text.
  effect.setParameter(PartnerTestEffect::kAttack, 0.5f);
  EXPECT_EQ(display(effect, PartnerTestEffect::kAttack), "62.6 ms");
  effect.setParameter(PartnerTestEffect::kCorner, 0.5f);
  EXPECT_EQ(display(effect, PartnerTestEffect::kCorner), "632 Hz");
  effect.setParameter(PartnerTestEffect::kPan, 0.5f);
  EXPECT_EQ(display(effect, PartnerTestEffect::kPan), "<C>");

  // Starts non-empty, so an empty result proves that the call wrote a terminator for an index out
  // of range.
  char out[64] = "x";
  effect.getParameterDisplay(PartnerTestEffect::kNumParams, out);
  EXPECT_STREQ(out, "");
  effect.getParameterDisplay(-1, out);
  EXPECT_STREQ(out, "");
  // The unit is already part of the display text, so the separate label stays empty.
  effect.getParameterLabel(PartnerTestEffect::kGain, out);
  EXPECT_STREQ(out, "");
}

TEST(TemplateEffectDisplay, NamesAndDefaultsComeFromTheTable) {
  fakehost::reset();
  PartnerTestEffect effect(fakehost::callback);
  char name[64];
  effect.getParameterName(0, name);
  EXPECT_STREQ(name, "Power");
  for (VstInt32 i = 1; i < PartnerTestEffect::kNumParams; ++i) {
    // The table has no row for Power, so parameter i sits in row i - 1 and the loop starts at 1.
    const TemplateParameterRow& row = PartnerTestEffect::kParameters[i - 1];
    effect.getParameterName(i, name);
    EXPECT_STREQ(name, row.name);
    const TemplateParameter* p = effect.getParameterRecord(i);
    ASSERT_NE(p, nullptr);
    // The default reaches the record through its normalised form.
    EXPECT_NEAR(p->value, row.defaultValue, 1e-6 * std::max(1.0, std::fabs(row.defaultValue))) << i;
    // Exact equality, unlike the plain value above: a fresh effect holds its recorded normalised
    // default unchanged.
    EXPECT_EQ(effect.defaultValues[i], effect.getParameter(i)) << i;
  }
  effect.getParameterName(PartnerTestEffect::kNumParams, name);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(effect.getParameter(PartnerTestEffect::kNumParams), 0.f);
  EXPECT_EQ(effect.getParameter(-1), 0.f);
}
