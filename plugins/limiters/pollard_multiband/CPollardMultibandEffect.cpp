/*
 * Splits the signal into three bands, applies a gain and a leveler to each, sums the chosen bands
 * and runs the sum through an output leveler. A further leveler with the output leveler's settings
 * measures gain reduction on the unsplit input. processBlock cuts the block into stretches for
 * processStretch, which works stage by stage; processFrames does the same work sample by sample,
 * so a change to one belongs in the other. Both step a local copy of the meters and store it at
 * the end, and getParameter shapes those levels for the editor.
 */
#include "CPollardMultibandEffect.h"

#include <cstring>

#include <cmath>

#include "CPollardMultibandEditor.h"
#include "DspCommon.h"
#include "PollardMeters.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
// An evaluation method of 0 means float expressions are computed in float precision, so scalar and
// SSE code round alike. Elsewhere the macro stays undefined, which #if takes as 0, and the scalar
// meter loop is built.
#define TARNWELL_METER_LANES 1
#endif

namespace {

const VstInt32 kUniqueId = CCONST('P', 'm', 'b', '4');

// The order must follow the parameter enum: setParameter and applySetting work out solo, band and
// setting slots by subtracting one index from another.
constexpr ParameterRow kParameters[CPollardMultibandEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Power", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Input Thres", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Out Ceiling", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Recovery", kUnitStep, 1.f, 5.f, 1.f, kTaperInteger},
    {"Mode", kUnitStep, 1.f, 5.f, 1.f, kTaperInteger},
    {"Low-X-Over", kUnitHertz, 60.f, 800.f, 220.f, kTaperLogarithmic},
    {"High-X-Over", kUnitHertz, 1200.f, 16000.f, 4400.f, kTaperLogarithmic},
    {"Low HiQ", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"High HiQ", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Low Gain", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"Mid Gain", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"High Gain", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"Solo Low", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Solo Mid", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Solo High", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Meter Mode", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// Leveler setting types.
enum { kLevelerInputGain = 0, kLevelerCeiling = 1, kLevelerRelease = 2, kLevelerOutputGain = 5 };

const CLevelingMaximizer::Form kForm = CLevelingMaximizer::Form::Multiband;

// 10^(-3/20): the band meters' top.
const double kBandMeterTop = 0.70794578438413791;  // exp(-0.34538776394910686)

// The negated test also catches NaN, for which each comparison is false: NaN and -0.5 give 0,
// while 1.5 gives 1.
float clampedHostValue(float v) {
  if (!(v >= 0.f)) return 0.f;
  return v > 1.f ? 1.f : v;
}

}  // namespace

CPollardMultibandEffect::CPollardMultibandEffect(audioMasterCallback audioMaster)
    : CPollardEffect(audioMaster, kNumParams, kUniqueId, "Pollard Multiband", 2, 1.5),
      crossoverLeft(internalRate, CXOverEQ::Build::Crossover),
      crossoverRight(internalRate, CXOverEQ::Build::Crossover),
      floorPeak(pollardFallFloor(meterFallPeak)),
      floorOver(pollardFallFloor(meterFallOver)),
      floorReduction(pollardFallFloor(meterFallReduction)) {
  // The levelers have to exist before the parameters are defined, because applySetting
  // dereferences them unchecked.
  buildLevelers(internalRate);
  defineParametersAndComplete(kParameters, kNumParams);
}

CPollardMultibandEffect::~CPollardMultibandEffect() = default;

AEffEditor* CPollardMultibandEffect::createEditor() { return new CPollardMultibandEditor(this); }

void CPollardMultibandEffect::buildLevelers(int rate) {
  // The band levelers do not clip and start from a 0 dB ceiling until their
  // band gain sets one; the output and meter levelers clip.
  for (int b = 0; b < kBandCount; ++b) {
    buildLeveler(levelers[b], (float)rate, kForm, 0.f);
    levelers[b]->setParam(kLevelerCeiling, 0.f);
  }
  buildLeveler(levelers[kOutputLeveler], (float)rate, kForm, 1.f);
  // Built like the output leveler and given the same settings in applySetting, but fed the unsplit
  // input.
  buildLeveler(levelers[kMeterLeveler], (float)rate, kForm, 1.f);
}

void CPollardMultibandEffect::clearMeters() {
  for (RelaxedFloat& m : meters) m = 0.f;
}

// Settings, band gains, solos and meter levels are left as they are.
void CPollardMultibandEffect::resetDsp() {
  for (auto& l : levelers) l->reset();
  crossoverLeft.reset();
  crossoverRight.reset();
}

void CPollardMultibandEffect::setDspSampleRate(int rate, bool rebuild) {
  if (rebuild)
    buildLevelers(rate);
  else
    for (auto& l : levelers) l->setSampleRate((float)rate);
  // The rate goes in before the two frequencies are applied again below; in the other order the
  // filters would be designed for the old rate.
  crossoverLeft.setSampleRate(rate);
  crossoverRight.setSampleRate(rate);
  // Both crossovers are designed anew for the rate.
  applySetting(kLowXOver);
  applySetting(kHighXOver);
}

void CPollardMultibandEffect::setParameter(VstInt32 index, float value) {
  // Solos are kept here as clamped host values, and the audio code tests them against 0, so even
  // 0.2 solos a band.
  if (index >= kSoloLow && index <= kSoloHigh) solos[index - kSoloLow] = clampedHostValue(value);
  CPollardEffect::setParameter(index, value);
}

void CPollardMultibandEffect::applySetting(VstInt32 index) {
  const float x = toNormalized(index);
  switch (index) {
    case kInputThres:
    case kOutCeiling:
    case kRecovery:
    case kMode: {
      // Indexed by the distance from kInputThres, so the entries follow the parameter order. Mode,
      // at distance 3, drives the leveler's ceiling setting, while Out Ceiling drives its output
      // gain.
      static const int kType[] = {kLevelerInputGain, kLevelerOutputGain, kLevelerRelease, kLevelerCeiling};
      levelers[kOutputLeveler]->setParam(kType[index - kInputThres], x);
      // The meter leveler must follow each change too, or the reduction meter would no longer
      // match the output leveler's settings.
      levelers[kMeterLeveler]->setParam(kType[index - kInputThres], x);
      break;
    }
    case kLowXOver:
    case kHighXOver:
    case kLowHiQ:
    case kHighHiQ: {
      // Both frequencies come first, then both bandwidths, as the parameters do: Low HiQ is at
      // distance 2 and sets the low bandwidth.
      static const int kType[] = {CXOverEQ::kLowFrequency, CXOverEQ::kHighFrequency, CXOverEQ::kLowBandwidth,
                                  CXOverEQ::kHighBandwidth};
      crossoverLeft.setParam(kType[index - kLowXOver], x);
      crossoverRight.setParam(kType[index - kLowXOver], x);
      break;
    }
    case kLowGain:
    case kMidGain:
    case kHighGain: {
      const int band = index - kLowGain;
      // The normalised value spans -12 to 12 dB: 0.75 gives 6 dB, a factor of about 2.
      gains[band] = (float)dbToFactorPow(24.0 * x - 12.0);
      // The same knob also sets the ceiling of the band's leveler, so the level going in and the
      // limit move together.
      levelers[band]->setParam(kLevelerCeiling, x);
      break;
    }
    // Power, Meter Mode and the solos need no work here, since the processing code reads them
    // itself.
    default: break;
  }
}

float CPollardMultibandEffect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  switch (index) {
    case kMeterReduction: return pollardReductionShape(meters[kReduction]);
    case kMeterLow:
    case kMeterMid:
    case kMeterHigh: {
      // Relies on the low, mid and high entries having the same order in the meter indexes and in
      // the stored levels.
      const float level = meters[kBandLow + (index - kMeterLow)];
      // In this mode the stored value is a band level, scaled so that 1 reads about 0.708.
      if (toNormalized(kMeterMode) < 0.5f) return (float)(level * kBandMeterTop);
      // Here the stored value is a gain reduction and the reading is turned round: no reduction
      // reads the full 0.708, and a reduction of 1 reads 0.
      return (float)(kBandMeterTop * (1.f - std::pow(level, 1.2f)));
    }
    case kMeterOverLeft: return meters[kOverLeft];
    case kMeterOverRight: return meters[kOverRight];
    case kMeterPeakLeft: return pollardPeakShape(meters[kPeakLeft]);
    case kMeterPeakRight: return pollardPeakShape(meters[kPeakRight]);
    default: return 0.f;
  }
}

void CPollardMultibandEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                           VstInt32 outputCount) {
  const bool stereoIn = inputCount == 2;
  const bool stereoOut = outputCount == 2;
  // Takes the right channel when the host gives one output, so processStretch can write two
  // channels without a test.
  float spare[kStretch];
  for (VstInt32 first = 0; first < frames; first += kStretch) {
    const int n = frames - first < kStretch ? static_cast<int>(frames - first) : kStretch;
    // With one input the right pointer is null, and processStretch must not read it unless
    // stereoIn is set.
    processStretch(inputs[0] + first, stereoIn ? inputs[1] + first : nullptr, outputs[0] + first,
                   stereoOut ? outputs[1] + first : spare, n, stereoIn);
  }
}

namespace {

// pollardMeterStep and pollardOverStep, choosing without a branch.
inline void meterStep(float& level, float value, double fall) {
  const float fallen = pollardFallen(level, fall);
  // A NaN value fails the comparison, so the meter goes on falling instead of holding NaN.
  level = value > level ? value : fallen;
}

inline void overStep(float& level, float value, double fall) {
  const float fallen = pollardFallen(level, fall);
  // A value of 1 or more replaces the level even if it is lower: 1.1 after a held 1.5 gives 1.1.
  // Anything below 1 lets the level fall.
  level = value >= 1.0f ? value : fallen;
}

#if TARNWELL_METER_LANES
// Each mask lane must be all ones or all zeros, as the SSE comparisons produce; a mixed lane would
// blend the bits of both values.
inline __m128 choose(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

// pollardFallen of four levels, each with its fall and its floor: the
// comparison with the floor stands in for the one of the fallen value with
// FLT_MIN, off the chain from one level to the next.
struct MeterFalls {
  // low holds the factors of lanes 0 and 1, high those of lanes 2 and 3.
  __m128d low, high;
  __m128 floor;
  __m128 fallen(__m128 level) const {
    // The product is taken in double and rounded to float once, like the scalar (float)(level *
    // fall).
    const __m128 a = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(level), low));
    const __m128 b = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(level, level)), high));
    // A lane below its floor is masked to exactly 0.
    return _mm_and_ps(_mm_cmpge_ps(level, floor), _mm_movelh_ps(a, b));
  }
};
#endif

}  // namespace

