// Pieces of the Skarn equalisers' status-display texts. Each writes a
// zero-terminated text of at most CSkarnEqualizerEffect::kStatusTextSize
// bytes.
#pragma once

// "<label> : <high>" when x >= 0.5, else "<label> : <low>".
void eqStatusTwoState(float x, const char* label, const char* high, const char* low, char* text);
// One number through a printf format holding a single %f conversion.
void eqStatusNumber(const char* format, double value, char* text);
// "<label> : %.2f KHz" of hertz / 1000 from 1000 Hz on, else "<label> : %.2f Hz".
void eqStatusFrequency(const char* label, float hertz, char* text);
// texts[step] for step = int(steps * x) in 0..count-1; the empty text when
// the step falls outside (clamp the value first where the nearest is wanted).
void eqStatusStep(float x, float steps, const char* const* texts, int count, char* text);
// base^x in single precision, as 2^(x * ln(base) / ln 2).
float eqPower(float x, float base);
// The normalised value limited to 0..1 (NaN to 0), for step lookups whose
// values may come from a stored program.
float eqUnit(float x);
