// Value texts of the Merrow Phase 2 number boxes (normalised value in).
#pragma once

void phaseStageText(float value, char* text);     // "%d-Stage" of 2 + floor(22.99x)
void phaseWidthText(float value, char* text);     // "%i D" of trunc(180x), "Off" at 0
