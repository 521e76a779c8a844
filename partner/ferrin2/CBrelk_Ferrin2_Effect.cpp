/*
 * Runs the stereo tape and tube chain and answers the host's calls. setParameter stores a value
 * and marks it; processReplacing then clears the stages if asked, applies the marked settings,
 * reads the switches once and hands the block to processChunk in pieces. processChunk works in the
 * effect's own buffers, replaces samples that are not finite and resets the stages they came from.
 * A rate change retunes the stages, then marks and applies all parameters at once. The reported
 * delay is the limiter's look-ahead, which the plain delay keeps when Boost or Power is off.
 */
#include "CBrelk_Ferrin2_Effect.h"

#include <cmath>
#include <cstring>

#include "BiquadCascade.h"
#include "CBrelk_Ferrin2_Editor.h"

using namespace ferrin2;

CBrelk_Ferrin2_Effect::EditorFactory CBrelk_Ferrin2_Effect::editorFactory = &CBrelk_Ferrin2_Editor::make;

const TemplateProduct CBrelk_Ferrin2_Effect::kProduct = {
    "FERRIN II", kUniqueId, 5010, kNumParams, kFirstMeterId, &CBrelk_Ferrin2_Effect::createEditor};

namespace {

// exp(dB * this) equals 10^(dB / 20), so -6 dB gives about 0.501.
constexpr double kLn10Over20 = 0.11512925464970228;
// This and the envelope's bias are far below hearing but well above the smallest normal float, so
// decaying values do not sink into slow denormal arithmetic.
constexpr float kMeterBias = 1e-24f;
constexpr float kEnvelopeBias = 1e-29f;
constexpr float kMeterAttackMs = 0.01f;
constexpr float kMeterReleaseMs = 900.f;
// The tape colour before its voicing.
constexpr float kColorThresholdDb = -25.f;
constexpr float kColorRatio = 0.3f;
constexpr float kColorAttackMs = 0.1f;
constexpr float kColorReleaseMs = 100.f;
constexpr float kColorBandLow = 30.f, kColorBandHigh = 18000.f;
// The limiter's drive, look-ahead (64 samples at 44100 Hz) and release.
constexpr double kCompressorDrive = 0.0, kCompressorLookAhead = 0.244, kCompressorRelease = 0.28;
constexpr float kHighPassBandwidth = 2.f;
constexpr int kWowFlutterMix = 3;

// 1000^(-1/(ms rate / 1000)): 0.1 % of a step left after ms.
float timeCoefficient(float ms, float rate) { return (float)std::pow(1000.0, -1.0 / (rate * ms * 0.001)); }

// A sample that is not finite enters as silence; a finite absurd one is held.
float admitted(float x) {
  constexpr float limit = CBrelk_Ferrin2_Effect::kInputLimit;
  if (!std::isfinite(x)) return 0.f;
  return x > limit ? limit : (x < -limit ? -limit : x);
}

// A stage's output that is not finite leaves as silence and marks the stage
// for a restart.
inline void guard(float& v, bool& bad) {
  if (!std::isfinite(v)) {
    v = 0.f;
    bad = true;
  }
}

bool finite(const BiquadFilter& f) {
  return std::isfinite(f.x1) && std::isfinite(f.x2) && std::isfinite(f.y1) && std::isfinite(f.y2);
}

bool finite(const TapeBiquad& f) {
  return std::isfinite(f.x1) && std::isfinite(f.x2) && std::isfinite(f.y1) && std::isfinite(f.y2);
}

bool finite(const CTapeColor& c) {
  return std::isfinite(c.envelope) && std::isfinite(c.smoothed) && finite(c.highPass) && finite(c.lowPass);
}

// Thread-local: set while setParameter's Power change runs resume, which
// then leaves the stages alone.
thread_local bool powerResume = false;

}  // namespace

// A null editorFactory gives an effect without an editor.
AEffEditor* CBrelk_Ferrin2_Effect::createEditor(CTemplateEffect* effect) {
  return editorFactory ? editorFactory(effect) : nullptr;
}

