// Value texts of Skarn Phaser shared by the host display and the editor.
#pragma once

// The tempo division names by step 0..22; null outside.
const char* skarnPhaserDivisionName(int step);
// "Sine" .. "Saw Up" by wave number 0..4; null outside.
const char* skarnPhaserWaveName(int wave);
// "Stage : 4" .. "Stage : 12" by selector 0..3; null outside.
const char* skarnPhaserStageName(int selector);
