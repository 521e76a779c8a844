// Value texts of the Merrow Phase 2 number boxes (normalised value in).
#pragma once

void phasePercentOrOff(float value, char* text);  // "%.1f %" of 100x, "Off" at 0
void phaseStageText(float value, char* text);     // "%d-Stage" of 2 + floor(22.99x)
void phaseWidthText(float value, char* text);     // "%i D" of trunc(180x), "Off" at 0
void phaseDivisionText(float value, char* text);  // the bar division of trunc(22x)