CBrelk_Ferrin2_Effect::CBrelk_Ferrin2_Effect(audioMasterCallback audioMaster) : CTemplateEffect(audioMaster, kProduct) {
  for (VstInt32 i = 0; i < kNumParams; ++i) settings[i].store(getParameter(i), std::memory_order_relaxed);
  std::memset(pass, 0, sizeof pass);
  for (TapeBiquad* shelf : {&highShelfLeft, &highShelfRight, &lowShelfLeft, &lowShelfRight}) clearTapeBiquad(*shelf);
  for (BiquadFilter& stage : model) clearBiquad(stage);

  wowFlutter.setParam(kWowFlutterMix, 1.f);
  lfo.setWave(1.f);
  lfo.setSync(0.f);

  const float rate = getWorkingSampleRate();
  // These are the follower's values for a Gain of zero. applyParameter recomputes threshold and
  // knee together, because the curve is continuous only when they agree.
  meterStage.threshold = 1.f;
  meterStage.exponent = -1.f;
  meterStage.knee = 1.f;
  setMeterTimes(rate);

  tapeColor.setThreshold((float)std::pow(10.0, kColorThresholdDb / 20.0));
  tapeColor.setRatio(kColorRatio);
  tapeColor.setAttack(kColorAttackMs, rate);
  tapeColor.setRelease(kColorReleaseMs, rate);
  tapeColor.setBand(kColorBandLow, kColorBandHigh, rate);

  compressor.setParam(0, kCompressorDrive);
  compressor.setParam(1, kCompressorLookAhead);
  compressor.setParam(2, kCompressorRelease);

  setupParameters(kParameterRows);
  // The members were built for the highest rate; tune them to the working
  // one and apply every parameter.
  setSampleRate(getSampleRate());
}

// At 44100 Hz the attack coefficient is about 1.6e-7, so a falling gain gets there practically
// within one sample. The release coefficient is about 0.999826 and takes 900 ms to leave 0.1 % of
// a step.
void CBrelk_Ferrin2_Effect::setMeterTimes(float rate) {
  meterStage.attack = timeCoefficient(kMeterAttackMs, rate);
  meterStage.release = meterStage.release2 = timeCoefficient(kMeterReleaseMs, rate);
}

VstInt32 CBrelk_Ferrin2_Effect::latencySamples() const { return (VstInt32)compressor.lookAheadSamples(); }

// The look-ahead the limiter and its plain delay really keep, which is what
// the host must compensate (64 samples at 44100 Hz, 139 at 96000 Hz).
void CBrelk_Ferrin2_Effect::setLatency() { setInitialDelay(latencySamples()); }

// Truncates, so the last index needs a setting of 1 and anything just below it still picks the
// speed before. The clamp keeps the result a valid row of kReelVoicing.
int CBrelk_Ferrin2_Effect::reelIndex() const {
  const int r = (int)((double)setting(kReelSpeed) * (kReelSpeeds - 1));
  return r < 0 ? 0 : (r > kReelSpeeds - 1 ? kReelSpeeds - 1 : r);
}

int CBrelk_Ferrin2_Effect::modelIndex() const {
  const int m = (int)((double)setting(kModels) * (kModelCount - 1));
  return m < 0 ? 0 : (m > kModelCount - 1 ? kModelCount - 1 : m);
}

void CBrelk_Ferrin2_Effect::setParameter(VstInt32 index, float value) {
  // The flag covers just the base call, in which a Power change may run resume. Being
  // thread-local, it does not affect a resume that another thread runs meanwhile.
  powerResume = index == kPower;
  CTemplateEffect::setParameter(index, value);
  powerResume = false;
  if (!isParameter(index)) return;
  // Stores what the base class kept, read back through getParameter, and not the raw argument.
  settings[index].store(getParameter(index), std::memory_order_relaxed);
  // The mark is set after the value, with release order, so a block that takes the mark in
  // applyChanged also sees the value. One bit per parameter limits the mask to 31 parameters, as
  // setSampleRate shifts by kNumParams.
  changed.fetch_or(1u << index, std::memory_order_release);
}

