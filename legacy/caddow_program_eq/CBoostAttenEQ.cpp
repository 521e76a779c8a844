/*
 * Turns normalised settings into filter coefficients and runs audio through the sections in
 * series. setParam stores a setting, looks up its frequency or Q and has designBands rebuild the
 * six band sections from what is stored; setFilter handles the high-pass and low-pass. process and
 * the two block forms share the sections' states and skip sections whose settings leave them
 * without effect. After a rate change the old coefficients stay until settings arrive: one
 * setParam call of any type renews the bands (unless a mode is exactly 0.5), but each filter waits
 * for its own type.
 */
#include "CBoostAttenEQ.h"

#include <cmath>

#include "DspCommon.h"
#include "RangeGuards.h"
#include "SectionDesigns.h"

namespace {

// The last index of a frequency table (12) and the filters' off position (5), one past their last
// frequency.
constexpr int kTopStep = CBoostAttenEQ::kSteps - 1;
constexpr int kOffStep = CBoostAttenEQ::kFilterSteps - 1;

// The shelf modes' largest boost and cut by frequency step.
constexpr float kLowBoostMaxDb[CBoostAttenEQ::kSteps] = {56, 48, 32, 22, 13, 13, 13, 13, 13, 13, 13, 13, 13};
// Cuts are negative, so the setting times the entry is the gain: at step 1, 0.5 x -38 = -19 dB.
constexpr float kLowAttenMaxDb[CBoostAttenEQ::kSteps] = {-42, -38, -20, -17, -17, -17, -17,
                                                         -17, -17, -17, -17, -17, -17};
constexpr float kHighBoostMaxDb[CBoostAttenEQ::kSteps] = {18, 18, 18, 18, 18, 18, 18, 18, 18, 24, 36, 36, 42};
constexpr float kHighAttenMaxDb[CBoostAttenEQ::kSteps] = {-16, -16, -16, -16, -16, -16, -16,
                                                          -16, -16, -24, -32, -32, -32};

// Peak mode's gains and every section's q.
constexpr float kLowPeakBoostDb = 13.f;
constexpr float kLowPeakAttenDb = -17.f;
constexpr float kHighPeakBoostDb = 18.f;
constexpr float kHighPeakAttenDb = -16.f;
constexpr double kLowShelfBoostQ = 1.0, kLowShelfAttenQ = 0.55, kLowPeakBoostQ = 0.4, kLowPeakAttenQ = 1.0;
constexpr double kHighShelfBoostQ = 0.9, kHighShelfAttenQ = 0.1, kHighPeakBoostQ = 0.4, kHighPeakAttenQ = 0.1;
constexpr double kFilterGainDb = 1.0, kFilterQ = 0.2;
// Mid bands: Q = 0.95 - 0.925 bandwidth, range 18 - 8 bandwidth dB, x10 = 1 + 9 x.
constexpr double kMidQBase = 0.95, kMidQSpan = 0.925;
constexpr float kMidRangeBase = 18.f, kMidRangeSpan = 8.f, kTimesTenSpan = 9.f;

// The step int(steps x) of a setting that is never negative; -1 past the
// last step (also for an infinite setting).
int stepOf(float x, int steps, int last) {
  // The range test comes before the cast, because converting a float beyond int's range is
  // undefined. With 12 steps, 0.25 gives 3 and 1.0 gives 12, the last entry; 1.5 would be 18 and
  // so gives -1.
  const float position = x * static_cast<float>(steps);
  return position < static_cast<float>(last + 1) ? static_cast<int>(position) : -1;
}

double midQ(float bandwidth) {
  // More bandwidth means a lower Q and a wider bell: 0 gives 0.95, 0.5 gives 0.4875.
  const double q = kMidQBase - kMidQSpan * static_cast<double>(bandwidth);
  return q > CBoostAttenEQ::kMinimumQ ? q : CBoostAttenEQ::kMinimumQ;
}

}  // namespace

const float CBoostAttenEQ::kLowHz[kSteps] = {20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 140, 160, 180};
const float CBoostAttenEQ::kHighHz[kSteps] = {3000, 3600, 4000,  4600,  5000,  5600, 6000,
                                              7000, 8000, 10000, 12000, 14000, 16000};
const float CBoostAttenEQ::kLoMidHz[kSteps] = {35, 40, 50, 75, 100, 150, 200, 250, 300, 350, 400, 450, 500};
const float CBoostAttenEQ::kHiMidHz[kSteps] = {220, 260, 320, 360, 420, 460, 520, 560, 620, 720, 760, 820, 960};
// Five entries, as step 5 means off. Both filter tables run downwards, so a higher step removes
// less with the high-pass and more with the low-pass.
const float CBoostAttenEQ::kHighPassHz[kFilterSteps - 1] = {80, 60, 40, 30, 22};
const float CBoostAttenEQ::kLowPassHz[kFilterSteps - 1] = {18000, 16000, 14000, 12000, 10000};

