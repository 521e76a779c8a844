// Pieces of the status-display texts the Skarn dynamics effects share. Each
// writes a zero-terminated text of at most kSkarnStatusTextSize bytes.
#pragma once

const int kSkarnStatusTextSize = 64;

// base^x as the status texts compute it: 2^(x * ln(base) / ln 2) in single
// precision.
float skarnPower(float x, float base);

// "<label> : <high>" when x >= 0.5, else "<label> : <low>".
void skarnStatusTwoState(float x, const char* label, const char* high, const char* low, char* text);
// "Bypass : On" / "Bypass : Off".
void skarnStatusBypass(float x, char* text);
// One number through a printf format holding a single %f conversion.
void skarnStatusNumber(const char* format, double value, char* text);
// "Meters : IN", "Meters : OUT", "Meters : GR" by trunc(2 * x).
void skarnStatusMeters(float x, char* text);
