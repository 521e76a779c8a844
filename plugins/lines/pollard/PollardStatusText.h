// Pieces of the Pollard status texts: the status display's buffer size,
// signed decibel values with their own plus threshold, and base^x values as
// the editors compute them.
#pragma once

#include <cstddef>

constexpr std::size_t kPollardStatusTextSize = 256;

// "<name> : +%.1f<unit>" when value is above plusAbove, else without the plus.
void pollardStatusSigned(const char* name, float value, float plusAbove, const char* unit, char* text);
// "<name> : %.1f<unit>".
void pollardStatusNumber(const char* name, float value, const char* unit, char* text);
// "<name> : <texts[int(4 x)]>" for the five steps of a step parameter.
void pollardStatusStep(const char* name, float x, const char* const (&texts)[5], char* text);
// base^x as 2^(x * ln base / ln 2), in single precision.
float pollardPower(float base, float x);
