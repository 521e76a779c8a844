// A segment meter fed with a linear amplitude: it shows the level in
// decibels between its minimum and maximum, upside down when inverted.
#pragma once

#include "CVuMeter.h"

class CDecibelMeter : public CVuMeter {
 public:
  CDecibelMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long nbLed, float maximumDb, float minimumDb,
                bool inverted, const long style = kVertical);

  bool isTypeOf(const char* name) const override;
  // x > 0 in dB (x <= 0 or not a number: the minimum), held to the range
  // and scaled to 0 .. 1.
  void setValue(float x) override;

  float getMaximumDb() const { return maximumDb; }
  float getMinimumDb() const { return minimumDb; }
  bool isInverted() const { return inverted; }

 private:
  float maximumDb;
  float minimumDb;
  bool inverted;
};