void CBrelk_Ferrin2_Effect::applyParameter(int index) {
  const float n = setting(index);
  switch (index) {
    case kGain:
      // Gain moves the limiter's drive setting from 0.5 to 0.66 and lowers the follower's
      // threshold by up to 32 dB: a setting of 0.5 gives -16 dB, about 0.158, and 1 gives about
      // 0.025.
      compressor.setParam(0, 0.16 * n + 0.5);
      meterStage.threshold = (float)std::pow(10.0, -32.0 * n / 20.0);
      // Chosen so that the curve meets unity at the threshold: with exponent -1 the knee is T *
      // unity, and at e = T the target is T / T * unity.
      meterStage.knee = std::pow(meterStage.threshold, -meterStage.exponent) * meterStage.unity;
      break;
    case kCeiling:
      clipper.setCeiling(32.f * n - 32.f);
      break;
    case kLows:
      eq1.setParam(4, n);
      break;
    case kHighs:
      eq2.setParam(5, n);
      break;
    case kReelSpeed:
      applyReelVoicing();
      break;
    case kSaturation:
      // Full Saturation uses 0.7 of this range, and the tiny offset keeps the setting above zero.
      tubeLeft.setParam(0, 0.7f * n + 1e-8f);
      tubeRight.setParam(0, 0.7f * n + 1e-8f);
      break;
    case kTapeColor: {
      // Full TapeColor lowers the threshold to -33.75 dB, about 0.0205. The make-up grows with the
      // square: 0.5625 of makeupScale at full and 0.1406 at half.
      tapeColor.setThreshold((float)std::pow(10.0, -0.75 * 45.0 * n / 20.0));
      const float m = 0.75f * n;
      tapeColor.setMakeup(m * m * makeupScale);
      break;
    }
    case kLowsModel:
      eq1.setParam(6, n);
      break;
    case kHighsModel:
      eq2.setParam(6, n);
      break;
    case kSaturationModel: {
      // The bias does not rise with the setting: 0 gives 0, the middle step 0.5 gives 1, and the
      // last step 1 gives 0.75.
      const float bias = n == 0.f ? 0.f : (n == 1.f ? 0.75f : 1.f);
      tubeLeft.setParam(1, bias);
      tubeRight.setParam(1, bias);
      break;
    }
    case kTapeColorModel:
      applyColorVoicing();
      break;
    case kWowFlutter: {
      // The cube leaves fine control low on the knob: half way gives a depth of 0.125 and a rate
      // setting of 2.5 out of 20.
      const float cube = n * n * n;
      lfo.setDepth(cube);
      lfo.setRate(20.f * cube);
      break;
    }
    default:
      break;
  }
}

void CBrelk_Ferrin2_Effect::applyColorVoicing() {
  const float n = setting(kTapeColorModel);
  // Picks the nearest of the steps 0, 0.5 and 1, with the borders at 0.25 and 0.75.
  const ColorVoicing& v = kColorVoicing[n < 0.25f ? 0 : (n < 0.75f ? 1 : 2)];
  const float rate = getWorkingSampleRate();
  makeupScale = v.makeupScale;
  tapeColor.setBand(v.highPassHz, v.lowPassHz, rate);
  // Repeats the make-up sum of the kTapeColor case because makeupScale has just changed. Whichever
  // of the two parameters is applied first, the result is the same.
  const float m = 0.75f * setting(kTapeColor);
  tapeColor.setMakeup(m * m * makeupScale);
  tapeColor.setRatio(v.ratio);
  tapeColor.setAttack(v.attackMs, rate);
  tapeColor.setRelease(v.releaseMs, rate);
}

