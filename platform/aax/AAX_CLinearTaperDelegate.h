// Straight line from the minimum (normalised 0) to the maximum (normalised 1).
#pragma once

#include "AAX_ITaperDelegate.h"

// Maps a normalised value to a real one by linear interpolation and back, clamping real values to
// the range. The minimum may exceed the maximum, which turns the direction: from 10 to 0,
// normalised 0.25 is 7.5.
template <typename T>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T> {
 public:
  AAX_CLinearTaperDelegate(T minimum = 0, T maximum = 1) : minimum(minimum), maximum(maximum) {}

  AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate(*this); }
  T ConstrainRealValue(T value) const override {
    const T low = minimum < maximum ? minimum : maximum;
    const T high = minimum < maximum ? maximum : minimum;
    return value < low ? low : (value > high ? high : value);
  }
  T NormalizedToReal(double normalized) const override {
    // With an integer T the cast drops the fraction: 0..10 at 0.37 gives 3.
    return ConstrainRealValue(static_cast<T>(normalized * (double(maximum) - double(minimum)) + double(minimum)));
  }
  double RealToNormalized(T real) const override {
    // A zero-width range has one value, which sits at 0.
    if (maximum == minimum) return 0.0;
    // Clamped first, so 30 in the range -20..20 gives 1.0, not 1.25.
    const double normalized = (double(ConstrainRealValue(real)) - double(minimum)) / (double(maximum) - double(minimum));
    return normalized;
  }

 private:
  T minimum;
  T maximum;
};
