/*
 * Runs stereo audio through a chain of equalisers, saturation, tape colour, shelving filters and a
 * soft clipper, then through the Boost stage and ceiling or a plain delay and gain. Host calls do
 * not touch the stages while audio runs: they leave values, change marks, a new rate or a clear
 * request in atomics. The audio call collects these in applyPending before it processes, so the
 * stages change between blocks only. A block is worked off in chunks that share one snapshot of
 * switches and meter peaks, and the results go back to the meters that the editor polls.
 */
#include "CBrelk_Ferrin_Effect.h"

#include <algorithm>
#include <cmath>

#include "CBrelk_Ferrin_Editor.h"

using namespace ferrin;

namespace {

constexpr float kConstructionRate = 44100.f;
// The initial delay a rate change or resume reports: 64 samples at
// 44100 Hz, scaled with the rate.
constexpr double kLatencySeconds = 0.00145124714;
// The gain-reduction follower's attack and release, in ms.
constexpr double kFollowerAttackMs = 0.01;
constexpr double kFollowerReleaseMs = 900.0;
// Both biases are far below hearing but well above the denormal range: in silence the follower's
// envelope settles near 1e-29 instead of decaying to denormals, and the shown reduction stays
// above zero.
constexpr float kFollowerBias = 1e-29f;
constexpr float kReductionBias = 1e-24f;
// The tape colour before the parameters set it.
constexpr float kColourThresholdDb = -25.f;
constexpr float kColourRatio = 0.3f;
constexpr float kColourAttackMs = 0.1f;
constexpr float kColourReleaseMs = 100.f;
constexpr float kColourBandLow = 30.f, kColourBandHigh = 18000.f;
// The Boost stage's look-ahead and release-2 speed.
constexpr double kBoostLookAhead = 0.24444445;
constexpr double kBoostRelease = 0.28;

// 1000^(-1/(ms * rate / 1000)): a thousandth of a step left after ms.
float timeCoefficient(double ms, double rate) {
  // At 44100 Hz, 900 ms are 39690 samples and give about 0.999826 per sample. The attack of 0.01
  // ms is less than half a sample and gives about 1.6e-7, so the follower's gain drops practically
  // at once.
  return static_cast<float>(std::pow(1000.0, -1.0 / (rate * ms * 0.001)));
}

// A sample that is not finite enters as silence; an absurd one is held.
float clean(float x) {
  // This test has to come before the clamp, which lets a NaN through because comparisons with NaN
  // are false. A NaN inside a recursive filter would stay in its state. Infinity also becomes 0,
  // not the limit.
  if (!std::isfinite(x)) return 0.f;
  return std::clamp(x, -CBrelk_Ferrin_Effect::kInputLimit, CBrelk_Ferrin_Effect::kInputLimit);
}

// The model a three-way normalised value selects: 0, 1 strictly between,
// 2 at the top.
int modelOf(float n) { return n <= 0.f ? 0 : (n < 1.f ? 1 : 2); }

}  // namespace

const TemplateProduct CBrelk_Ferrin_Effect::kProduct = {"FERRIN",          kUniqueId,     kVendorVersion,
                                                        kNumParams,        kFirstMeterId, &CBrelk_Ferrin_Effect::createEditor};

AEffEditor* CBrelk_Ferrin_Effect::createEditor(CTemplateEffect* effect) { return new CBrelk_Ferrin_Editor(effect); }

// The 0.5 rounds to the nearest sample: 44100 Hz gives 64, 48000 Hz gives 69.66 and so 70.
VstInt32 CBrelk_Ferrin_Effect::latencyFor(float rate) {
  return static_cast<VstInt32>(rate * kLatencySeconds + 0.5);
}

