/*
 * Holds the factory programs as constant rows of normalised values between 0 and 1; the laws that
 * turn such values into units and text are in CaddowReverbTexts. Including the header matters
 * here: its extern declaration gives the const table external linkage, and without it the table
 * would be private to this source and its users would not link.
 */
#include "CaddowReverbPrograms.h"

namespace CaddowReverbPrograms {

// Rows fill Program by position, and every column after the name is a float, so two swapped values
// still compile. Row order is menu order, so a row inserted in the middle renumbers those after
// it. kCount must grow with the table: too many rows fail to compile, while too few leave entries
// with a null name. As an example of the scale, the decay 0.6 of "Castle Main Hall" is displayed
// as 9.5 x 0.6 + 0.5 = 6.20 Sec. The three rows with the EQ off hold 0.5 in all four EQ columns.
const Program kTable[kCount] = {
    // name                          PreDly Ambnc AmbLv Decay Dampg TailL Width EqOn  LoGn  LoFq  HiGn  HiFq
    {"Ambiance Hall",                0.f,   1.f,  0.5f, 0.41f, 0.5f, 0.12f, 1.f, 1.f, 0.66f, 0.59f, 0.65f, 0.f},
    {"Amsterdam Concert Hall",       0.f,   0.94f, 0.5f, 0.73f, 0.72f, 0.35f, 1.f, 1.f, 0.57f, 0.49f, 0.21f, 0.5f},
    {"Building Staircase Ground",    0.f,   0.42f, 0.3f, 0.74f, 0.5f, 0.f,   1.f, 1.f, 0.f,   0.11f, 0.15f, 0.5f},
    {"Castle Main Hall",             0.f,   1.f,  0.52f, 0.6f, 1.f,  0.82f, 1.f, 1.f, 0.08f, 0.f,   0.f,   0.63f},
    {"Chapel Room",                  0.f,   0.75f, 0.77f, 0.74f, 0.44f, 0.07f, 1.f, 1.f, 0.31f, 0.f,  0.6f,  0.f},
    {"Diffusor",                     0.18f, 0.f,  0.68f, 0.12f, 0.45f, 0.19f, 1.f, 1.f, 0.f,  0.17f, 0.63f, 0.46f},
    {"Drum Plate",                   0.f,   0.75f, 0.18f, 0.f,  1.f,  0.5f,  1.f, 1.f, 0.7f,  0.1f,  0.5f,  0.5f},
    {"Drum Reverb",                  0.f,   0.68f, 0.67f, 0.23f, 0.5f, 0.38f, 1.f, 1.f, 0.25f, 0.17f, 0.5f, 0.5f},
    {"EMT 124 Plate",                0.f,   0.81f, 0.91f, 0.51f, 1.f,  0.37f, 1.f, 1.f, 0.29f, 0.42f, 0.5f, 0.5f},
    {"Generic Ambiance",             0.f,   0.42f, 0.3f, 0.35f, 0.5f, 0.5f,  1.f, 1.f, 0.65f, 0.69f, 0.5f,  0.5f},
    {"Grand Vocal Hall",             0.15f, 1.f,  0.7f, 0.84f, 0.62f, 0.f,   1.f, 1.f, 0.32f, 0.12f, 0.35f, 1.f},
    {"Large Chamber",                0.f,   0.41f, 0.32f, 0.f,  1.f,  0.51f, 1.f, 1.f, 0.66f, 0.33f, 0.31f, 1.f},
    {"Large Hall",                   0.2f,  0.94f, 0.92f, 0.45f, 0.43f, 0.f,  1.f, 1.f, 0.39f, 0.5f, 0.5f,  0.5f},
    {"Large Stage",                  0.23f, 1.f,  1.f,  0.83f, 0.67f, 0.13f, 1.f, 1.f, 0.32f, 0.12f, 0.29f, 0.63f},
    {"Master Room (Mono)",           0.f,   0.8f, 1.f,  0.82f, 1.f,  0.47f, 0.f, 1.f, 0.15f, 0.09f, 0.38f, 0.5f},
    {"Medium Chamber",               0.f,   0.42f, 0.3f, 0.f,  0.5f, 0.5f,  1.f, 0.f, 0.5f,  0.5f,  0.5f,  0.5f},
    {"Medium Hall",                  0.f,   1.f,  0.75f, 0.67f, 0.77f, 0.32f, 1.f, 1.f, 0.5f, 0.5f,  0.21f, 0.5f},
    {"Verb II Room",                 0.f,   0.f,  0.51f, 0.f,  1.f,  0.08f, 1.f, 0.f, 0.5f,  0.5f,  0.5f,  0.5f},
    {"PCM Plate",                    0.f,   1.f,  0.4f, 0.81f, 0.5f, 0.5f,  1.f, 1.f, 0.35f, 0.28f, 0.56f, 0.69f},
    {"PCM Room",                     0.12f, 0.55f, 0.73f, 0.f,  1.f,  0.43f, 1.f, 0.f, 0.5f,  0.5f,  0.5f,  0.5f},
    {"Saint Joseph Church",          0.f,   1.f,  0.6f, 0.92f, 0.32f, 0.65f, 1.f, 1.f, 0.69f, 0.83f, 0.21f, 0.5f},
    {"Small Bright Room",            0.f,   0.f,  0.19f, 0.f,  1.f,  0.69f, 1.f, 1.f, 0.56f, 0.75f, 0.23f, 0.88f},
    {"Snare Plate",                  0.f,   0.81f, 0.79f, 0.64f, 0.61f, 0.6f, 1.f, 1.f, 0.23f, 0.34f, 0.5f,  0.5f},
    {"Staircase 1st floor",          0.f,   0.88f, 0.75f, 0.43f, 1.f,  0.38f, 1.f, 1.f, 0.2f, 0.14f, 0.5f,  0.5f},
    {"String Room",                  0.f,   0.72f, 0.63f, 0.9f, 0.27f, 0.72f, 1.f, 1.f, 0.19f, 0.17f, 0.f,   1.f},
};

}  // namespace CaddowReverbPrograms