void CBrelk_Ferrin2_Effect::applyReelVoicing() {
  const ReelVoicing& v = kReelVoicing[reelIndex()];
  const double rate = getWorkingSampleRate();
  // A row without shelves leaves the old coefficients in place; processChunk runs these filters
  // only at reel indexes below 2.
  if (v.shelves) {
    designCookbookBiquad(highShelfLeft, kTapeHighShelf, v.highShelfHz, rate, v.highShelfQ, v.highShelfDb, false);
    designCookbookBiquad(highShelfRight, kTapeHighShelf, v.highShelfHz, rate, v.highShelfQ, v.highShelfDb, false);
    designCookbookBiquad(lowShelfLeft, kTapeLowShelf, v.lowShelfHz, rate, v.lowShelfQ, v.lowShelfDb, false);
    designCookbookBiquad(lowShelfRight, kTapeLowShelf, v.lowShelfHz, rate, v.lowShelfQ, v.lowShelfDb, false);
  }
  eq3.setParam(6, v.eq3Frequency);
  eq4.setParam(6, v.eq4Frequency);
  // At reel index 2 processReplacing sets these two gains again in each block with Power on, since
  // they then depend on the machine model as well.
  eq3.setParam(4, v.eq3LowGain);
  eq4.setParam(5, v.eq4HighGain);
}

void CBrelk_Ferrin2_Effect::designModel() {
  const ModelStage* stages = modelStages(modelIndex(), reelIndex());
  const float rate = getWorkingSampleRate();
  for (int s = 0; s < kStages; ++s) {
    const ModelStage& st = stages[s];
    for (int c = 0; c < 2; ++c) {
      // Left and right filters of a stage lie side by side: stage 3 uses model[6] and model[7].
      // tickBiquadCascadeStereo gets the array in this layout.
      BiquadFilter& f = model[2 * s + c];
      switch (st.kind) {
        case StageKind::kHighPass:
          designHighPass(f, st.frequency, kHighPassBandwidth, rate);
          break;
        case StageKind::kPeaking:
          designPeaking(f, st.frequency, st.gainDb, st.width, rate);
          break;
        case StageKind::kHighShelf:
          designHighShelf(f, st.frequency, st.gainDb, st.width, rate);
          break;
        case StageKind::kLowPass:
          designLowPass(f, st.frequency, st.width, rate);
          break;
      }
    }
  }
}

void CBrelk_Ferrin2_Effect::applyChanged() {
  // Takes all marks in one step, so a parameter set while the loop runs keeps its mark for the
  // next call. Acquire order pairs with the release in setParameter.
  const uint32_t mask = changed.exchange(0, std::memory_order_acquire);
  if (!mask) return;
  for (int i = 0; i < kNumParams; ++i)
    if (mask & (1u << i)) applyParameter(i);
  // Runs after the loop and for any change, because the design depends on both the machine model
  // and the reel speed.
  designModel();
}

void CBrelk_Ferrin2_Effect::setSampleRate(float rate) {
  // While this is false processReplacing does not touch the stages and just copies its input, held
  // to the limit.
  readyToProcess = false;
  CTemplateEffect::setSampleRate(rate);
  const float working = getWorkingSampleRate();
  for (CCorbelEQ* eq : {&eq1, &eq2, &eq3, &eq4}) eq->setSampleRate(working);
  tapeColor.reset();
  compressor.setSampleRate(working);
  tubeLeft.setSampleRate(working);
  tubeRight.setSampleRate(working);
  // Must follow the compressor's new rate, from which the look-ahead in samples is read.
  setLatency();
  lfo.setSampleRate(working);
  wowFlutter.setSampleRate(working);
  setMeterTimes(working);
  // Every setting again at the new rate, the equalisers' frequencies and the
  // tape colour's band and times among them.
  changed.fetch_or((1u << kNumParams) - 1u, std::memory_order_relaxed);
  applyChanged();
  readyToProcess = true;
}

// Empties the stages' memory and keeps their settings. The lfo is not among them, so its phase
// runs on.
void CBrelk_Ferrin2_Effect::clearStages() {
  eq3.reset();
  eq4.reset();
  eq1.reset();
  eq2.reset();
  tubeLeft.reset();
  tubeRight.reset();
  softClip.reset();
  tapeColor.reset();
  for (TapeBiquad* shelf : {&highShelfLeft, &highShelfRight, &lowShelfLeft, &lowShelfRight}) clearTapeBiquad(*shelf);
  compressor.reset();
  for (BiquadFilter& stage : model) clearBiquad(stage);
  wowFlutter.reset();
  // At rest the envelope is empty and the gain is 1, which the meter reads as no reduction.
  meterStage.envelope = 0.f;
  meterStage.smoothed = 1.f;
}

