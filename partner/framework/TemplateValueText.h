// The partner framework's value texts: the unit is part of the text and the
// unit label chooses its format ("Hz", "%", "Width", "dB", "Pan", "Bal",
// "Rate", "PPQ", "ms", "Meter", "Ratio", anything else plain).
#pragma once

#include <cstddef>

// Room for any value text, terminator included.
constexpr size_t kTemplateTextSize = 32;

// Writes the text of value for the unit label into text (size bytes).
void formatTemplateValue(const char* unitLabel, float value, char* text, size_t size = kTemplateTextSize);

// The note value of a "PPQ" parameter: "1/32" .. "4 Bars" for the whole
// part of value, 0 (also for a negative value or a NaN) to 16 (and above).
const char* templateNoteValueName(float value);
