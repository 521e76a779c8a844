#include "CCorbelEQ.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStableMargin = 0.95;

}  // namespace

CCorbelEQ::CCorbelEQ(float) {
  for (int type = 0; type < 4; ++type) setParam(type, 0.f);
  for (int type = 4; type < 7; ++type) setParam(type, 0.5f);
}

void CCorbelEQ::reset() { bandLeft = bandRight = lowLeft = lowRight = 0.0; }

void CCorbelEQ::setSampleRate(float rate) { sampleRate = rate >= kLowestRate ? rate : 44100.f; }

void CCorbelEQ::setParam(int type, float x) {
  if (type < 0 || type >= kNumParams || std::isnan(x)) return;
  if (!(sampleRate >= kLowestRate)) sampleRate = 44100.f;
  x = x < 0.f ? 0.f : (x > 1.f ? 1.f : x);
  params[type] = x;
  float fc = 0.f;
  switch (type) {
    case 4:
    case 7: lowGain = static_cast<float>(std::pow(10.0, (24.0 * x - 12.0) / 20.0)); return;
    case 5:
    case 8: highGain = static_cast<float>(std::pow(10.0, (20.0 * x - 10.0) / 20.0)); return;
    case 6: fc = 1000.f * x + 200.f; break;
    case 9: fc = 800.f * x + 400.f; break;
    default: return;
  }
  damping = 3.9999998f * x + 2.1666667f;
  // The filter's poles leave the unit circle once f^2 + 2 f q reaches 4
  // (high fc and damping at rates below about 24 kHz): f stays a margin
  // inside that bound, which ordinary rates never reach.
  const double q = damping;
  const double stable = kStableMargin * (std::sqrt(q * q + 4.0) - q);
  frequencyCoefficient = std::min(2.0 * std::sin(kPi * fc / sampleRate), stable);
}