CBrelk_Ferrin_Effect::CBrelk_Ferrin_Effect(audioMasterCallback audioMaster)
    : CTemplateEffect(audioMaster, kProduct), ceiling(getWorkingSampleRate()), dspRate(getWorkingSampleRate()) {
  // settings is the copy the audio thread reads, so it is filled before anything below can ask for
  // a value.
  for (VstInt32 i = 0; i < kNumParams; ++i) settings[i].store(getParameter(i), std::memory_order_relaxed);
  // The work buffers get their full size once, so processing needs no allocation; runChunk must
  // therefore not be given more than kChunkFrames samples.
  for (std::vector<float>& w : work) w.assign(kChunkFrames, 0.f);
  for (TapeBiquad& h : heads) clearTapeBiquad(h);

  followAttack = timeCoefficient(kFollowerAttackMs, dspRate);
  followRelease = timeCoefficient(kFollowerReleaseMs, dspRate);
  readyToProcess = false;

  tapeColor.setThreshold(std::pow(10.f, kColourThresholdDb / 20.f));
  tapeColor.setRatio(kColourRatio);
  tapeColor.setAttack(kColourAttackMs, dspRate);
  tapeColor.setRelease(kColourReleaseMs, dspRate);
  tapeColor.setBand(kColourBandLow, kColourBandHigh, dspRate);

  boost.setParam(0, 0.0);
  boost.setParam(1, kBoostLookAhead);
  boost.setParam(2, kBoostRelease);
  setInitialDelay(latencyFor(dspRate));

  setupParameters(kParameters);
  // Nothing runs yet: the defaults reach the stages here.
  applyPending();
  readyToProcess = true;
}

CBrelk_Ferrin_Effect::~CBrelk_Ferrin_Effect() = default;

// --- host side ------------------------------------------------------------------

void CBrelk_Ferrin_Effect::setParameter(VstInt32 index, float value) {
  // The base stores the value first, and toNormalized then reads back what it kept. The setting is
  // written before its mark, and the release here pairs with the acquire in applyPending, so a
  // reader that sees the mark also sees the value. There is one bit per parameter in a 32-bit
  // mask; several changes before a block collapse into one, with the latest value.
  if (!isParameter(index)) return;
  CTemplateEffect::setParameter(index, value);
  settings[index].store(static_cast<float>(toNormalized(index)), std::memory_order_relaxed);
  changed.fetch_or(1u << index, std::memory_order_release);
}

void CBrelk_Ferrin_Effect::setSampleRate(float rate) {
  // While the flag is down, processReplacing passes audio through. The stages are not retuned
  // here: the rate is left in pendingRate, where 0 means none is waiting, and the next block picks
  // it up.
  readyToProcess = false;
  CTemplateEffect::setSampleRate(rate);
  pendingRate.store(getWorkingSampleRate(), std::memory_order_release);
  setInitialDelay(latencyFor(getWorkingSampleRate()));
  readyToProcess = true;
}

void CBrelk_Ferrin_Effect::suspend() {
  readyToProcess = false;
  CTemplateEffect::suspend();
  // The stage states belong to the audio thread, so they are not cleared here but by the next
  // block that is processed.
  clearPending.store(true, std::memory_order_release);
  readyToProcess = true;
  // With Boost on the needle goes to its rest position, reduction 0; with Boost off it goes to the
  // bottom, the same 1 that runChunk reports without Boost.
  reductionLevel.store(value(kBoost) > 0.5f ? 0.f : 1.f, std::memory_order_relaxed);
}

void CBrelk_Ferrin_Effect::resume() {
  readyToProcess = false;
  setInitialDelay(latencyFor(getWorkingSampleRate()));
  CTemplateEffect::resume();
  clearPending.store(true, std::memory_order_release);
  readyToProcess = true;
  reductionLevel.store(value(kBoost) > 0.5f ? 0.f : 1.f, std::memory_order_relaxed);
}

// An id other than kReductionMeterId gives 0.
float CBrelk_Ferrin_Effect::getExtraMeterValue(VstInt32 id) {
  return id == kReductionMeterId ? reductionLevel.load(std::memory_order_relaxed) : 0.f;
}

// --- what the audio thread applies --------------------------------------------------

void CBrelk_Ferrin_Effect::applyPending() {
  // Each exchange takes a request and empties its slot in one step, so a request that arrives
  // meanwhile waits for the next block instead of being lost. The rate goes first because applying
  // the reel speed designs filters from dspRate.
  const float rate = pendingRate.exchange(0.f, std::memory_order_acquire);
  if (rate > 0.f) retune(rate);
  if (clearPending.exchange(false, std::memory_order_acquire)) clearStages();
  const uint32_t marks = changed.exchange(0, std::memory_order_acquire);
  for (VstInt32 i = 0; i < kNumParams; ++i)
    if (marks & (1u << i)) applyParameter(i, value(i));
}

