// Caddow Console's program records: the initial values every record starts
// with ("Welcome...", also what "Init Current Preset" writes) and the
// factory programs of records 1 to 21. A row gives parameters 2 to 33.
#pragma once

namespace CaddowConsolePrograms {

constexpr int kValues = 32;        // HPF .. Meter Mode
constexpr int kFactoryCount = 21;  // records 1 .. 21

struct Program {
  const char* name;
  float values[kValues];
};

extern const Program kInitial;
extern const Program kFactory[kFactoryCount];

// A row as the 35 values of a record; the internal and "Programs" values 0.
void fillValues(const Program& program, float* values);

}  // namespace CaddowConsolePrograms
