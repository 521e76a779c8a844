/*
 * Filters each channel through four gain bands in series and then a high-pass. setParam stores a
 * setting, looks up a stepped frequency where one applies and recomputes the coefficients, which
 * both channels share; process then runs the sections that are engaged. A new sample rate takes
 * effect on a section only when setParam next designs it. Nothing is locked, so settings and
 * processing must not run at the same time.
 */
#include "CEQTone.h"

#include "DspCommon.h"
#include "SectionDesigns.h"

namespace {

// The middle of the range is 0 dB for any span, as in 0.5 * 48 - 24 = 0, so bandEngaged can skip
// the band.
constexpr float kFlatGain = 0.5f;
constexpr float kHighPassGainDb = 1.0f;  // ignored by the high-pass design
constexpr float kHighPassQ = 0.2f;
constexpr float kWideQ = 0.4f, kNarrowQ = 1.0f;

// Each band's gain law (dB = x * span - span / 2), its on switch, gain,
// frequency and shape settings, and the step table of its frequency.
struct Band {
  // For bass and treble, shape chooses between shelf and bell; for the mid bands it chooses
  // between the wide and the narrow q.
  int on, gain, frequency, shape;
  float spanDb;
  const float* table;
};

}  // namespace

const float CEQTone::kBassHz[kFrequencySteps] = {22, 33, 50, 70, 100, 160, 230, 320, 420, 520, 620, 720, 820};
const float CEQTone::kLowMidHz[kFrequencySteps] = {200, 300, 400, 500, 600, 700, 800,
                                                   900, 1000, 1500, 2000, 2500, 3000};
const float CEQTone::kHighMidHz[kFrequencySteps] = {1200, 1600, 1800, 2200, 2800, 3200, 3800,
                                                    4200, 4800, 5200, 5800, 6200, 6800};
const float CEQTone::kTrebleHz[kFrequencySteps] = {2000, 3000, 4000, 5000, 6000, 7000, 8000,
                                                   9000, 10000, 12000, 14000, 16000, 18000};
const float CEQTone::kHighPassHz[kHighPassSteps] = {80, 60, 40, 30, 22};

namespace {
// The position of a band here is also its index in hertz and sections, and the order in which
// process runs the bands.
const Band kBands[4] = {
    {CEQTone::kBassOn, CEQTone::kBassGain, CEQTone::kBassFrequency, CEQTone::kBassType, 48.f, CEQTone::kBassHz},
    {CEQTone::kLowMidOn, CEQTone::kLowMidGain, CEQTone::kLowMidFrequency, CEQTone::kLowMidQ, 32.f,
     CEQTone::kLowMidHz},
    {CEQTone::kHighMidOn, CEQTone::kHighMidGain, CEQTone::kHighMidFrequency, CEQTone::kHighMidQ, 32.f,
     CEQTone::kHighMidHz},
    {CEQTone::kTrebleOn, CEQTone::kTrebleGain, CEQTone::kTrebleFrequency, CEQTone::kTrebleType, 40.f,
     CEQTone::kTrebleHz},
};
}  // namespace

CEQTone::CEQTone(int32_t sampleRate) : rate(sampleRate == 0 ? 44100 : sampleRate), sections(new BiquadSection[kSections]) {}

CEQTone::~CEQTone() { delete[] sections; }

void CEQTone::reset() {
  for (int s = 0; s < kSections; ++s) clearSection(sections[s]);
}

// Stores the rate without touching the sections; the caller has to send the parameters again
// afterwards.
void CEQTone::setSampleRate(int32_t newRate) { rate = newRate < 44100 ? 44100 : newRate; }

void CEQTone::setParam(int type, float x) {
  if (x < 0.f) x = 0.f;
  if (type >= 0 && type < kUnused) settings[type] = x;
  for (int b = 0; b < 4; ++b) {
    if (type != kBands[b].frequency) continue;
    // Truncated toward zero; a step past the table keeps the frequency.
    const float step = x * 12.f;
    // 0.5 gives step 6, which is 230 Hz for the bass, and 1 gives step 12, the last entry. NaN
    // fails the test and also keeps the frequency.
    if (step < static_cast<float>(kFrequencySteps)) hertz[b] = kBands[b].table[static_cast<int>(step)];
  }
  if (type == kHighPassStep) {
    const float step = x * 5.f;
    // Steps 0 to 4 choose a frequency (0.5 * 5 is 2.5, step 2, 40 Hz), step 5 switches the filter
    // off, and higher steps change nothing.
    if (step < static_cast<float>(kHighPassSteps)) {
      hertz[kHighPass] = kHighPassHz[static_cast<int>(step)];
      highPassOn = 1.f;
    } else if (step < static_cast<float>(kHighPassSteps + 1)) {
      hertz[kHighPass] = 0.f;
      highPassOn = 0.f;
      // Cleared so that the filter starts from rest when it is switched on again.
      clearSection(sections[kHighPass]);
    }
    designSection(kHighPassDesign, hertz[kHighPass], kHighPassGainDb, kHighPassQ, &sections[kHighPass]);
  }
  // Any setting redesigns all four bands, since gain, shape and frequency all feed the
  // coefficients.
  designBands();
}

void CEQTone::designBands() {
  for (int b = 0; b < 4; ++b) {
    const Band& band = kBands[b];
    // A bass setting of 0.75 gives 0.75 * 48 - 24 = 12 dB.
    const float gainDb = settings[band.gain] * band.spanDb - band.spanDb * 0.5f;
    const bool bell = settings[band.shape] >= 0.5f;
    int type = kPeaking;
    float q = kWideQ;
    if (b == kBass || b == kTreble) {
      // Shelves ignore q; the bell is the wide one.
      if (!bell) {
        type = b == kBass ? kLowShelf : kHighShelf;
        q = 0.f;
      }
    } else if (bell) {
      q = kNarrowQ;
    }
    designSection(type, hertz[b], gainDb, q, &sections[b]);
  }
}

void CEQTone::designSection(int type, float frequency, float gainDb, float q, BiquadSection* s) {
  const SectionTerms t(frequency, gainDb, static_cast<double>(rate));
  // Shelves pass q as 0 and use their slope of 1 alone.
  const double alpha = q != 0.f ? t.sn / (2.0 * static_cast<double>(q)) : 0.0;
  switch (type) {
    case kLowPass: designLowPassSection(*s, t, alpha); break;
    case kHighPassDesign: designHighPassSection(*s, t, alpha); break;
    case kLowShelf: designLowShelfSection(*s, t); break;
    case kHighShelf: designHighShelfSection(*s, t); break;
    case kPeaking: designPeakingSection(*s, t, alpha); break;
    default: break;
  }
}

float CEQTone::tickSection(int channel, BiquadSection* section, float x) {
  // The leading :: selects the free function; without it this method would call itself.
  return ::tickSection(channel, section, x);
}

bool CEQTone::bandEngaged(int b) const {
  // Both tests are exact: only a gain of precisely 0.5 counts as flat, and any switch value other
  // than 0 counts as on.
  return settings[kBands[b].gain] != kFlatGain && settings[kBands[b].on] != 0.f;
}

void CEQTone::process(int channel, float x, float* out) {
  // x is a copy, so out may point at the caller's own input variable, as it does in processBlock.
  float y = x;
  for (int b = 0; b < 4; ++b)
    if (bandEngaged(b)) y = tickSection(channel, &sections[b], y);
  if (highPassOn != 0.f) y = tickSection(channel, &sections[kHighPass], y);
  *out = y + kDenormalGuard;
}
