/*
 * Designs and runs a chain of peaking filters, one for each band. setBand derives gain and
 * bandwidth from one value and writes the coefficients, which process and processBlockStereo then
 * apply in band order. The build decides whether the rate is kept in each filter or passed to the
 * designer.
 */
#include "CBandEQ.h"

#include <cmath>

namespace {

const double kLowestRate = 44100.0;
const float kStudioCentres[CBandEQ::kBands] = {50.f, 130.f, 320.f, 800.f, 2000.f, 5000.f, 12500.f};
const float kCinemaCentres[CBandEQ::kBands] = {80.f, 200.f, 500.f, 1250.f, 3200.f, 8000.f, 16000.f};

double floorRate(double rate) { return rate >= kLowestRate ? rate : kLowestRate; }

}  // namespace

CBandEQ::CBandEQ(Build whichBuild, double rate) : build(whichBuild), sampleRate(floorRate(rate)) {
  for (auto& f : filters) clearBiquad(f, (float)sampleRate);
}

const float* CBandEQ::centres(Build b) { return b == Build::kCinema ? kCinemaCentres : kStudioCentres; }

void CBandEQ::reset() {
  for (auto& f : filters) {
    // The cinema designer is given no rate by setBand, so clearing has to store it in the filter
    // again.
    if (build == Build::kCinema)
      clearBiquad(f, (float)sampleRate);
    else
      clearBiquad(static_cast<BiquadFilter&>(f));
  }
}

void CBandEQ::setSampleRate(double rate) {
  sampleRate = floorRate(rate);
  if (build == Build::kCinema)
    for (auto& f : filters) clearBiquad(f, (float)sampleRate);
}

float CBandEQ::bandwidthFor(int band, float value) {
  const float gain = 16.f * value - 8.f;
  const float b = 2.f * (value - 0.5f);
  // Both branches meet at 4 octaves for value 0.5. For the lower bands 0.75 and 0.25 both give
  // 2.75; the top band ends at 0.95 for full boost and 1.3 for full cut.
  if (band == kBands - 1)
    return gain >= 0.f ? (float)(4.0 - 3.05 * b) : (float)(5.4 * value + 1.3);
  return gain >= 0.f ? 4.f - 2.5f * b : 5.f * value + 1.5f;
}

void CBandEQ::setBand(int band, float value) {
  if (band < 0 || band >= kBands) return;
  // A rejected value leaves the band's previous design in force.
  if (!std::isfinite(value)) return;
  const float gain = 16.f * value - 8.f;
  const float bandwidth = bandwidthFor(band, value);
  const float centre = centres(build)[band];
  if (build == Build::kCinema)
    designPeaking(filters[band], centre, gain, bandwidth);
  else
    designPeaking(static_cast<BiquadCoefficients&>(filters[band]), centre, gain, bandwidth, (float)sampleRate);
}

void CBandEQ::process(float x, float* out) {
  for (auto& f : filters) x = tickBiquad(f, x);
  *out = x;
}

void CBandEQ::processBlockStereo(CBandEQ& left, CBandEQ& right, float* l, float* r, int n) {
  BiquadFilter* lf[kBands];
  BiquadFilter* rf[kBands];
  for (int k = 0; k < kBands; ++k) {
    lf[k] = &left.filters[k];
    rf[k] = &right.filters[k];
  }
  tickBiquadCascade(lf, rf, kBands, l, r, n);
}
