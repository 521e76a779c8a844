/*
 * Holds the preset tables and spreads a row over a full parameter record. A row stores only the
 * adjustable settings, as normalised values, and fillValues shifts them to their parameter numbers
 * and zeroes the rest. The effect's constructor uses kWelcome and kInit for its two default sets,
 * and fillFactoryPrograms copies kFactory into the records. The tables rely on the header being
 * included here: its extern declarations give these const objects external linkage, which a const
 * at namespace scope does not have by itself.
 */
#include "CaddowProgramEQPrograms.h"

#include "CCaddowProgramEQEffect.h"

namespace CaddowProgramEQPrograms {

// Low Boost, Low Atten, Low Freq, Low Eq Type, Low Insert, High Boost, High Atten, High Freq, High Eq Type,
// High Insert, LoMid Gain, LoMid Bandwidth, LoMid X10, LoMid Freq, LoMid Insert, HiMid Gain, HiMid Bandwidth,
// HiMid X10, HiMid Freq, HiMid Insert, HPF, LPF, Phase, Input Level, Output Level, Power Switch, Meter Mode.
const Program kWelcome = {"Welcome...", {0.f, 0.f,  0.5f, 0.f, 1.f,  0.f, 0.f, 0.5f, 0.f, 1.f,  0.5f, 0.5f, 0.f, 0.5f,
                                         1.f, 0.5f, 0.5f, 0.f, 0.5f, 1.f, 1.f, 1.f,  0.f, 0.5f, 0.5f, 1.f,  0.f}};

// As the defaults with every insert off.
const Program kInit = {"Init Preset", {0.f, 0.f,  0.5f, 0.f, 0.f,  0.f, 0.f, 0.5f, 0.f, 0.f,  0.5f, 0.5f, 0.f, 0.5f,
                                       0.f, 0.5f, 0.5f, 0.f, 0.5f, 0.f, 1.f, 1.f,  0.f, 0.5f, 0.5f, 1.f,  0.f}};

// Columns are matched by position alone: column k belongs to parameter k + 2, so a change to the
// parameter order means changing every row. In "Drums 1" a "Low Boost" of 0.4 is 5.2 dB (0.4 *
// 13). Its "LoMid Freq" of 0.45 gives 5.4 on the scale of 12, so step 5, which is 1.5 Khz because
// "LoMid X10" is on. Its "Output Level" of 0.39 is -2.64 dB. A row with too few values still
// compiles and ends in zeros, as does a table with too few rows, whose last names would then be
// null.
const Program kFactory[kFactoryCount] = {
    {"Acoustic Guitar 1", {0.38f, 0.f,  0.79f, 1.f, 1.f,  0.27f, 0.f, 0.53f, 0.f, 1.f,  0.37f, 0.5f, 1.f, 0.44f,
                           1.f,   0.5f, 0.5f,  0.f, 0.5f, 0.f,   1.f, 1.f,   0.f, 0.5f, 0.5f,  1.f,  0.f}},
    {"Acoustic Guitar 2", {0.38f, 0.f,  0.79f, 1.f, 1.f,  0.43f, 0.f, 0.f, 0.f, 1.f,  0.46f, 0.5f, 1.f, 0.44f,
                           1.f,   0.5f, 0.5f,  0.f, 0.5f, 0.f,   1.f, 1.f, 0.f, 0.5f, 0.56f, 1.f,  0.5f}},
    {"Drums 1", {0.4f, 0.15f, 0.51f, 1.f, 1.f,  0.38f, 0.f, 0.44f, 1.f, 1.f,  0.6f,  0.26f, 1.f, 0.45f,
                 1.f,  0.5f,  0.5f,  0.f, 0.5f, 1.f,   1.f, 1.f,   0.f, 0.5f, 0.39f, 1.f,   0.5f}},
    {"Drums 2", {0.4f, 0.27f, 0.38f, 1.f, 1.f,  0.35f, 0.f, 0.36f, 1.f, 1.f,  0.6f,  0.26f, 1.f, 0.28f,
                 1.f,  0.5f,  0.5f,  0.f, 0.5f, 1.f,   1.f, 1.f,   0.f, 0.5f, 0.39f, 1.f,   0.5f}},
    {"Drums 3", {0.3f, 0.59f, 0.37f, 1.f, 1.f,  0.32f, 0.f, 0.69f, 1.f, 1.f,  0.5f,  0.5f, 0.f, 0.5f,
                 0.f,  0.43f, 0.5f,  0.f, 0.5f, 1.f,   1.f, 1.f,   0.f, 0.5f, 0.43f, 1.f,  0.f}},
    {"Drums 4", {0.57f, 0.f,  0.91f, 0.f, 1.f,  0.36f, 0.f, 0.4f, 1.f, 1.f,  0.61f, 0.69f, 0.f, 0.75f,
                 1.f,   0.5f, 0.5f,  0.f, 0.5f, 0.f,   1.f, 1.f,  0.f, 0.5f, 0.38f, 1.f,   0.5f}},
    {"Electric Bass 1", {0.53f, 0.f,   0.44f, 1.f, 1.f,  0.31f, 0.f, 0.f,  1.f, 1.f,  0.5f,  0.5f, 0.f, 0.5f,
                         1.f,   0.65f, 0.21f, 0.f, 0.5f, 1.f,   1.f, 0.2f, 0.f, 0.5f, 0.39f, 1.f,  0.5f}},
    {"Electric Bass 2", {0.53f, 0.f,   0.44f, 1.f, 1.f,  0.72f, 0.f, 0.42f, 1.f, 1.f,  0.38f, 0.03f, 0.f, 0.82f,
                         1.f,   0.69f, 0.65f, 0.f, 0.5f, 1.f,   1.f, 0.2f,  0.f, 0.5f, 0.39f, 1.f,   0.5f}},
    {"Electric Guitar 1", {0.f, 0.25f, 0.73f, 0.f, 1.f,   0.f, 0.f, 0.5f, 1.f, 1.f,  0.5f, 0.5f, 0.f, 0.5f,
                           1.f, 0.78f, 0.41f, 1.f, 0.65f, 1.f, 1.f, 1.f,  0.f, 0.5f, 0.5f, 1.f,  0.f}},
    {"Electric Guitar 2", {0.18f, 0.45f, 0.35f, 1.f, 1.f,   0.f, 0.22f, 0.85f, 0.f, 1.f,  0.43f, 0.f, 0.f, 0.5f,
                           1.f,   0.78f, 0.76f, 1.f, 0.65f, 1.f, 1.f,   1.f,   0.f, 0.5f, 0.5f,  1.f, 0.f}},
    {"Kick 30Hz", {0.59f, 0.f,   0.16f, 1.f, 1.f,   0.66f, 0.f, 0.19f, 1.f, 1.f,  0.38f, 0.03f, 0.f, 0.82f,
                   1.f,   0.75f, 0.49f, 0.f, 0.81f, 1.f,   1.f, 0.2f,  0.f, 0.5f, 0.41f, 1.f,   0.5f}},
    {"Piano 1", {0.72f, 0.f,   0.35f, 1.f, 1.f,   0.25f, 0.f, 0.26f, 0.f, 1.f,  0.5f,  0.5f, 0.f, 0.5f,
                 0.f,   0.78f, 0.63f, 1.f, 0.18f, 1.f,   1.f, 1.f,   0.f, 0.5f, 0.44f, 1.f,  0.f}},
    {"Piano 2", {0.36f, 0.13f, 0.71f, 1.f, 1.f,   0.21f, 0.f, 0.53f, 0.f, 1.f,  0.5f,  0.5f, 0.f, 0.5f,
                 0.f,   0.73f, 0.63f, 1.f, 0.38f, 1.f,   1.f, 0.f,   0.f, 0.5f, 0.44f, 1.f,  0.f}},
    {"Pultec Submix", {0.24f, 0.f,   0.36f, 1.f, 1.f,   0.35f, 0.17f, 0.81f, 1.f, 1.f,  0.7f, 0.21f, 0.f, 0.31f,
                       1.f,   0.61f, 0.5f,  1.f, 0.45f, 1.f,   1.f,   1.f,   0.f, 0.5f, 0.5f, 1.f,   0.f}},
    {"Smile EQ", {0.5f, 0.f,  0.71f, 1.f, 1.f,  0.37f, 0.f, 0.5f, 1.f, 1.f,  0.5f,  0.5f, 0.f, 0.5f,
                  1.f,  0.5f, 0.5f,  0.f, 0.5f, 1.f,   1.f, 1.f,  0.f, 0.5f, 0.44f, 1.f,  0.f}},
    {"Snare 1", {0.f, 0.f,  0.5f, 0.f, 1.f,   0.42f, 0.f, 0.41f, 1.f, 1.f,  0.63f, 0.5f, 0.f, 0.41f,
                 1.f, 0.5f, 0.5f, 0.f, 0.93f, 1.f,   1.f, 1.f,   0.f, 0.5f, 0.5f,  1.f,  0.f}},
    {"Strings 1", {0.32f, 0.18f, 0.73f, 0.f, 1.f,  0.19f, 0.13f, 0.09f, 0.f, 1.f,  0.5f, 0.5f, 0.f, 0.5f,
                   1.f,   0.66f, 0.5f,  1.f, 0.5f, 1.f,   1.f,   1.f,   0.f, 0.5f, 0.5f, 1.f,  0.f}},
    {"Strings 2", {0.64f, 0.36f, 0.55f, 1.f, 1.f,  0.51f, 0.13f, 0.73f, 1.f, 1.f,  0.55f, 0.22f, 0.f, 0.5f,
                   1.f,   0.5f,  0.5f,  1.f, 0.5f, 1.f,   1.f,   1.f,   0.f, 0.5f, 0.5f,  1.f,   0.f}},
    {"Vocal - Female", {0.f, 0.21f, 0.69f, 0.f, 1.f,  0.27f, 0.f, 0.5f, 0.f, 1.f,  0.5f, 0.5f, 0.f, 0.5f,
                        1.f, 0.5f,  0.5f,  0.f, 0.5f, 1.f,   1.f, 1.f,  0.f, 0.5f, 0.5f, 1.f,  0.f}},
    {"Vocal - Male", {0.16f, 0.f,  0.69f, 0.f, 1.f,  0.19f, 0.f, 0.35f, 0.f, 1.f,  0.5f, 0.5f, 0.f, 0.5f,
                      1.f,   0.5f, 0.5f,  0.f, 0.5f, 1.f,   1.f, 1.f,   0.f, 0.5f, 0.5f, 1.f,  0.f}},
    {"Vocal Warmer", {0.f, 0.2f,  0.58f, 1.f, 1.f,  0.24f, 0.f,  0.5f, 1.f, 1.f,  0.79f, 0.8f, 0.f, 0.66f,
                      1.f, 0.54f, 0.67f, 0.f, 0.5f, 1.f,   0.4f, 1.f,  0.f, 0.5f, 0.44f, 1.f,  0.5f}},
};

// The caller must provide room for kNumParams floats, since the whole array is written whatever it
// held before. Nothing of the program is kept by reference, and the name is not handled here;
// fillFactoryPrograms sets it separately.
void fillValues(const Program& program, float* values) {
  // Clearing comes first because the row does not reach every entry: without it the entries before
  // "Low Boost" and after "Meter Mode" would keep old contents, or be uninitialised in the
  // effect's own arrays.
  for (int i = 0; i < CCaddowProgramEQEffect::kNumParams; ++i) values[i] = 0.f;
  // Column 0 lands in values[2] and column 26 in values[28], one short of the end of the record.
  // kFirstValue and kValueCount must keep in step with the Parameter enum, or values would reach
  // the wrong settings or run past the array.
  for (int k = 0; k < kValueCount; ++k) values[kFirstValue + k] = program.values[k];
}

}  // namespace CaddowProgramEQPrograms
