/*
 * Looks up display names in fixed tables, with each lookup checking its index first.
 */
#include "SkarnPhaserTexts.h"

namespace {

// Ordered from longest to shortest, so a higher step is a shorter division; "4 bars Triplet"
// therefore follows "3 bars".
const char* const kDivisions[23] = {
    "8 bars",         "7 bars",         "6 bars",          "5 bars",          "4 bars",         "3 bars",
    "4 bars Triplet", "2 bars",         "1 Bar Dotted",    "2 Bar Triplet",   "1 Bar",          "1/2 Bar Dotted",
    "1/2 Bar",        "1/4 Bar Dotted", "1/2 Bar Triplet", "1/4 Bar",         "1/8 Bar Dotted", "1/4 Bar Triplet",
    "1/8 Bar",        "1/16 Bar Dotted", "1/8 Bar Triplet", "1/16 Bar",       "1/32 Bar"};
const char* const kWaves[5] = {"Sine", "Triangle", "Square", "Saw Down", "Saw Up"};
// The selector is a position, not the stage count: selector 2 reads "Stage : 8".
const char* const kStages[4] = {"Stage : 4", "Stage : 6", "Stage : 8", "Stage : 12"};

}  // namespace

const char* skarnPhaserDivisionName(int step) { return step >= 0 && step <= 22 ? kDivisions[step] : nullptr; }
const char* skarnPhaserWaveName(int wave) { return wave >= 0 && wave <= 4 ? kWaves[wave] : nullptr; }
const char* skarnPhaserStageName(int selector) { return selector >= 0 && selector <= 3 ? kStages[selector] : nullptr; }
