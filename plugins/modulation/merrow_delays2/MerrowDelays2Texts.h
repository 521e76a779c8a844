// Value texts of the Merrow Delays 2 number boxes (normalised value in).
#pragma once

void delaysLowCutText(float value, char* text);   // 22 x 501.13635^x, in Khz above 999 Hz
void delaysHighCutText(float value, char* text);  // 600 x 36.75^x, in Khz above 999 Hz
void delaysTempoText(float value, char* text);    // "%.1f Bpm" of 460x + 40
void delaysSyncText(float value, char* text);     // "SYNC"