void CBrelk_Ferrin2_Effect::suspend() {
  readyToProcess = false;
  CTemplateEffect::suspend();
  // Only leaves a request; the stages are cleared by the next block that finds the effect ready.
  clearPending.store(true, std::memory_order_release);
  readyToProcess = true;
  if (!(setting(kBoost) > 0.5f)) gainReduction.store(1.f, std::memory_order_relaxed);
}

void CBrelk_Ferrin2_Effect::resume() {
  readyToProcess = false;
  setLatency();
  CTemplateEffect::resume();
  // A resume caused by the Power switch leaves the stages' memory as it is; other resumes ask for
  // a clear.
  if (!powerResume) clearPending.store(true, std::memory_order_release);
  readyToProcess = true;
  if (!(setting(kBoost) > 0.5f)) gainReduction.store(1.f, std::memory_order_relaxed);
}

// A chunk too small for a program with kNumParams values gets fixed values for these two
// parameters.
void CBrelk_Ferrin2_Effect::defaultsForShortChunk(VstInt32 size) {
  if (size < (VstInt32)TemplateProgram::sizeFor(kNumParams)) {
    program().values[kModels] = 0.f;
    program().values[kWowFlutter] = 0.5f;
  }
}

float CBrelk_Ferrin2_Effect::getExtraMeterValue(VstInt32 id) {
  return id == kGainReductionMeterId ? gainReduction.load(std::memory_order_relaxed) : 0.f;
}

void CBrelk_Ferrin2_Effect::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  if (frames <= 0 || !inputs || !outputs) return;
  if (!isReadyToProcess()) {
    for (int c = 0; c < 2; ++c)
      for (VstInt32 i = 0; i < frames; ++i) outputs[c][i] = admitted(inputs[c][i]);
    return;
  }
  if (clearPending.exchange(false, std::memory_order_acquire)) clearStages();
  applyChanged();

  // Read once per block, so a switch thrown while the block runs takes effect in the next block
  // and not between two chunks.
  BlockSettings b;
  b.power = setting(kPower) >= 0.5f;
  // From -32 dB to 0 dB: a setting of 1 gives a gain of 1 and 0.5 gives about 0.158. It is used
  // only with Boost off; otherwise the clipper holds the ceiling.
  b.ceilingGain = (float)std::exp((32.0 * setting(kCeiling) - 32.0) * kLn10Over20);
  b.lowsOn = setting(kLowsOn) > 0.5f;
  b.highsOn = setting(kHighsOn) > 0.5f;
  b.saturationOn = setting(kSaturationOn) > 0.5f && setting(kSaturation) > 0.f;
  b.colorOn = setting(kTapeColorOn) > 0.5f && setting(kTapeColor) > 0.f;
  b.boost = setting(kBoost) != 0.f;
  b.reel = reelIndex();
  b.model = modelIndex();
  // applyParameter has no case for kModels, so the gains that depend on the model are chosen here.
  if (b.power && b.reel == 2) {
    eq3.setParam(4, b.model > 0 ? kSpeed3ModelLowGain : kReelVoicing[2].eq3LowGain);
    eq4.setParam(5, b.model > 0 ? kSpeed3ModelHighGain : kReelVoicing[2].eq4HighGain);
  }
  for (VstInt32 at = 0; at < frames; at += kChunkFrames) {
    const int n = (int)(frames - at < kChunkFrames ? frames - at : kChunkFrames);
    processChunk(b, inputs[0] + at, inputs[1] + at, outputs[0] + at, outputs[1] + at, n);
  }
  if (!b.power) return;
  biasMeters();
  gainReduction.store(gainReduction.load(std::memory_order_relaxed) + kMeterBias, std::memory_order_relaxed);
}

