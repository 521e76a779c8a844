// One parameter's description: name, unit label, plain range, default, taper
// and its current plain value. Hosts and editors see normalised values 0..1;
// the taper maps between the two.
#pragma once

#include <cstddef>

#include "RelaxedFloat.h"
#include "aeffect.h"

enum Taper {
  kTaperNone = 0,
  kTaperLinear = 1,
  kTaperInteger = 2,
  kTaperSquareRoot = 3,
  kTaperSquare = 4,
  kTaperCube = 5,
  kTaperPower = 6,
  kTaperExponential = 7,
  kTaperLogarithmic = 8,
};

enum ParameterUnit {
  kUnitNone = 0,
  kUnitStep = 1,
  kUnitSwitch = 2,
  kUnitPercent = 3,
  kUnitSeconds = 4,
  kUnitSamples = 5,
  kUnitHertz = 8,
  kUnitCents = 9,
  kUnitSemitones = 10,
  kUnitMidi = 11,
  kUnitMidiAlt = 12,
  kUnitDecibels = 13,
  kUnitBpm = 22,
  kUnitMilliseconds = 24,
  kUnitRatio = 25,
};

struct ParameterDefinition {
  char name[24];
  char label[8];
  RelaxedFloat value;  // plain; read by host threads while the audio thread applies
  VstInt32 unit;
  VstInt32 taper;
  float minimum;
  float maximum;
  float defaultValue;
  float power;
};
static_assert(sizeof(ParameterDefinition) == 60, "ParameterDefinition layout");

// One row of a plug-in's parameter table: what defineParameter takes, less
// the power, which no table uses.
struct ParameterRow {
  const char* name;
  VstInt32 unit;
  float minimum;
  float maximum;
  float defaultValue;
  VstInt32 taper;
};

// Whether every row has a name that the name field holds whole and a default
// within its range; plug-ins assert it of their tables.
template <std::size_t N>
constexpr bool parameterRowsFit(const ParameterRow (&rows)[N]) {
  for (const ParameterRow& r : rows) {
    if (!r.name || !r.name[0]) return false;
    std::size_t length = 0;
    while (r.name[length]) ++length;
    if (length >= sizeof(ParameterDefinition::name)) return false;
    if (!(r.minimum <= r.defaultValue && r.defaultValue <= r.maximum)) return false;
  }
  return true;
}

// The label a unit code gives, or nullptr for a code that leaves the label
// as it was (codes outside 0..26).
const char* unitLabel(VstInt32 unit);

// Forward mapping of a normalised x (clamped to 0..1, NaN taken as 0).
// kTaperNone gives 0 here; toPlain's "maximum, store nothing" rule is the
// effect's.
double taperToPlain(const ParameterDefinition& def, float x);

// The forward law itself, for any x: outside 0..1 it extrapolates, and it
// may give NaN or infinity there.
double taperLaw(const ParameterDefinition& def, float x);

// Backward mapping of a plain v, always within 0..1: a degenerate range or a
// logarithm of a non-positive number gives 0 rather than NaN or infinity.
float taperToNormalized(const ParameterDefinition& def, float v);
