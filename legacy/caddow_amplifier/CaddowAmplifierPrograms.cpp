/*
 * Holds the amplifier's presets as rows of eight channel values and expands a row into a full
 * parameter record. fillValues writes the same row to both channels and turns Link on, so a row
 * carries no parameter index. The order of its values has to match ChannelParameter.
 */
#include "CaddowAmplifierPrograms.h"

#include "CCaddowAmplifierEffect.h"

namespace CaddowAmplifierPrograms {

// Input Level, Threshold, Attack/Release, DC Adjust, GR Adjust, Tube-Drive, Meter Mode, Power.
const Program kWelcome = {"Welcome...", {0.5f, 0.43071428f, 0.5f, 0.5f, 0.6f, 0.f, 1.f, 1.f}};

// Row i is record i + 1, so "Acoustic Guitar 1" is record 1. An extra row fails to compile, but a
// missing one would leave a null name and zeros at the end.
const Program kFactory[kFactoryCount] = {
    {"Acoustic Guitar 1", {0.59f, 0.56f, 0.81f, 0.5f, 0.47f, 0.17f, 1.f, 1.f}},
    {"Acoustic Guitar 2", {0.63f, 0.41f, 0.f, 0.5f, 0.42f, 0.23f, 1.f, 1.f}},
    {"Acoustic Guitar 3", {0.63f, 0.47f, 0.81f, 1.f, 0.42f, 0.16f, 1.f, 1.f}},
    {"B3 Organ", {0.64f, 0.52f, 0.87f, 0.61f, 0.5f, 0.43f, 1.f, 1.f}},
    {"Bass Guitar 1", {0.65f, 0.5f, 0.11f, 0.67f, 0.5f, 0.f, 1.f, 1.f}},
    {"Bass Guitar 2", {0.65f, 0.61f, 1.f, 0.86f, 0.47f, 0.f, 1.f, 1.f}},
    {"Bass Guitar 3", {0.65f, 0.45f, 0.54f, 0.86f, 0.47f, 0.26f, 1.f, 1.f}},
    {"CP-70 Piano", {0.64f, 0.37f, 0.79f, 0.36f, 0.47f, 0.f, 1.f, 1.f}},
    {"Drums 1", {0.59f, 0.57f, 1.f, 0.37f, 0.52f, 0.22f, 1.f, 1.f}},
    {"Drums 2", {0.61f, 0.73f, 1.f, 0.19f, 0.56f, 0.f, 1.f, 1.f}},
    {"Final Mix 1", {0.64f, 0.45f, 0.74f, 0.29f, 0.45f, 0.2f, 1.f, 1.f}},
    {"Final Mix 2", {0.64f, 0.45f, 0.86f, 0.43f, 0.45f, 0.26f, 1.f, 1.f}},
    {"Final Mix 3", {0.69f, 0.45f, 0.65f, 0.25f, 0.42f, 0.f, 1.f, 1.f}},
    {"Final Mix 4", {0.63f, 0.45f, 0.f, 0.f, 0.5f, 0.f, 1.f, 1.f}},
    {"Kick 1", {0.64f, 0.5f, 0.13f, 0.f, 0.5f, 0.f, 1.f, 1.f}},
    {"Kick 2", {0.65f, 0.45f, 0.87f, 1.f, 0.5f, 0.f, 1.f, 1.f}},
    {"Snare 1", {0.62f, 0.58f, 0.97f, 0.17f, 0.5f, 0.f, 1.f, 1.f}},
    {"Snare 2", {0.66f, 0.42f, 0.f, 0.19f, 0.49f, 0.23f, 1.f, 1.f}},
    {"Snare 70'", {0.61f, 0.6f, 0.69f, 0.62f, 0.56f, 0.2f, 1.f, 1.f}},
    {"Vocal Follower", {0.7f, 0.54f, 0.89f, 0.18f, 0.47f, 0.f, 1.f, 1.f}},
    {"Vocal Warmer", {0.7f, 0.51f, 1.f, 0.41f, 0.44f, 0.21f, 1.f, 1.f}},
};

const Program kInit = {"Init Preset", {0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0.f, 1.f, 1.f}};

// values needs room for kNumParams floats. Channel A starts at 3 and B at 11, so k = 1 puts the
// row's threshold at 4 and 12.
void fillValues(const Program& program, float* values) {
  using Fx = CCaddowAmplifierEffect;
  // Clearing comes first because the writes below leave indices 0, 1 and 19 untouched.
  for (int i = 0; i < Fx::kNumParams; ++i) values[i] = 0.f;
  values[Fx::kLink] = 1.f;
  for (int k = 0; k < kChannelValues; ++k) {
    values[Fx::kChannelA + k] = program.channel[k];
    values[Fx::kChannelB + k] = program.channel[k];
  }
}

}  // namespace CaddowAmplifierPrograms
