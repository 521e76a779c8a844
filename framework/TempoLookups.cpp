/*
 * Each lookup scales its setting to a step number, cuts off the fraction and reads a table. For a
 * step outside the table, syncIntervalForDivision and noteLengthMs return early, while the other
 * two go through clampedStep.
 */
#include "TempoLookups.h"

namespace {

// trunc(x * scale) limited to 0..last; NaN gives 0.
int clampedStep(float product, int last) {
  // The negated test also catches NaN, which fails every comparison.
  if (!(product >= 0.f)) return 0;
  if (product >= (float)last) return last;
  return (int)product;
}

}  // namespace

int syncIntervalForDivision(float x, int current) {
  static const int kIntervals[23] = {8, 7, 6, 5, 4, 3, 8, 2, 3, 4, 1, 3, 1, 3, 3, 1, 3, 3, 1, 3, 3, 1, 1};
  const float product = x * 22;
  // Truncation toward zero: anything above -1 is step 0.
  if (!(product > -1.f) || product >= 23.f) return current;
  return kIntervals[(int)product];
}

float syncMultiplier(float x) {
  static const float kDivisions[17] = {0.125f, 0.25f, 0.5f, 1.f, 2.f, 4.f, 8.f, 16.f, 32.f,
                                       4.f / 3.f, 8.f / 3.f, 16.f / 3.f, 32.f / 3.f, 3.f, 6.f, 12.f, 24.f};
  return 2.f * kDivisions[clampedStep(x * 16, 16)];
}

float timeMultiplier(float x) {
  static const float kMultipliers[6] = {0.25f, 0.5f, 1.f, 2.f, 4.f, 8.f};
  return kMultipliers[clampedStep(x * 5.99f, 5)];
}

float noteLengthMs(float tempoSetting, float note, float triplet, float dotted) {
  static const float kNoteFactors[5] = {4.f, 2.f, 1.f, 0.5f, 0.25f};
  // A setting of 0 means 20 beats per minute, so ms starts at 3000; with note 0 the factor 4 makes
  // it 12000.
  float ms = 60000.f / (979.f * tempoSetting + 20.f);
  if (dotted > 0.f) ms *= 1.5f;
  const float product = note * 4;
  if (!(product > -1.f) || product >= 5.f) return ms;
  ms *= kNoteFactors[(int)product];
  if (triplet > 0.f) ms *= 0.6666667f;
  return ms;
}