void CBrelk_Ferrin2_Effect::processChunk(const BlockSettings& b, const float* inLeft, const float* inRight,
                                         float* outLeft, float* outRight, int frames) {
  float* left = pass[0];
  float* right = pass[1];
  // The whole chunk is copied before anything is written out, so the host may pass the same buffer
  // as input and output.
  for (int i = 0; i < frames; ++i) {
    left[i] = admitted(inLeft[i]);
    right[i] = admitted(inRight[i]);
  }
  // Power off: the input delayed by the look-ahead; the peak meters keep
  // their values.
  if (!b.power) {
    // The delay stays in with Power off, so the timing still matches the reported latency when the
    // switch is thrown.
    for (int i = 0; i < frames; ++i) compressor.delayOnly(left[i], right[i], outLeft[i], outRight[i]);
    gainReduction.store(1.f, std::memory_order_relaxed);
    return;
  }
  followPeak(0, left, frames);
  followPeak(1, right, frames);

  const bool lowsOn = b.lowsOn, highsOn = b.highsOn, saturationOn = b.saturationOn, colorOn = b.colorOn;
  const bool boost = b.boost;
  const float ceilingGain = b.ceilingGain;
  const int reel = b.reel, Mi = b.model;

  bool badEq1 = false, badEq2 = false, badTube = false, badColor = false, badShelves = false, badModel = false,
       badVoicing = false, badClip = false;
  // The stages before the machine model as a wavefront: in step i stage s
  // works on sample i - s, so the stages of one step do not wait for each
  // other; every stage still takes its samples in order.
  const auto inChunk = [frames](int j) { return j >= 0 && j < frames; };
  // The four extra steps let the last sample reach the last stage: with 3 frames, i runs to 6, and
  // there the shelves work on sample 2.
  for (int i = 0; i < frames + 4; ++i) {
    int j = i;
    if (lowsOn && inChunk(j)) {
      eq1.process(left[j], right[j], left[j], right[j]);
      guard(left[j], badEq1);
      guard(right[j], badEq1);
    }
    j = i - 1;
    if (highsOn && inChunk(j)) {
      eq2.process(left[j], right[j], left[j], right[j]);
      guard(left[j], badEq2);
      guard(right[j], badEq2);
    }
    j = i - 2;
    if (saturationOn && inChunk(j)) {
      tubeLeft.process(left[j], left[j]);
      tubeRight.process(right[j], right[j]);
      guard(left[j], badTube);
      guard(right[j], badTube);
    }
    j = i - 3;
    if (colorOn && inChunk(j)) {
      tapeColor.process(left[j], right[j], left[j], right[j]);
      guard(left[j], badColor);
      guard(right[j], badColor);
    }
    j = i - 4;
    if (reel < 2 && inChunk(j)) {
      left[j] = tickTapeBiquad(highShelfLeft, tickTapeBiquad(lowShelfLeft, left[j]));
      right[j] = tickTapeBiquad(highShelfRight, tickTapeBiquad(lowShelfRight, right[j]));
      guard(left[j], badShelves);
      guard(right[j], badShelves);
    }
  }
  // The machine model, stage 8 first; every stage sees what it would see
  // sample by sample.
  tickBiquadCascadeStereo(model, kStages, left, right, frames);
  // Model index 0 runs both stages. Other models run the voicing equalisers alone at reel index 2
  // and the soft clip alone at the other speeds.
  const bool voicing = Mi == 0 || reel == 2, clip = Mi == 0 || reel != 2;
  // The same staggering with two stages, the clip one sample behind. The cascade's output is
  // checked here, before it can enter the equalisers' memory.
  for (int i = 0; i < frames + 1; ++i) {
    int j = i;
    if (inChunk(j)) {
      guard(left[j], badModel);
      guard(right[j], badModel);
      if (voicing) {
        eq3.process(left[j], right[j], left[j], right[j]);
        eq4.process(left[j], right[j], left[j], right[j]);
        guard(left[j], badVoicing);
        guard(right[j], badVoicing);
      }
    }
    j = i - 1;
    if (clip && inChunk(j)) {
      softClip.process(left[j], right[j], left[j], right[j]);
      guard(left[j], badClip);
      guard(right[j], badClip);
    }
  }

  if (boost) {
    float* both[2] = {left, right};
    // The limiter takes the whole chunk in place; the wow and flutter and the clipper follow it
    // sample by sample in the loop below.
    compressor.process(both, both, frames);
  }

  float gr = gainReduction.load(std::memory_order_relaxed);
  const float decay = (float)getMeterDecay();
  OutputMeterStage& m = meterStage;
  for (int i = 0; i < frames; ++i) {
    float L = left[i], R = right[i];
    // At the last reel index there is no wow and flutter and the lfo stands still; the editor
    // hides the knob there.
    if (reel < kReelSpeeds - 1) {
      // The first sample brings the gains and the depth up to date.
      if (i == 0)
        wowFlutter.setParam(0, lfo.nextValue(0));
      else
        wowFlutter.setModulation(lfo.nextValue(0));
      wowFlutter.process(L, R, L, R);
    }
    if (!boost) {
      // Stands in for the limiter's look-ahead, so switching Boost does not shift the signal in
      // time.
      compressor.delayOnly(L, R, L, R);
      gr = 1.f;
      L *= ceilingGain;
      R *= ceilingGain;
    } else {
      float e = std::fmax(std::fabs(L), std::fabs(R)) + kEnvelopeBias;
      // The envelope jumps up to a louder sample at once and falls back slowly by the release
      // coefficient.
      if (e < m.envelope) e = (m.envelope - e) * m.release + e;
      m.envelope = e;
      // The exponent is -1: above the threshold the target is T / e.
      const float target = e <= m.threshold ? m.unity : std::pow(e, m.exponent) * m.knee;
      // With a threshold of 0.25, an envelope of 0.5 and a unity of 1 the target is 0.5. The gain
      // drops towards it with the attack and climbs back with release2.
      const float coefficient = m.smoothed <= target ? m.release2 : m.attack;
      m.smoothed = (m.smoothed - target) * coefficient + target;
      const float reduction = std::fabs(1.f - m.smoothed);
      // The meter holds peaks: a larger reduction shows at once, a smaller one lets the old value
      // decay.
      gr = (reduction > gr ? reduction : gr * decay) + kMeterBias;
      clipper.process(L, R, L, R);
    }
    // Nothing that is not finite reaches the host.
    if (!std::isfinite(L)) L = 0.f;
    if (!std::isfinite(R)) R = 0.f;
    outLeft[i] = L;
    outRight[i] = R;
  }
  // Both values feed their own next step, so one that is not finite would never recover unless it
  // is put back to rest here.
  if (!std::isfinite(m.envelope) || !std::isfinite(m.smoothed)) {
    m.envelope = 0.f;
    m.smoothed = 1.f;
  }
  if (!std::isfinite(gr)) gr = 0.f;
  gainReduction.store(gr, std::memory_order_relaxed);
  followPeak(2, outLeft, frames);
  followPeak(3, outRight, frames);

  // A stage whose state stopped being finite restarts from rest.
  if (badEq1) eq1.reset();
  if (badEq2) eq2.reset();
  if (badTube) {
    tubeLeft.reset();
    tubeRight.reset();
  }
  // The state is checked besides the output, since guard sees only the samples that left the
  // stage.
  if (badColor || !finite(tapeColor)) tapeColor.reset();
  if (badShelves || !finite(highShelfLeft) || !finite(highShelfRight) || !finite(lowShelfLeft) ||
      !finite(lowShelfRight))
    for (TapeBiquad* shelf : {&highShelfLeft, &highShelfRight, &lowShelfLeft, &lowShelfRight}) clearTapeBiquad(*shelf);
  // The filters feed one another, so a single bad one clears the whole cascade in both channels.
  bool modelFinite = !badModel;
  for (const BiquadFilter& stage : model) modelFinite = modelFinite && finite(stage);
  if (!modelFinite)
    for (BiquadFilter& stage : model) clearBiquad(stage);
  if (badVoicing) {
    eq3.reset();
    eq4.reset();
  }
  if (badClip) softClip.reset();
}
