// The names the effect's value texts and the editor's status line share.
#pragma once

// Tempo division k (0 "8 bars" .. 22 "1/32 Bar"); nullptr outside 0..22.
const char* skarnChorusDivisionName(int k);
// LFO wave k (0 "Sine" .. 4 "Saw Up"); nullptr outside 0..4.
const char* skarnChorusWaveName(int k);
