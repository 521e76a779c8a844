// Table lookups that turn a normalised tempo-division setting into a restart
// interval, a multiplier or a note length. Arguments outside 0..1 and NaN
// are kept inside the tables.
#pragma once

// The restart interval in bars for k = trunc(22 x), or current when k is
// outside 0..22.
int syncIntervalForDivision(float x, int current);

// 2 x the 17-step division table at k = trunc(16 x), k clamped to 0..16.
float syncMultiplier(float x);

// 0.25, 0.5, 1, 2, 4 or 8 at k = trunc(5.99 x), k clamped to 0..5.
float timeMultiplier(float x);

// Milliseconds of one note at the tempo 20 + 979 t beats per minute; note
// picks whole to sixteenth by trunc(4 note), dotted and triplet when > 0.
float noteLengthMs(float tempoSetting, float note, float triplet, float dotted);