// Designs nothing: the frequencies and mid Qs are 0 and both filters are off until the owner sends
// the settings.
CBoostAttenEQ::CBoostAttenEQ(int32_t rate)
    : sections(new BiquadSection[kSectionCount]()), sampleRate(rate > 44100 ? rate : 44100) {}

CBoostAttenEQ::~CBoostAttenEQ() = default;

void CBoostAttenEQ::reset() {
  for (int k = 0; k < kSectionCount; ++k) clearSection(sections[k]);
}

void CBoostAttenEQ::setSampleRate(int32_t rate) { sampleRate = rate > 44100 ? rate : 44100; }

void CBoostAttenEQ::setParam(int type, float x) {
  // Written as a negated test so that NaN, which fails x >= 0, also becomes 0.
  if (!(x >= 0.f)) x = 0.f;
  // Keeps the index inside the array. The store has to come before designBands, which reads the
  // settings and not x.
  if (type >= kLowBoost && type < kTypeCount) settings[type] = x;
  int step;
  switch (type) {
    case kLowFrequency:
      // Past the table stepOf gives -1, and the previous frequency stays.
      if ((step = stepOf(x, 12, kTopStep)) >= 0) lowHz = kLowHz[step];
      break;
    case kHighFrequency:
      if ((step = stepOf(x, 12, kTopStep)) >= 0) highHz = kHighHz[step];
      break;
    case kLoMidFrequency:
      if ((step = stepOf(x, 12, kTopStep)) >= 0) loMidHz = kLoMidHz[step];
      break;
    case kHiMidFrequency:
      if ((step = stepOf(x, 12, kTopStep)) >= 0) hiMidHz = kHiMidHz[step];
      break;
    case kLoMidBandwidth: loMidQ = midQ(x); break;
    case kHiMidBandwidth: hiMidQ = midQ(x); break;
    case kHighPass: setFilter(true, x); break;
    case kLowPass: setFilter(false, x); break;
    default: break;
  }
  designBands();
}

// Steps 0 to 4 pick a frequency and switch the filter on, step 5 switches it off, and -1 changes
// neither. A setting of 0.5 gives int(2.5) = 2: 40 Hz for the high-pass, 14000 Hz for the
// low-pass.
void CBoostAttenEQ::setFilter(bool highPass, float x) {
  float& hz = highPass ? highPassHz : lowPassHz;
  float& on = highPass ? highPassOn : lowPassOn;
  BiquadSection& s = sections[highPass ? kHighPassSection : kLowPassSection];
  const int step = stepOf(x, 5, kOffStep);
  if (step >= 0 && step < kOffStep) {
    hz = (highPass ? kHighPassHz : kLowPassHz)[step];
    on = 1.f;
  } else if (step == kOffStep) {
    hz = 0.f;
    on = 0.f;
    // Without this the filter, once switched on again, would start from the samples it saw before
    // it was switched off.
    clearSection(s);
  }
  // Runs for an unchanged step too, so sending the setting again is what brings the filter to a
  // new sample rate.
  designSection(highPass ? kHighPassDesign : kLowPassDesign, hz, kFilterGainDb, kFilterQ, &s);
}

