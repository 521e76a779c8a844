#include "ValueFormatters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

typedef void (*Formatter)(float, char*);

struct FormatCase {
  const char* name;
  Formatter format;
  float value;
  const char* expected;
};

std::string run(Formatter format, float value) {
  char text[kFormattedTextSize];
  format(value, text);
  return text;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const FormatCase kCases[] = {
    {"dB36 at 0", formatDecibels36, 0.f, "-24.0 dB"},
    {"dB36 at 1", formatDecibels36, 1.f, "12.0 dB"},
    {"dB36 past the top", formatDecibels36, 1.5f, "30.0 dB"},
    {"dB24 at 0", formatDecibels24, 0.f, "-12.0 dB"},
    {"dB24 at 1", formatDecibels24, 1.f, "12.0 dB"},
    {"dB48 at 0.5", formatDecibels48, 0.5f, "0.0 dB"},
    {"dB48 at 0", formatDecibels48, 0.f, "-24.0 dB"},
    {"dB48 at 1", formatDecibels48, 1.f, "24.0 dB"},
    {"dB48 NaN", formatDecibels48, kNaN, "0.0 dB"},
    {"dB60 at 0", formatDecibels60, 0.f, "-60.0 dB"},
    {"dB60 at 1", formatDecibels60, 1.f, "0.0 dB"},
    {"on at 0.5", formatOnOff, 0.5f, "ON"},
    {"off just below", formatOnOff, 0.4999f, "OFF"},
    {"off for NaN", formatOnOff, kNaN, "OFF"},
    {"off for negative zero", formatOnOff, -0.f, "OFF"},
    {"peak", formatPeakRms, 1.f, "PEAK"},
    {"rms", formatPeakRms, 0.f, "RMS"},
    {"quartic at 0", formatHertzQuartic, 0.f, "20.0 Hz"},
    {"quartic at 0.5", formatHertzQuartic, 0.5f, "1268.8 Hz"},
    {"quartic at 1", formatHertzQuartic, 1.f, "20000.0 Hz"},
    {"contour at 0", formatHertzContour, 0.f, "90.00 Hz"},
    {"contour at 0.5", formatHertzContour, 0.5f, "734.85 Hz"},
    {"contour at 1", formatHertzContour, 1.f, "6.00 Khz"},
    {"lfo at 0", formatHertzLfo, 0.f, "0.05 Hz"},
    {"lfo at 1", formatHertzLfo, 1.f, "22.00 Hz"},
    {"percent", formatPercent, 0.123f, "12.3 %"},
    {"percent at 0.5", formatPercent, 0.5f, "50.0 %"},
    {"percent at 0", formatPercent, 0.f, "0.0 %"},
    {"ms200 at 1", formatMilliseconds200, 1.f, "200.0 ms"},
    {"ms2500 at 0.2 rounds to whole", formatMilliseconds2500, 0.2f, "101 ms"},
    {"ms2500 at 0.1 keeps a decimal", formatMilliseconds2500, 0.1f, "26.0 ms"},
    {"ms2500 at 0", formatMilliseconds2500, 0.f, "1.0 ms"},
    {"ms2500 at 1", formatMilliseconds2500, 1.f, "2500 ms"},
    {"seconds at 0", formatSeconds, 0.f, "4.0 Sec"},
    {"seconds at 1", formatSeconds, 1.f, "10.0 Sec"},
    {"scale10", formatScale10, 0.55f, "5.5"},
    {"scale100 at 1", formatScale100, 1.f, "100.0"},
    {"percent or off at 0", formatPercentOrOff, 0.f, "Off"},
    {"percent or off above 0", formatPercentOrOff, 0.25f, "25.0 %"},
    {"division at 0", formatBarDivision, 0.f, "8 bars"},
    {"division at 10/22", formatBarDivision, 10.f / 22.f, "1 Bar"},
    {"division at 1", formatBarDivision, 1.f, "1/32 Bar"},
    {"division past the top", formatBarDivision, 1.5f, "1/32 Bar"},
    {"division for NaN", formatBarDivision, kNaN, "8 bars"},
};

TEST(ValueFormatters, TextsMatchTheirShapes) {
  for (const FormatCase& c : kCases) EXPECT_EQ(run(c.format, c.value), c.expected) << c.name;
}

TEST(ValueFormatters, StayWithinElevenBytesAcrossTheRange) {
  const Formatter all[] = {formatDecibels36, formatDecibels24, formatDecibels48, formatDecibels60,
                           formatOnOff, formatPeakRms, formatHertzQuartic, formatHertzContour,
                           formatHertzLfo, formatPercent, formatMilliseconds200, formatMilliseconds2500,
                           formatSeconds, formatScale10, formatScale100, formatPercentOrOff, formatBarDivision};
  for (Formatter f : all)
    for (int i = 0; i <= 1000; ++i) EXPECT_LE(run(f, i / 1000.f).size(), 10u) << i;
}

}  // namespace
