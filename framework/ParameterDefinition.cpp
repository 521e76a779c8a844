#include "ParameterDefinition.h"

#include <cmath>

namespace {

float clampUnit(float x) {
  if (!(x >= 0.f)) return 0.f;  // NaN too
  return x > 1.f ? 1.f : x;
}

float clampResult(double r) {
  if (!(r >= 0.0)) return 0.f;
  return r > 1.0 ? 1.f : static_cast<float>(r);
}

}  // namespace

const char* unitLabel(VstInt32 unit) {
  switch (unit) {
    case kUnitPercent: return "%";
    case kUnitSeconds: return "Secs";
    case kUnitSamples: return "Samps";
    case kUnitHertz: return "Hz";
    case kUnitCents: return "Cents";
    case kUnitSemitones: return "S-T";
    case kUnitMidi:
    case kUnitMidiAlt: return "MIDI";
    case kUnitDecibels: return "dB";
    case kUnitBpm: return "bpm";
    case kUnitMilliseconds: return "ms";
    default: return unit >= 0 && unit <= 26 ? "" : nullptr;
  }
}

double taperToPlain(const ParameterDefinition& def, float x) { return taperLaw(def, clampUnit(x)); }

double taperLaw(const ParameterDefinition& def, float x) {
  const double min = def.minimum, max = def.maximum, d = max - min;
  switch (def.taper) {
    case kTaperLinear: return min + x * d;
    case kTaperInteger: return std::trunc(min + x * d);
    case kTaperSquareRoot: return min + std::sqrt(x) * d;  // float sqrt
    case kTaperSquare: return min + (double)x * x * d;
    case kTaperCube: return min + (double)x * x * x * d;
    case kTaperPower: return min + std::pow(x, def.power) * d;  // float pow
    case kTaperExponential: return std::exp(x * std::log(d + 1.0)) + min - 1.0;
    case kTaperLogarithmic:
      if (!(min > 0.0) || !(max > 0.0)) return min;
      return min * std::pow(2.0, x * std::log(max / min) / std::log(2.0));
    default: return 0.0;
  }
}

float taperToNormalized(const ParameterDefinition& def, float v) {
  const double min = def.minimum, max = def.maximum, d = max - min;
  if (!(d != 0.0) && def.taper != kTaperNone) return 0.f;
  const double r = (v - min) / d;
  switch (def.taper) {
    case kTaperLinear: return clampResult(r);
    case kTaperInteger: return clampResult(v > min && v < max ? r + 0.0001 : r);
    case kTaperSquareRoot: return r > 0.0 ? clampResult(r * r) : 0.f;
    case kTaperSquare: return r > 0.0 ? clampResult(std::sqrt(r)) : 0.f;
    case kTaperCube: return r > 0.0 ? clampResult(std::pow((float)r, 0.33333334f)) : 0.f;
    case kTaperPower: return r > 0.0 ? clampResult(std::pow((float)r, 1.f / def.power)) : 0.f;
    case kTaperExponential: {
      const double a = v - min + 1.0;
      if (!(a > 0.0) || !(d + 1.0 > 0.0)) return 0.f;
      return clampResult(std::log(a) / std::log(d + 1.0));
    }
    case kTaperLogarithmic: {
      if (!(min > 0.0) || !(v / min > 0.0) || !(max / min > 0.0)) return 0.f;
      return clampResult(std::log2(v / min) / std::log2(max / min));
    }
    default: return 0.f;
  }
}
