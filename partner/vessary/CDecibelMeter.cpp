/*
 * Maps a linear amplitude to a 0 to 1 position on a decibel scale for the base meter to draw.
 */
#include "CDecibelMeter.h"

#include <cmath>
#include <cstring>

CDecibelMeter::CDecibelMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long nbLed, float maximumDb,
                             float minimumDb, bool inverted, const long style)
    : CVuMeter(size, onBitmap, offBitmap, nbLed, style),
      maximumDb(maximumDb),
      minimumDb(minimumDb),
      inverted(inverted) {}

bool CDecibelMeter::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CDecibelMeter") == 0) || CVuMeter::isTypeOf(name);
}

void CDecibelMeter::setValue(float x) {
  // The factor is 20 / ln 10. With limits of -60 and 0 dB, 0.5 gives about -6 dB, shown as 0.9, or
  // 0.1 inverted.
  float db = x > 0.f ? 8.68588924f * std::log(x) : minimumDb;
  if (db > maximumDb) db = maximumDb;
  if (!(db >= minimumDb)) db = minimumDb;
  const float span = maximumDb - minimumDb;
  // Equal limits would divide by zero.
  float shown = span != 0.f ? (db - minimumDb) / span : 0.f;
  if (inverted) shown = 1.f - shown;
  CVuMeter::setValue(shown);
}