void CBoostAttenEQ::designBands() {
  // The largest shelf gains follow the frequency step, held to the table
  // when the setting lies beyond it.
  const int lowStep = truncToStep(12.f * settings[kLowFrequency], kTopStep);
  const int highStep = truncToStep(12.f * settings[kHighFrequency], kTopStep);
  const float lowMode = settings[kLowMode], highMode = settings[kHighMode];
  const float lowBoost = settings[kLowBoost], lowAtten = settings[kLowAtten];
  const float highBoost = settings[kHighBoost], highAtten = settings[kHighAtten];

  // A mode of exactly 0.5 keeps the band's sections as they are.
  if (lowMode < 0.5f) {
    // Below 0.5 the boost is a shelf and the cut a bell; above 0.5 the two shapes swap. A
    // frequency setting of 0.25 is step 3, 50 Hz with a 22 dB limit, so a boost setting of 0.5
    // gives 11 dB.
    designSection(kLowShelfDesign, lowHz, kLowBoostMaxDb[lowStep] * lowBoost, kLowShelfBoostQ,
                  &sections[kLowBoostSection]);
    designSection(kPeakingDesign, lowHz, kLowAttenMaxDb[lowStep] * lowAtten, kLowShelfAttenQ,
                  &sections[kLowAttenSection]);
  } else if (lowMode > 0.5f) {
    // Here the limits do not depend on the frequency: a boost setting of 0.5 gives 6.5 dB at every
    // step.
    designSection(kPeakingDesign, lowHz, kLowPeakBoostDb * lowBoost, kLowPeakBoostQ, &sections[kLowBoostSection]);
    designSection(kLowShelfDesign, lowHz, kLowPeakAttenDb * lowAtten, kLowPeakAttenQ, &sections[kLowAttenSection]);
  }

  // A wider bell gets a smaller gain range. At bandwidth 0.5 the range is 14 dB, so a gain setting
  // of 0.75 gives 14 x 0.5 = 7 dB and 0.25 gives -7 dB.
  const float loMidRange = kMidRangeBase - kMidRangeSpan * settings[kLoMidBandwidth];
  const float loMidGain = loMidRange * (2.f * settings[kLoMidGain] - 1.f);
  // The x10 setting scales the frequency by 1 at 0 and by 10 at 1: step 3 of the table, 75 Hz,
  // becomes 750 Hz. Values between are not rounded, so 0.5 scales by 5.5.
  designSection(kPeakingDesign, (1.f + kTimesTenSpan * settings[kLoMidTimesTen]) * loMidHz, loMidGain, loMidQ,
                &sections[kLoMidSection]);
  const float hiMidRange = kMidRangeBase - kMidRangeSpan * settings[kHiMidBandwidth];
  const float hiMidGain = hiMidRange * (2.f * settings[kHiMidGain] - 1.f);
  designSection(kPeakingDesign, (1.f + kTimesTenSpan * settings[kHiMidTimesTen]) * hiMidHz, hiMidGain, hiMidQ,
                &sections[kHiMidSection]);

  if (highMode < 0.5f) {
    // Unlike in the low band, boost and cut share one shape in either mode. At step 12, 16000 Hz,
    // a boost setting of 0.5 gives 21 dB as a shelf and 9 dB as a bell.
    designSection(kHighShelfDesign, highHz, kHighBoostMaxDb[highStep] * highBoost, kHighShelfBoostQ,
                  &sections[kHighBoostSection]);
    designSection(kHighShelfDesign, highHz, kHighAttenMaxDb[highStep] * highAtten, kHighShelfAttenQ,
                  &sections[kHighAttenSection]);
  } else if (highMode > 0.5f) {
    designSection(kPeakingDesign, highHz, kHighPeakBoostDb * highBoost, kHighPeakBoostQ,
                  &sections[kHighBoostSection]);
    designSection(kPeakingDesign, highHz, kHighPeakAttenDb * highAtten, kHighPeakAttenQ,
                  &sections[kHighAttenSection]);
  }
}

void CBoostAttenEQ::designSection(int type, double frequencyHz, double gainDb, double q, BiquadSection* section) {
  // Has to come before alpha, which divides by q. The mid Qs are 0 until their bandwidth settings
  // arrive, so designs made before then take this path.
  if (!(q > 0.0)) q = kMinimumQ;
  const SectionTerms terms(frequencyHz, gainDb, static_cast<double>(sampleRate));
  const double alpha = terms.sn / (2.0 * q);
  switch (type) {
    case kLowPassDesign: designLowPassSection(*section, terms, alpha); break;
    case kHighPassDesign: designHighPassSection(*section, terms, alpha); break;
    case kLowShelfDesign: designLowShelfSection(*section, terms, q); break;
    case kHighShelfDesign: designHighShelfSection(*section, terms, q); break;
    case kPeakingDesign: designPeakingSection(*section, terms, alpha); break;
    default: renormaliseSection(*section); break;
  }
}

float CBoostAttenEQ::tickSection(int channel, BiquadSection* section, float x) {
  // The :: is needed: a plain tickSection would find this member and call itself. process goes
  // through this virtual while the block forms call the free functions directly, so an override
  // changes process alone.
  return ::tickSection(channel, section, x);
}