void CBrelk_Ferrin_Effect::applyParameter(VstInt32 index, float n) {
  switch (index) {
    case kGain:
      // Gain moves the Boost parameter from 0.5 to 0.66 and lowers the follower's threshold by up
      // to 32 dB: 1 at n = 0, 0.158 at 0.5 and 0.025 at 1.
      boost.setParam(0, 0.5 + 0.16 * n);
      followT = static_cast<float>(std::pow(10.0, -32.0 * n / 20.0));
      followS = followT;
      break;
    // Linear in decibels: -32 at 0, -16 at 0.5 and 0 at 1. processReplacing uses the same law for
    // ceilingGain, so the two must change together.
    case kCeiling: ceiling.setCeiling(32.f * n - 32.f); break;
    case kLows: eq[kLowsEQ].setParam(4, n); break;
    case kHighs: eq[kHighsEQ].setParam(5, n); break;
    case kReelSpeed:
      // Truncates to a row of the voicing table: 0.5 gives 2.5 and so row 2, and row 5 is reached
      // at 1. The clamp keeps the index inside the table.
      speedIndex = std::clamp(static_cast<int>(5.f * n), 0, 5);
      applyVoicing(speedIndex);
      break;
    case kSaturation:
      // The small offset keeps the tube parameter above zero when n is 0.
      tubeLeft.setParam(0, 0.7f * n + 1e-8f);
      tubeRight.setParam(0, 0.7f * n + 1e-8f);
      break;
    case kTapeColor: {
      // At n = 1 the threshold is -33.75 dB, about 0.0205, and the make-up is 0.5625 times the
      // factor of the model in use. When the model changes, applyTapeColorModel repeats the
      // make-up sum with the new factor.
      tapeColor.setThreshold(static_cast<float>(std::pow(10.0, -45.0 * 0.75 * n / 20.0)));
      const float t = 0.75f * n;
      tapeColor.setMakeup(t * t * makeupFactor);
      break;
    }
    case kLowsModel: eq[kLowsEQ].setParam(6, n); break;
    case kHighsModel: eq[kHighsEQ].setParam(6, n); break;
    case kSaturationModel:
      tubeLeft.setParam(1, kSaturationBias[modelOf(n)]);
      tubeRight.setParam(1, kSaturationBias[modelOf(n)]);
      break;
    case kTapeColorModel: applyTapeColorModel(n); break;
    default: break;  // read per block, or not used
  }
}

// The index must be 0 to 5. A row without head designs leaves the shelf coefficients as they were;
// the equalisers C and D are set for every row.
void CBrelk_Ferrin_Effect::applyVoicing(int index) {
  const ReelVoicing& v = kReelVoicings[index];
  if (v.designsHeads) {
    for (Head h : {kHighShelfLeft, kHighShelfRight})
      designCookbookBiquad(heads[h], kTapeHighShelf, v.highShelf.frequency, dspRate, v.highShelf.q,
                           v.highShelf.gainDb, false);
    for (Head h : {kLowShelfLeft, kLowShelfRight})
      designCookbookBiquad(heads[h], kTapeLowShelf, v.lowShelf.frequency, dspRate, v.lowShelf.q, v.lowShelf.gainDb,
                           false);
  }
  eq[kVoicingC].setParam(6, v.c6);
  eq[kVoicingD].setParam(6, v.d6);
  eq[kVoicingC].setParam(4, v.c4);
  eq[kVoicingD].setParam(5, v.d5);
}

void CBrelk_Ferrin_Effect::applyTapeColorModel(float n) {
  const TapeColorModel& m = kTapeColorModels[modelOf(n)];
  // The factor is kept because a later change of kTapeColor needs it, and the make-up is computed
  // again at once from the present tape colour value.
  makeupFactor = m.makeupFactor;
  tapeColor.setBand(m.bandLow, m.bandHigh, dspRate);
  const float t = 0.75f * value(kTapeColor);
  tapeColor.setMakeup(t * t * makeupFactor);
  tapeColor.setRatio(m.ratio);
  tapeColor.setAttack(m.attackMs, dspRate);
  tapeColor.setRelease(m.releaseMs, dspRate);
}

void CBrelk_Ferrin_Effect::retune(float rate) {
  // The follower and the tape colour's band and times keep the rate they
  // were set for; the equalisers A and B keep their frequencies until their
  // models are set again.
  dspRate = rate;
  for (CCorbelEQ& e : eq) e.setSampleRate(rate);
  tapeColor.reset();
  boost.setSampleRate(rate);
  tubeLeft.setSampleRate(rate);
  tubeRight.setSampleRate(rate);
  // The shelves were designed for the old rate, so the voicing in use is applied again, after
  // dspRate has changed.
  applyVoicing(speedIndex);
}