// Stage after stage over the stretch, each stage as the sample loop steps
// it; every leveller and meter is a recursion of its own.
void CPollardMultibandEffect::processStretch(const float* inLeft, const float* inRight, float* outLeft,
                                             float* outRight, int n, bool stereoIn) {
  // The local buffers hold kStretch frames, so a longer count would overrun them. A rejected call
  // leaves outputs and meters untouched.
  if (n <= 0 || n > kStretch) return;
  // "Power", "Meter Mode" and the solo set are read once per stretch.
  const bool bypass = bypassed();
  const bool bandLevels = toNormalized(kMeterMode) < 0.5f;
  // Without a solo all three bands are heard; with low and high soloed, only mid drops out.
  const bool anySolo = solos[kLow] != 0.f || solos[kMid] != 0.f || solos[kHigh] != 0.f;
  const bool use[kBandCount] = {!anySolo || solos[kLow] != 0.f, !anySolo || solos[kMid] != 0.f,
                                !anySolo || solos[kHigh] != 0.f};
  float m[kMeterCount];
  for (int i = 0; i < kMeterCount; ++i) m[i] = meters[i];
  // The unsplit input is kept because the meter leveler needs it after the bands have been changed
  // in place.
  float in[2][kStretch];
  float band[2][kBandCount][kStretch];
  for (int i = 0; i < n; ++i) {
    const float l = pollardInput(inLeft[i]);
    in[0][i] = l;
    in[1][i] = stereoIn ? pollardInput(inRight[i]) : l;
    // The mid buffers carry the input into the crossover call and hold the mid band after it.
    band[0][kMid][i] = in[0][i];
    band[1][kMid][i] = in[1][i];
  }
  // The split runs before the bypass test, so the filters keep their state up to date in bypass as
  // well.
  CXOverEQ::processBlockPair(crossoverLeft, crossoverRight, band[0][kMid], band[1][kMid], band[0][kLow],
                             band[1][kLow], band[0][kHigh], band[1][kHigh], n);
  float sum[2][kStretch];
  if (!bypass) {
    float value[kBandCount][kStretch];
    for (int b = 0; b < kBandCount; ++b) {
      const float g = gains[b];
      for (int i = 0; i < n; ++i) {
        band[0][b][i] *= g;
        band[1][b][i] *= g;
      }
      // Works in place: the band buffers then hold the levelled signal and value the gain, which
      // the next line turns into a reduction, 0.7 becoming 0.3.
      levelers[b]->processBlock(band[0][b], band[1][b], value[b], n);
      for (int i = 0; i < n; ++i) value[b][i] = 1.f - value[b][i];
    }
    float reduction[kStretch];
    levelers[kMeterLeveler]->processGainBlock(in[0], in[1], reduction, n);
    // In level mode the reductions are overwritten with the louder channel of each levelled band:
    // -0.6 and 0.4 give 0.6. Bands left out by a solo are metered too.
    if (bandLevels)
      for (int b = 0; b < kBandCount; ++b)
        for (int i = 0; i < n; ++i) value[b][i] = std::fmax(std::fabs(band[0][b][i]), std::fabs(band[1][b][i]));
    // High first, then mid, then low.
    int order[kBandCount];
    // Float sums depend on their order, so the list keeps the one processFrames uses and the
    // results stay bit for bit comparable.
    int used = 0;
    for (int b = kHigh; b >= kLow; --b)
      if (use[b]) order[used++] = b;
    for (int c = 0; c < 2; ++c) {
      float* out = sum[c];
      // The solos are read again after anySolo, so one switched off in between can leave no band
      // chosen. The sum is then silence instead of unset memory.
      if (used == 0) {
        for (int i = 0; i < n; ++i) out[i] = 0.f;
        continue;
      }
      // The first band is copied, not added to 0, because adding would turn -0 into +0.
      std::memcpy(out, band[c][order[0]], n * sizeof(float));
      for (int j = 1; j < used; ++j) {
        const float* add = band[c][order[j]];
        for (int i = 0; i < n; ++i) out[i] = out[i] + add[i];
      }
    }
    float unused[kStretch];
    // The gain written to unused is dropped; the reduction meter takes its value from the meter
    // leveler.
    levelers[kOutputLeveler]->processBlock(sum[0], sum[1], unused, n);
#if TARNWELL_METER_LANES
    // Band and reduction meters in one group of lanes; the peaks and overs
    // in another, each lane stepped as the sample loop steps its meter.
    const MeterFalls bandFalls = {_mm_set1_pd(meterFallReduction), _mm_set1_pd(meterFallReduction),
                                  _mm_set1_ps(floorReduction)};
    // Lanes 0 and 1 are the left and right peaks, lanes 2 and 3 the left and right overs.
    const MeterFalls outFalls = {_mm_set1_pd(meterFallPeak), _mm_set1_pd(meterFallOver),
                                 _mm_setr_ps(floorPeak, floorPeak, floorOver, floorOver)};
    // Masks off the sign bit, which gives the absolute value of each lane.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 overLanes = _mm_castsi128_ps(_mm_setr_epi32(0, 0, -1, -1));
    const __m128 one = _mm_set1_ps(1.0f), tiny = _mm_set1_ps(1e-24f);
    // Hides the bool of the same name from here on; the meter mode has already been settled in
    // value.
    __m128 bandLevels = _mm_setr_ps(m[kBandLow], m[kBandMid], m[kBandHigh], m[kReduction]);
    __m128 outLevels = _mm_setr_ps(m[kPeakLeft], m[kPeakRight], m[kOverLeft], m[kOverRight]);
    for (int i = 0; i < n; ++i) {
      const __m128 bandValues =
          _mm_and_ps(magnitude, _mm_setr_ps(value[kLow][i], value[kMid][i], value[kHigh][i], 1.f - reduction[i]));
      const __m128 outPair = _mm_unpacklo_ps(_mm_load_ss(&sum[0][i]), _mm_load_ss(&sum[1][i]));
      // Repeats the left and right pair, so the peak and over lanes see the same two samples.
      const __m128 outValues = _mm_and_ps(magnitude, _mm_movelh_ps(outPair, outPair));
      bandLevels =
          choose(_mm_cmpgt_ps(bandValues, bandLevels), bandValues, bandFalls.fallen(bandLevels));
      // Peak lanes rise when the value exceeds the level, over lanes when it reaches 1: a value of
      // 0.9 over a level of 0.5 lifts a peak but not an over.
      const __m128 rise =
          choose(overLanes, _mm_cmpge_ps(outValues, one), _mm_cmpgt_ps(outValues, outLevels));
      // The tiny offset is added after the choice, as in the scalar loop, and keeps idle peaks and
      // overs at normal float values. The band and reduction lanes get none.
      outLevels = _mm_add_ps(choose(rise, outValues, outFalls.fallen(outLevels)), tiny);
    }
    float levels[8];
    _mm_storeu_ps(levels, bandLevels);
    _mm_storeu_ps(levels + 4, outLevels);
    m[kBandLow] = levels[0];
    m[kBandMid] = levels[1];
    m[kBandHigh] = levels[2];
    m[kReduction] = levels[3];
    m[kPeakLeft] = levels[4];
    m[kPeakRight] = levels[5];
    m[kOverLeft] = levels[6];
    m[kOverRight] = levels[7];
#else
    // The scalar form of the same meters. Its comparisons, falls and offsets must match the lanes
    // above, or the builds would show different readings.
    float bandMeter[kBandCount] = {m[kBandLow], m[kBandMid], m[kBandHigh]};
    float reductionMeter = m[kReduction], peakL = m[kPeakLeft], peakR = m[kPeakRight], overL = m[kOverLeft],
          overR = m[kOverRight];
    for (int i = 0; i < n; ++i) {
      const float outL = sum[0][i], outR = sum[1][i];
      for (int b = 0; b < kBandCount; ++b) meterStep(bandMeter[b], std::fabs(value[b][i]), meterFallReduction);
      meterStep(reductionMeter, std::fabs(1.f - reduction[i]), meterFallReduction);
      meterStep(peakL, std::fabs(outL), meterFallPeak);
      meterStep(peakR, std::fabs(outR), meterFallPeak);
      overStep(overL, std::fabs(outL), meterFallOver);
      overStep(overR, std::fabs(outR), meterFallOver);
      peakL += 1e-24f;
      peakR += 1e-24f;
      overL += 1e-24f;
      overR += 1e-24f;
    }
    for (int b = 0; b < kBandCount; ++b) m[kBandLow + b] = bandMeter[b];
    m[kReduction] = reductionMeter;
    m[kPeakLeft] = peakL;
    m[kPeakRight] = peakR;
    m[kOverLeft] = overL;
    m[kOverRight] = overR;
#endif
  } else {
    for (int i = 0; i < n; ++i) {
      float bl[kBandCount], br[kBandCount];
      // Bypass leaves out band gains and solos, yet each band passes its leveler's delayOnly and
      // the sum passes the output leveler's, so the signal takes the same chain of stages as when
      // active.
      for (int b = 0; b < kBandCount; ++b)
        levelers[b]->delayOnly(band[0][b][i], band[1][b][i], &bl[b], &br[b]);
      const float sl = (bl[kHigh] + bl[kMid]) + bl[kLow];
      const float sr = (br[kHigh] + br[kMid]) + br[kLow];
      float outL, outR;
      levelers[kOutputLeveler]->delayOnly(sl, sr, &outL, &outR);
      sum[0][i] = outL;
      // With one input the right output repeats the left.
      sum[1][i] = stereoIn ? outR : outL;
      // The overs are cleared and the peaks fall; the band and reduction meters keep their last
      // levels.
      m[kOverLeft] = m[kOverRight] = 0.f;
      m[kPeakLeft] = (float)(m[kPeakLeft] * meterFallPeak) + 1e-24f;
      m[kPeakRight] = (float)(m[kPeakRight] * meterFallPeak) + 1e-24f;
    }
  }
  // The outputs are written after the whole stretch of input has been read, so input and output
  // buffers may be the same.
  std::memcpy(outLeft, sum[0], n * sizeof(float));
  std::memcpy(outRight, sum[1], n * sizeof(float));
  for (int i = 0; i < kMeterCount; ++i) meters[i] = m[i];
}

