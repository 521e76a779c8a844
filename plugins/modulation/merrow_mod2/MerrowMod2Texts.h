// Value texts of the Merrow Mod 2 number boxes (normalised value in).
#pragma once

void formatDegrees(float value, char* text);       // "%i D" of trunc(180x), "Off" at 0
void formatPercentOrOff(float value, char* text);  // "%.1f %" of 100x, "Off" at 0
void formatOutputLevel(float value, char* text);   // "%.1f dB" of 24x - 12
void formatSyncDivision(float value, char* text);  // the bar division of trunc(22x)
