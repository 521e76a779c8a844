// Caddow Program EQ's program records: the defaults every record starts
// with ("Welcome..."), what "Init Current Preset" writes, and the factory
// programs of records 1 to 21, each row the values of parameters 2 to 28
// in index order (the internal values and "Programs" stay 0).
#pragma once

namespace CaddowProgramEQPrograms {

constexpr int kFirstValue = 2;     // "Low Boost"
constexpr int kValueCount = 27;    // "Low Boost" .. "Meter Mode"
constexpr int kFactoryCount = 21;  // records 1 .. 21

struct Program {
  const char* name;
  float values[kValueCount];
};

extern const Program kWelcome;
extern const Program kInit;
extern const Program kFactory[kFactoryCount];

// A row as the 30 values of a record.
void fillValues(const Program& program, float* values);

}  // namespace CaddowProgramEQPrograms