// activeSections repeats these tests in this order: a change here belongs there too, or the block
// forms would give other samples. A boost or cut of 0 and a mid gain of 0.5 all mean 0 dB, which
// is why they skip their section. A skipped band section keeps its state and resumes from it.
void CBoostAttenEQ::process(int channel, float x, float* out) {
  const bool lowIn = settings[kLowInsert] != 0.f, highIn = settings[kHighInsert] != 0.f;
  if (highPassOn != 0.f) x = tickSection(channel, &sections[kHighPassSection], x);
  if (lowIn && settings[kLowBoost] > 0.f) x = tickSection(channel, &sections[kLowBoostSection], x);
  if (lowIn && settings[kLowAtten] > 0.f) x = tickSection(channel, &sections[kLowAttenSection], x);
  if (settings[kLoMidInsert] != 0.f && settings[kLoMidGain] != 0.5f)
    x = tickSection(channel, &sections[kLoMidSection], x);
  if (settings[kHiMidInsert] != 0.f && settings[kHiMidGain] != 0.5f)
    x = tickSection(channel, &sections[kHiMidSection], x);
  if (highIn && settings[kHighBoost] > 0.f) x = tickSection(channel, &sections[kHighBoostSection], x);
  if (highIn && settings[kHighAtten] > 0.f) x = tickSection(channel, &sections[kHighAttenSection], x);
  if (lowPassOn != 0.f) x = tickSection(channel, &sections[kLowPassSection], x);
  *out = x + kDenormalGuard;
}

namespace {

// The sections process runs, in its order, for the settings of the moment.
int activeSections(const float* settings, float highPassOn, float lowPassOn, BiquadSection* sections,
                   BiquadSection** active) {
  const bool lowIn = settings[CBoostAttenEQ::kLowInsert] != 0.f;
  const bool highIn = settings[CBoostAttenEQ::kHighInsert] != 0.f;
  // Each section is appended at most once, so room for kSectionCount pointers is enough.
  int n = 0;
  if (highPassOn != 0.f) active[n++] = &sections[CBoostAttenEQ::kHighPassSection];
  if (lowIn && settings[CBoostAttenEQ::kLowBoost] > 0.f) active[n++] = &sections[CBoostAttenEQ::kLowBoostSection];
  if (lowIn && settings[CBoostAttenEQ::kLowAtten] > 0.f) active[n++] = &sections[CBoostAttenEQ::kLowAttenSection];
  if (settings[CBoostAttenEQ::kLoMidInsert] != 0.f && settings[CBoostAttenEQ::kLoMidGain] != 0.5f)
    active[n++] = &sections[CBoostAttenEQ::kLoMidSection];
  if (settings[CBoostAttenEQ::kHiMidInsert] != 0.f && settings[CBoostAttenEQ::kHiMidGain] != 0.5f)
    active[n++] = &sections[CBoostAttenEQ::kHiMidSection];
  if (highIn && settings[CBoostAttenEQ::kHighBoost] > 0.f) active[n++] = &sections[CBoostAttenEQ::kHighBoostSection];
  if (highIn && settings[CBoostAttenEQ::kHighAtten] > 0.f) active[n++] = &sections[CBoostAttenEQ::kHighAttenSection];
  if (lowPassOn != 0.f) active[n++] = &sections[CBoostAttenEQ::kLowPassSection];
  return n;
}

}  // namespace

void CBoostAttenEQ::processBlock(int channel, float* v, int n) {
  BiquadSection* active[kSectionCount];
  const int count = activeSections(settings, highPassOn, lowPassOn, sections.get(), active);
  // One section may run over the whole block before the next, because its output depends only on
  // its input and its own past. The list is made once per call, as settings cannot change
  // meanwhile on the owner's one thread.
  for (int k = 0; k < count; ++k) ::tickSectionBlock(channel, active[k], v, n);
  // Added once after the last section, as in process, and also when no section ran.
  for (int i = 0; i < n; ++i) v[i] += kDenormalGuard;
}

void CBoostAttenEQ::processBlockStereo(float* left, float* right, int n) {
  BiquadSection* active[kSectionCount];
  const int count = activeSections(settings, highPassOn, lowPassOn, sections.get(), active);
  // One list serves both channels: they share the settings, and only the states are per channel.
  for (int k = 0; k < count; ++k) ::tickSectionBlockStereo(active[k], left, right, n);
  for (int i = 0; i < n; ++i) {
    left[i] += kDenormalGuard;
    right[i] += kDenormalGuard;
  }
}

bool CBoostAttenEQ::isFinite() const {
  // One sum replaces 64 tests: an infinity or NaN in a state carries through the additions, and
  // infinities of opposite sign give NaN. Coefficients are not looked at.
  double sum = 0.0;
  for (int k = 0; k < kSectionCount; ++k)
    for (int c = 0; c < 2; ++c) sum += sections[k].x1[c] + sections[k].x2[c] + sections[k].y1[c] + sections[k].y2[c];
  return std::isfinite(sum);
}