void CBrelk_Ferrin_Effect::clearStages() {
  for (int k : {kVoicingC, kVoicingD, kLowsEQ, kHighsEQ}) eq[k].reset();
  tubeLeft.reset();
  tubeRight.reset();
  softClip.reset();
  tapeColor.reset();
  for (TapeBiquad& h : heads) clearTapeBiquad(h);
  boost.reset();
  // Envelope 0 and gain 1 mean no reduction, so the needle's follower starts afresh along with the
  // stages.
  followEnvelope = 0.f;
  followGain = 1.f;
}

// --- audio ---------------------------------------------------------------------------

void CBrelk_Ferrin_Effect::passThrough(float** inputs, float** outputs, VstInt32 frames) {
  for (int c = 0; c < 2; ++c)
    for (VstInt32 i = 0; i < frames; ++i) {
      const float x = inputs[c][i];
      outputs[c][i] = std::isfinite(x) ? x : 0.f;
    }
}

// What one call to processReplacing holds fixed or carries along. The switches and the ceiling
// gain are read once, so a change from the host cannot split a block between two settings; the
// peaks and the reduction pass from chunk to chunk.
struct CBrelk_Ferrin_Effect::Block {
  bool lows, highs, saturation, tapeColour, heads, boost;
  float ceilingGain;
  float inPeak[2], outPeak[2];
  float reduction;
};

void CBrelk_Ferrin_Effect::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  if (frames <= 0 || !inputs || !outputs) return;
  if (!isReadyToProcess()) {
    passThrough(inputs, outputs, frames);
    return;
  }
  applyPending();
  // Read after applyPending, since a new rate may have changed the look-ahead. The host's figure
  // is touched only when the number differs from the last one reported.
  const VstInt32 latency = static_cast<VstInt32>(boost.lookAheadSamples());
  if (latency != reportedLatency) {
    reportedLatency = latency;
    setInitialDelay(latency);
  }

  if (value(kPower) < 0.5f) {
    // Off, the audio keeps the latency of the Boost stage; no meter moves.
    for (VstInt32 i = 0; i < frames; ++i)
      boost.delayOnly(clean(inputs[0][i]), clean(inputs[1][i]), outputs[0][i], outputs[1][i]);
    // Reduction 1 sends the needle to the bottom while the power is off.
    reductionLevel.store(1.f, std::memory_order_relaxed);
    return;
  }

  Block b;
  b.lows = value(kLowsOn) > 0.5f;
  b.highs = value(kHighsOn) > 0.5f;
  // An amount of zero skips the stage altogether, even with its switch on; the tape colour does
  // the same.
  b.saturation = value(kSaturationOn) > 0.5f && value(kSaturation) > 0.f;
  b.tapeColour = value(kTapeColorOn) > 0.5f && value(kTapeColor) > 0.f;
  b.heads = value(kReelSpeed) < kHeadFilterSpeed;
  b.boost = value(kBoost) != 0.f;
  // Used only without Boost, where a plain gain replaces the ceiling stage: 1 at the top, about
  // 0.025 at the bottom.
  b.ceilingGain = static_cast<float>(std::pow(10.0, (32.0 * value(kCeiling) - 32.0) / 20.0));
  // The peaks start from the present meter values, so their fall continues across blocks.
  for (int c = 0; c < 2; ++c) {
    b.inPeak[c] = getMeterValue(kFirstMeterId + c);
    b.outPeak[c] = getMeterValue(kFirstMeterId + 2 + c);
  }
  b.reduction = reductionLevel.load(std::memory_order_relaxed);

  for (VstInt32 start = 0; start < frames; start += kChunkFrames) {
    // The last chunk takes what is left over. Filter states live in the stages, so they carry on
    // from one chunk to the next.
    const VstInt32 n = std::min(kChunkFrames, frames - start);
    runChunk(b, inputs[0] + start, inputs[1] + start, outputs[0] + start, outputs[1] + start, n);
  }

  for (int c = 0; c < 2; ++c) {
    setMeter(c, b.inPeak[c]);
    setMeter(2 + c, b.outPeak[c]);
  }
  reductionLevel.store(b.reduction, std::memory_order_relaxed);
  biasMeters();
}

