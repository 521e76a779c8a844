/*
 * Holds the name tables and bounds-checked lookups, returning pointers to constant strings that
 * callers must not free.
 */
#include "SkarnChorusTexts.h"

namespace {

// Sorted from longest to shortest, so "4 bars Triplet", about 2.67 bars, sits between 3 and 2
// bars.
const char* const kDivisionNames[23] = {
    "8 bars",  "7 bars",          "6 bars",          "5 bars",         "4 bars",          "3 bars",
    "4 bars Triplet", "2 bars",   "1 Bar Dotted",    "2 Bar Triplet",  "1 Bar",           "1/2 Bar Dotted",
    "1/2 Bar", "1/4 Bar Dotted",  "1/2 Bar Triplet", "1/4 Bar",        "1/8 Bar Dotted",  "1/4 Bar Triplet",
    "1/8 Bar", "1/16 Bar Dotted", "1/8 Bar Triplet", "1/16 Bar",       "1/32 Bar"};
const char* const kWaveNames[5] = {"Sine", "Triangle", "Square", "Saw Down", "Saw Up"};

}  // namespace

const char* skarnChorusDivisionName(int k) { return k >= 0 && k < 23 ? kDivisionNames[k] : nullptr; }
const char* skarnChorusWaveName(int k) { return k >= 0 && k < 5 ? kWaveNames[k] : nullptr; }
