// Value texts of the Merrow Verb 2 number boxes (normalised value in).
#pragma once

void verbEqDecibels(float value, char* text);     // "%.1f dB" of 36x - 18, never "-0.0"
void verbLevelDecibels(float value, char* text);  // "%.1f dB" of 24x - 12, never "-0.0"
void verbHighPassText(float value, char* text);   // 0.08x * 19980 + 20 Hz
void verbLowPassText(float value, char* text);    // (0.86x + 0.14) * 19980 + 20 Hz
// "%.1f Sec" of the reverb time for room 0 small, 1 medium, 2 large.
void verbSmallRoomTime(float value, char* text);
void verbMediumRoomTime(float value, char* text);
void verbLargeRoomTime(float value, char* text);