// Takes each frame through the whole chain before the next, with the same stages and summing order
// as processStretch.
void CPollardMultibandEffect::processFrames(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                            VstInt32 outputCount) {
  // "Power", "Meter Mode" and the solo set are read once per block.
  const bool bypass = bypassed();
  const bool bandLevels = toNormalized(kMeterMode) < 0.5f;
  const bool anySolo = solos[kLow] != 0.f || solos[kMid] != 0.f || solos[kHigh] != 0.f;
  const bool use[kBandCount] = {!anySolo || solos[kLow] != 0.f, !anySolo || solos[kMid] != 0.f,
                                !anySolo || solos[kHigh] != 0.f};
  // The gains are read once for the call, so a knob moved meanwhile takes effect with the next
  // one.
  const float gain[kBandCount] = {gains[kLow], gains[kMid], gains[kHigh]};
  const bool stereoIn = inputCount == 2;
  const bool stereoOut = outputCount == 2;
  float m[kMeterCount];
  for (int i = 0; i < kMeterCount; ++i) m[i] = meters[i];
  for (VstInt32 i = 0; i < frames; ++i) {
    const float l = pollardInput(inputs[0][i]);
    const float r = stereoIn ? pollardInput(inputs[1][i]) : l;
    float bandL[kBandCount], bandR[kBandCount];
    crossoverLeft.process(l, &bandL[kLow], &bandL[kMid], &bandL[kHigh]);
    crossoverRight.process(r, &bandR[kLow], &bandR[kMid], &bandR[kHigh]);
    float sumL, sumR, outL, outR;
    if (!bypass) {
      float value[kBandCount];
      for (int b = 0; b < kBandCount; ++b) {
        bandL[b] *= gain[b];
        bandR[b] *= gain[b];
        const float g = levelers[b]->process(bandL[b], bandR[b], &bandL[b], &bandR[b]);
        value[b] = 1.f - g;
      }
      // Measured on the unsplit l and r, since the band samples have been changed by now.
      const float reduction = 1.f - levelers[kMeterLeveler]->processGain(l, r);
      if (bandLevels)
        for (int b = 0; b < kBandCount; ++b) value[b] = std::fmax(std::fabs(bandL[b]), std::fabs(bandR[b]));
      // High first, then mid, then low.
      sumL = 0.f;
      sumR = 0.f;
      // Lets the first chosen band replace the zero instead of being added to it, which keeps a -0
      // sample as it is, like the copy in processStretch.
      bool first = true;
      for (int b = kHigh; b >= kLow; --b) {
        if (!use[b]) continue;
        sumL = first ? bandL[b] : sumL + bandL[b];
        sumR = first ? bandR[b] : sumR + bandR[b];
        first = false;
      }
      levelers[kOutputLeveler]->process(sumL, sumR, &outL, &outR);
      outputs[0][i] = outL;
      if (stereoOut) outputs[1][i] = outR;
      // Band meters fall at the reduction rate in both meter modes.
      for (int b = 0; b < kBandCount; ++b) pollardMeterStep(m[kBandLow + b], std::fabs(value[b]), meterFallReduction);
      pollardMeterStep(m[kReduction], std::fabs(reduction), meterFallReduction);
      pollardMeterStep(m[kPeakLeft], std::fabs(outL), meterFallPeak);
      pollardMeterStep(m[kPeakRight], std::fabs(outR), meterFallPeak);
      pollardOverStep(m[kOverLeft], std::fabs(outL), meterFallOver);
      pollardOverStep(m[kOverRight], std::fabs(outR), meterFallOver);
      // Covers the peaks and overs, which must stay neighbours in the meter enum.
      for (int k = kPeakLeft; k <= kOverRight; ++k) m[k] += 1e-24f;
    } else {
      for (int b = 0; b < kBandCount; ++b) levelers[b]->delayOnly(bandL[b], bandR[b], &bandL[b], &bandR[b]);
      // Adds all three bands whatever the solos say, in the order of the active path.
      sumL = (bandL[kHigh] + bandL[kMid]) + bandL[kLow];
      sumR = (bandR[kHigh] + bandR[kMid]) + bandR[kLow];
      levelers[kOutputLeveler]->delayOnly(sumL, sumR, &outL, &outR);
      outputs[0][i] = outL;
      if (stereoOut) outputs[1][i] = stereoIn ? outR : outL;
      m[kOverLeft] = m[kOverRight] = 0.f;
      m[kPeakLeft] = (float)(m[kPeakLeft] * meterFallPeak) + 1e-24f;
      m[kPeakRight] = (float)(m[kPeakRight] * meterFallPeak) + 1e-24f;
    }
  }
  // Stores the levels once after the loop, so getParameter sees the meters move per call and not
  // per sample.
  for (int i = 0; i < kMeterCount; ++i) meters[i] = m[i];
}
