// Value texts of the Merrow Mod 2 number boxes (normalised value in); the
// percent-or-off and bar-division texts are the framework's.
#pragma once

void formatDegrees(float value, char* text);      // "%i D" of trunc(180x), "Off" at 0
void formatOutputLevel(float value, char* text);  // "%.1f dB" of 24x - 12