// Takes at most kChunkFrames samples through three passes: clean the input into the work buffers,
// run the chain there in place, then write the output with Boost or with the plain delay.
void CBrelk_Ferrin_Effect::runChunk(Block& b, const float* inL, const float* inR, float* outL, float* outR,
                                    VstInt32 n) {
  float* workL = work[0].data();
  float* workR = work[1].data();

  // The first pass, into the effect's own buffers: the host's input may
  // feed other plug-ins too, and the output may be the same buffer.
  for (VstInt32 i = 0; i < n; ++i) {
    const float l = clean(inL[i]), r = clean(inR[i]);
    b.inPeak[0] = peakStep(b.inPeak[0], l);
    b.inPeak[1] = peakStep(b.inPeak[1], r);
    workL[i] = l;
    workR[i] = r;
  }
  // The chain as a wavefront: in step i stage s works on sample i - s, so
  // the stages of one step do not wait for each other. Every stage still
  // takes its samples in order, as it would sample by sample.
  constexpr int kStages = 8;
  const auto inChunk = [n](int j) { return j >= 0 && j < n; };
  // The extra seven steps let the last stage finish. With n = 4 there are 11 steps: step 0 has
  // just stage 0 on sample 0, step 7 brings sample 0 to the soft clipper, and step 10 brings it
  // sample 3. A stage switched off leaves its samples unchanged and the other stages' offsets stay
  // the same.
  for (int i = 0; i < n + kStages - 1; ++i) {
    int j = i;
    if (b.lows && inChunk(j)) eq[kLowsEQ].process(workL[j], workR[j], workL[j], workR[j]);
    j = i - 1;
    if (b.highs && inChunk(j)) eq[kHighsEQ].process(workL[j], workR[j], workL[j], workR[j]);
    j = i - 2;
    if (b.saturation && inChunk(j)) {
      tubeLeft.process(workL[j], workL[j]);
      tubeRight.process(workR[j], workR[j]);
    }
    j = i - 3;
    if (b.tapeColour && inChunk(j)) tapeColor.process(workL[j], workR[j], workL[j], workR[j]);
    j = i - 4;
    if (b.heads && inChunk(j)) {
      workL[j] = tickTapeBiquad(heads[kHighShelfLeft], tickTapeBiquad(heads[kLowShelfLeft], workL[j]));
      workR[j] = tickTapeBiquad(heads[kHighShelfRight], tickTapeBiquad(heads[kLowShelfRight], workR[j]));
    }
    j = i - 5;
    if (inChunk(j)) eq[kVoicingC].process(workL[j], workR[j], workL[j], workR[j]);
    j = i - 6;
    if (inChunk(j)) eq[kVoicingD].process(workL[j], workR[j], workL[j], workR[j]);
    j = i - 7;
    if (inChunk(j)) softClip.process(workL[j], workR[j], workL[j], workR[j]);
  }

  if (b.boost) {
    float* from[2] = {workL, workR};
    float* to[2] = {outL, outR};
    boost.process(from, to, n);
  }

  for (VstInt32 i = 0; i < n; ++i) {
    float l, r;
    if (b.boost) {
      l = outL[i];
      r = outR[i];
      // The follower only drives the needle.
      const float peak = std::max(std::fabs(l), std::fabs(r)) + kFollowerBias;
      // Rises to a new peak at once and falls back with the 900 ms release.
      followEnvelope = peak >= followEnvelope ? peak : (followEnvelope - peak) * followRelease + peak;
      // Because followS equals followT, the target is the gain that would bring the envelope down
      // to the threshold: with 0.158 and an envelope of 0.5 it is 0.317, and the reduction settles
      // towards 0.683.
      const float target = followEnvelope > followT ? followS / followEnvelope : 1.f;
      const float coefficient = followGain > target ? followAttack : followRelease;
      followGain = (followGain - target) * coefficient + target;
      const float reduction = std::fabs(1.f - followGain);
      // A larger reduction shows at once, a smaller one lets the needle fall back by meterDecay
      // per sample.
      b.reduction = reduction > b.reduction ? reduction : static_cast<float>(b.reduction * meterDecay);
      b.reduction += kReductionBias;
      // Runs after the follower has read the samples, so the needle shows the level ahead of the
      // ceiling.
      ceiling.process(l, r, l, r);
    } else {
      // The signal still goes through the Boost stage's delay, so switching Boost off does not
      // shift the audio against the reported latency.
      boost.delayOnly(workL[i], workR[i], l, r);
      b.reduction = 1.f;
      l *= b.ceilingGain;
      r *= b.ceilingGain;
    }
    outL[i] = l;
    outR[i] = r;
    // Taken after the ceiling or its gain, so the output meters show what leaves the effect.
    b.outPeak[0] = peakStep(b.outPeak[0], l);
    b.outPeak[1] = peakStep(b.outPeak[1], r);
  }
}
