// Value texts of the first-generation K dynamics plug-ins, shared by each
// effect's getParameterDisplay and its editor's value displays. Every text
// fits kFormattedTextSize.
#pragma once

#include "ValueFormatters.h"

namespace ktext {

// A time in milliseconds: "%.f ms" above 99.9, else "%.1f ms".
void milliseconds(float ms, char* text);
// "%.1f dB" of value * span - offset.
void decibels(float value, float span, float offset, char* text);
// "%.1f:1" of factor * value + offset.
void ratio(float value, float factor, float offset, char* text);

}  // namespace ktext
