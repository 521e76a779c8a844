// Caddow Amplifier's program records: the defaults every record starts
// with ("Welcome..."), the factory programs of records 1 to 21 and what
// "Init Current Preset" writes. Every program sets channel B like channel
// A and turns Link on, so a row gives channel A's eight values.
#pragma once

namespace CaddowAmplifierPrograms {

constexpr int kChannelValues = 8;  // Input Level .. Power
constexpr int kFactoryCount = 21;  // records 1 .. 21

struct Program {
  const char* name;
  float channel[kChannelValues];
};

extern const Program kWelcome;
extern const Program kFactory[kFactoryCount];
extern const Program kInit;

// A row as the 20 values of a record: Link on, both channels alike, the
// internal and "Programs" values 0.
void fillValues(const Program& program, float* values);

}  // namespace CaddowAmplifierPrograms
