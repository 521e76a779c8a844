/*
 * Holds the starting and factory settings as constant rows and unpacks one row at a time into a
 * full parameter array. A row carries no indices: a value's place in it decides which parameter it
 * becomes, so the columns listed below, the rows and the effect's parameter order from kHPF on
 * have to change together. fillValues only reads the row it is given and writes the caller's
 * array; no state is kept between calls.
 */
#include "CaddowConsolePrograms.h"

#include "CCaddowConsoleEffect.h"

namespace CaddowConsolePrograms {

// Columns: HPF, EQ-CP, BrickWall, Phase, Input Level, Output Level, Threshold,
// Compression, Attack, Release, Compressor, Peak/RMS, TubeWarmth,
// Tube-Drive, Power; Bass, Bass Freq, Bass Eq Type, Bass OnOff; Low Mid, Low
// Mid Freq, Low Mid OnOff, Low Mid Q; High Mid, High Mid Freq, High Mid
// OnOff, High Mid Q; Treble, Treble Freq, Treble Eq Type, Treble OnOff;
// Meter Mode.

const Program kInitial =
{"Welcome...",
     {1.f, 0.f, 0.f, 0.f, 0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0.f, 0.f, 0.f, 0.2f, 1.f,
      0.5f, 0.5f, 0.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 1.f}};

// Records count from 1 and the array from 0, so record 21 is kFactory[20]. A row too many does not
// compile, but a row too few does: the last entries would then have a null name and zero values. A
// band can carry a gain while its switch is off, as Low Mid does in "Vocal - Male" (0.41, switch
// 0). Bass Eq Type and Bass OnOff are 0.5 in "Electric Guitar 1", "Electric Guitar 2" and "Mix EQ
// Smile", so a reader of these columns meets more than 0 and 1.
const Program kFactory[kFactoryCount] = {
    {"Acoustic Guitar 1",
     {1.f, 0.f, 0.f, 0.f, 0.5f, 0.5f, 0.51f, 0.43f, 0.66f, 0.1f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.62f, 0.5f, 0.f, 1.f, 0.38f, 0.5f, 1.f, 0.f, 0.67f, 0.5f, 1.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 1.f}},
    {"Acoustic Guitar 2",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.51f, 0.43f, 0.99f, 0.1f, 1.f, 0.f, 1.f, 0.2f, 1.f,
      0.62f, 0.5f, 0.f, 1.f, 0.38f, 0.5f, 1.f, 0.f, 0.67f, 0.5f, 1.f, 0.f, 0.58f, 0.5f, 0.f, 1.f, 1.f}},
    {"Acoustic Piano",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.48f, 0.22f, 0.68f, 0.42f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.61f, 0.5f, 0.f, 1.f, 0.5f, 0.5f, 0.f, 0.f, 0.55f, 0.5f, 1.f, 0.f, 0.68f, 0.38f, 1.f, 1.f, 1.f}},
    {"B3 Organ - TubeWarmer",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.51f, 0.43f, 0.99f, 0.1f, 1.f, 0.f, 1.f, 0.44f, 1.f,
      0.62f, 0.5f, 0.f, 1.f, 0.64f, 0.5f, 1.f, 0.f, 0.67f, 0.5f, 1.f, 0.f, 0.58f, 0.5f, 0.f, 1.f, 1.f}},
    {"CP-70 Piano",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.48f, 0.19f, 0.95f, 0.27f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.61f, 0.5f, 0.f, 1.f, 0.43f, 0.5f, 1.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 0.68f, 0.36f, 1.f, 1.f, 1.f}},
    {"Drums - TubeWarmer",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.51f, 0.3f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.24f, 1.f,
      0.61f, 0.3f, 1.f, 1.f, 0.62f, 0.61f, 1.f, 0.f, 0.65f, 0.5f, 1.f, 0.f, 0.67f, 0.43f, 1.f, 1.f, 1.f}},
    {"Drums 1",
     {1.f, 0.f, 0.f, 0.f, 0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0.f, 0.f, 0.f, 0.2f, 1.f,
      0.61f, 0.3f, 0.f, 1.f, 0.44f, 0.5f, 1.f, 0.f, 0.65f, 0.5f, 1.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 1.f}},
    {"Drums 2",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.51f, 0.25f, 0.71f, 0.11f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.61f, 0.3f, 0.f, 1.f, 0.44f, 0.5f, 1.f, 0.f, 0.65f, 0.5f, 1.f, 0.f, 0.55f, 0.43f, 1.f, 1.f, 1.f}},
    {"Drums 3",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.51f, 0.43f, 1.f, 0.f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.61f, 0.3f, 0.f, 1.f, 0.62f, 0.61f, 1.f, 0.f, 0.65f, 0.5f, 1.f, 0.f, 0.55f, 0.43f, 1.f, 1.f, 1.f}},
    {"Electric Bass 1",
     {1.f, 0.f, 0.f, 0.f, 0.5f, 0.5f, 0.44f, 0.2f, 0.59f, 0.f, 1.f, 1.f, 0.f, 0.2f, 1.f,
      0.86f, 0.15f, 1.f, 1.f, 0.55f, 0.f, 1.f, 0.f, 0.63f, 0.32f, 1.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 1.f}},
    {"Electric Bass 2",
     {1.f, 1.f, 1.f, 0.f, 0.5f, 0.46f, 0.5f, 0.34f, 0.7f, 0.f, 1.f, 0.f, 1.f, 0.2f, 1.f,
      0.94f, 0.12f, 1.f, 1.f, 0.55f, 0.f, 1.f, 0.f, 0.68f, 0.32f, 1.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 1.f}},
    {"Electric Guitar 1",
     {1.f, 0.f, 0.f, 0.f, 0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0.f, 0.f, 1.f, 0.2f, 1.f,
      0.61f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.f, 0.f, 0.62f, 0.5f, 1.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 1.f}},
    {"Electric Guitar 2",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.52f, 0.34f, 0.54f, 0.f, 1.f, 0.f, 1.f, 0.2f, 1.f,
      0.64f, 0.5f, 0.5f, 0.5f, 0.57f, 0.5f, 1.f, 0.f, 0.63f, 0.5f, 1.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 1.f}},
    {"Kick 1",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.5f, 0.25f, 0.31f, 0.18f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.66f, 0.15f, 1.f, 1.f, 0.5f, 0.61f, 0.f, 0.f, 0.81f, 0.28f, 1.f, 0.f, 0.62f, 0.28f, 1.f, 1.f, 1.f}},
    {"Kick 2",
     {1.f, 1.f, 1.f, 0.f, 0.5f, 0.5f, 0.5f, 0.48f, 0.35f, 0.44f, 1.f, 0.f, 1.f, 0.21f, 1.f,
      0.66f, 0.25f, 1.f, 1.f, 0.32f, 0.61f, 1.f, 0.f, 0.68f, 0.18f, 1.f, 0.f, 0.63f, 0.28f, 1.f, 1.f, 1.f}},
    {"Mix EQ Smile",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.34f, 0.5f, 0.51f, 0.25f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.56f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.f, 0.f, 0.56f, 0.5f, 1.f, 0.f, 0.58f, 0.31f, 0.f, 1.f, 1.f}},
    {"Snare 1",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.3f, 0.5f, 0.29f, 0.48f, 1.f, 0.f, 1.f, 0.2f, 1.f,
      0.56f, 0.5f, 0.f, 1.f, 0.42f, 0.5f, 1.f, 0.f, 0.62f, 0.5f, 1.f, 1.f, 0.6f, 0.25f, 1.f, 1.f, 1.f}},
    {"Snare 2",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.51f, 0.21f, 0.52f, 0.18f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.56f, 0.5f, 0.f, 1.f, 0.44f, 0.81f, 1.f, 0.f, 0.59f, 0.5f, 1.f, 1.f, 0.62f, 0.25f, 1.f, 1.f, 1.f}},
    {"Vocal - Female",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.51f, 0.26f, 0.52f, 0.29f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.63f, 0.69f, 1.f, 1.f, 0.5f, 0.5f, 0.f, 0.f, 0.64f, 0.8f, 1.f, 0.f, 0.56f, 0.56f, 0.f, 1.f, 1.f}},
    {"Vocal - Male",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.51f, 0.35f, 0.93f, 0.12f, 1.f, 0.f, 0.f, 0.2f, 1.f,
      0.64f, 0.5f, 1.f, 1.f, 0.41f, 0.5f, 0.f, 0.f, 0.65f, 0.5f, 1.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 1.f}},
    {"Vocal Warmer",
     {1.f, 1.f, 0.f, 0.f, 0.5f, 0.5f, 0.44f, 0.2f, 0.93f, 0.12f, 1.f, 1.f, 1.f, 0.2f, 1.f,
      0.64f, 0.5f, 1.f, 1.f, 0.5f, 0.5f, 0.f, 0.f, 0.65f, 0.5f, 1.f, 0.f, 0.5f, 0.5f, 0.f, 0.f, 1.f}},
};

// Writes Fx::kNumParams floats, so the caller's array must have room for that many; what it held
// before is lost. The name is not passed on: a caller that wants it takes it from the Program.
void fillValues(const Program& program, float* values) {
  using Fx = CCaddowConsoleEffect;
  // Clears first, since the row covers only part of the parameters: two before kHPF and one after
  // the last column get no value from it. Run after the copy, this loop would wipe the row.
  for (int i = 0; i < Fx::kNumParams; ++i) values[i] = 0.f;
  // Column k becomes parameter kHPF + k. With kHPF at 2, Threshold (k = 6) goes to parameter 8,
  // which is 0.51 for "Acoustic Guitar 1", and Meter Mode (k = 31) goes to 33. kHPF + kValues must
  // not pass kNumParams, or the loop writes beyond the array.
  for (int k = 0; k < kValues; ++k) values[Fx::kHPF + k] = program.values[k];
}

}  // namespace CaddowConsolePrograms
