// Value-to-text formatters with the kit's string-converter signature: a
// normalised value in, a zero-terminated text out. The effect's
// getParameterDisplay and the editor's value displays share them, so both
// show the same text. Inputs are not clamped; the longest text for 0..1 is
// 10 characters plus the terminator.
#pragma once

void formatDecibels36(float value, char* text);
void formatDecibels24(float value, char* text);
void formatDecibels48(float value, char* text);
void formatDecibels60(float value, char* text);
void formatOnOff(float value, char* text);
void formatPeakRms(float value, char* text);
void formatHertzQuartic(float value, char* text);
void formatHertzContour(float value, char* text);
void formatHertzLfo(float value, char* text);
void formatPercent(float value, char* text);
void formatMilliseconds200(float value, char* text);
void formatMilliseconds2500(float value, char* text);
void formatSeconds(float value, char* text);
void formatScale10(float value, char* text);
void formatScale100(float value, char* text);
// "Off" at exactly 0, else formatPercent.
void formatPercentOrOff(float value, char* text);
// The tempo division of trunc(22x), "8 bars" .. "1/32 Bar"; x held to 0..1.
void formatBarDivision(float value, char* text);

// The shapes behind the shared members, for plug-ins with their own spans.
void formatDecibelsLinear(float value, float span, float offset, char* text);
void formatTwoState(float value, const char* high, const char* low, char* text);
void formatHertzExponential(float value, float base, float ratio, char* text);
void formatPlainScale(float value, float factor, char* text);

// Texts are at most this long, terminator included, for values in 0..1;
// values far outside may need more, so callers' buffers get this much slack.
const int kFormattedTextSize = 64;
