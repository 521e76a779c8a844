/*
 * Filters, drives and delays one or two channels in a selectable order, mixes the result with the
 * dry input and meters both ends. Each processBlock call turns the normalized settings into gains,
 * has prepareBlock set up the LFO, filters and delay times, then hands unbypassed stereo to
 * processStereo, which runs stage after stage over stretches of up to 256 frames; bypass and mono
 * take the frame loop. Both paths work on a local copy of the meter levels, stored back at the
 * end. The LFO value among them steers the filters in the next prepareBlock, so the sweep lags by
 * one block.
 */
#include "CMerrowDelays2Effect.h"

#include <cmath>

#include "CMerrowDelays2Editor.h"
#include "DspCommon.h"
#include "FloatLanes.h"
#include "PredictedFlush.h"

namespace {

// Hosts recognise a VST effect by this number, so changing it would keep saved sessions from
// finding the plug-in.
const VstInt32 kUniqueId = CCONST('M', 'd', 'l', '7');

// A row's place is its parameter index, so the rows must stay in the order of the header's enum.
// Some ranges are repeated as arithmetic below: the tempo's 40 to 500 is the 460 and 40 in
// prepareBlock, and the levels' -24 to 24 dB is the 48 and 24 in processBlock. Change them
// together.
constexpr ParameterRow kParameters[CMerrowDelays2Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"Filter", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"Low Cut", kUnitHertz, 22.f, 11025.f, 800.2f, kTaperLogarithmic},
    {"Resonance", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"High Cut", kUnitHertz, 600.f, 22050.f, 2300.f, kTaperLogarithmic},
    {"Overdrive", kUnitPercent, 0.f, 100.f, 0.f, kTaperLinear},
    {"LFO", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"LFO Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"LFO Rate", kUnitHertz, 0.05f, 22.f, 1.f, kTaperLogarithmic},
    {"LFO Depth", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"LFO Wave", kUnitStep, 0.f, 4.f, 0.f, kTaperInteger},
    {"PeakLimit", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"Stereo Width", kUnitNone, 0.f, 100.f, 100.f, kTaperLinear},
    {"DLY Sync", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"DLY L-XTime ", kUnitStep, 0.f, 5.f, 2.f, kTaperInteger},
    {"DLY R-XTime ", kUnitStep, 0.f, 5.f, 3.f, kTaperInteger},
    {"DLY L-Dot", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"DLY R-Dot", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"DLY L-Tri", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"DLY R-Tri", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"DLY Tempo", kUnitNone, 40.f, 500.f, 120.f, kTaperLinear},
    {"DLY L On/Off", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"DLY R On/Off", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"DLY Feedback", kUnitPercent, 0.f, 100.f, 33.f, kTaperLinear},
    {"InLoop", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"Input Level", kUnitDecibels, -24.f, 24.f, 0.f, kTaperLinear},
    {"Output Level", kUnitDecibels, -24.f, 24.f, 0.f, kTaperLinear},
    {"Mix", kUnitPercent, 0.f, 100.f, 35.f, kTaperLinear},
    {"FX Mode", kUnitStep, 0.f, 5.f, 0.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// Stage orders of "FX Mode": D drive, F filters, Y delays.
enum Stage { kDrive, kFilters, kDelays };
// Indexed by the truncated FX Mode: a normalized 0.5 gives 2.5, hence row 2, which runs delays,
// filters, drive.
const Stage kOrders[6][3] = {
    {kDrive, kFilters, kDelays}, {kDrive, kDelays, kFilters}, {kDelays, kFilters, kDrive},
    {kDelays, kDrive, kFilters}, {kFilters, kDelays, kDrive}, {kFilters, kDrive, kDelays},
};

#if TARNWELL_FLOAT_LANES
// (float)(v * gain) in four lanes, through two pairs of doubles.
inline __m128 scaledByDouble(__m128 v, __m128d gain) {
  // The product is formed in double and rounded to float once, as in the scalar tails, so a
  // sample's value does not depend on whether it falls in the lanes or in the tail.
  const __m128 low = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(v), gain));
  const __m128 high = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(v, v)), gain));
  return _mm_movelh_ps(low, high);
}
#endif

// A stretch of one input: plain[i] the sample (a sample that is not finite
// enters as silence, so the delay buffer, the filter states and the limiter
// gain cannot turn not a number), x[i] and v[i] it at the input level.
void takeInput(const float* in, double gain, float* plain, float* x, float* v, int n) {
  // The lanes and the tail share this index: with n = 10 the lanes take 8 samples and the tail 2,
  // and without lanes the tail takes all 10.
  int i = 0;
#if TARNWELL_FLOAT_LANES
  const __m128d gains = _mm_set1_pd(gain);
  for (; i + 4 <= n; i += 4) {
    const __m128 s = _mm_loadu_ps(in + i);
    // s - s is 0 for a finite s and NaN otherwise.
    const __m128 p = _mm_and_ps(_mm_cmpeq_ps(_mm_sub_ps(s, s), _mm_setzero_ps()), s);
    const __m128 scaled = scaledByDouble(p, gains);
    _mm_storeu_ps(plain + i, p);
    _mm_storeu_ps(x + i, scaled);
    _mm_storeu_ps(v + i, scaled);
  }
#endif
  for (; i < n; ++i) {
    const float p = std::isfinite(in[i]) ? in[i] : 0.f;
    plain[i] = p;
    x[i] = (float)(p * gain);
    v[i] = x[i];
  }
}

}  // namespace

// Dry and wet mixed per channel, then each channel takes k of the other.
void CMerrowDelays2Effect::mixAndSpread(const float (*plain)[kStretch], const float (*v)[kStretch], const Gains& g,
                                        float keep, float* outL, float* outR, VstInt32 n) {
  // With k = 0.5 * (1 - width) and keep = 1 - k, full width gives k = 0 and leaves the channels
  // apart, while width 0 gives k = 0.5 and both outputs become the mean of c0 and c1. The dry part
  // comes from plain, so the input level acts on the wet path alone.
  VstInt32 i = 0;
#if TARNWELL_FLOAT_LANES
  const __m128d go = _mm_set1_pd(g.go);
  const __m128 dry = _mm_set1_ps(g.dry), mix = _mm_set1_ps(g.mix), keeps = _mm_set1_ps(keep), k = _mm_set1_ps(g.k);
  for (; i + 4 <= n; i += 4) {
    const __m128 c0 = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(plain[0] + i), dry),
                                 _mm_mul_ps(scaledByDouble(_mm_loadu_ps(v[0] + i), go), mix));
    const __m128 c1 = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(plain[1] + i), dry),
                                 _mm_mul_ps(scaledByDouble(_mm_loadu_ps(v[1] + i), go), mix));
    _mm_storeu_ps(outL + i, _mm_add_ps(_mm_mul_ps(c0, keeps), _mm_mul_ps(c1, k)));
    _mm_storeu_ps(outR + i, _mm_add_ps(_mm_mul_ps(c1, keeps), _mm_mul_ps(c0, k)));
  }
#endif
  for (; i < n; ++i) {
    const float c0 = plain[0][i] * g.dry + (float)(v[0][i] * g.go) * g.mix;
    const float c1 = plain[1][i] * g.dry + (float)(v[1][i] * g.go) * g.mix;
    outL[i] = c0 * keep + c1 * g.k;
    outR[i] = c1 * keep + c0 * g.k;
  }
}

// The delay buffers get their length from the sample rate known here and keep it for life;
// setSampleRate later changes only how times convert to samples. integerRate is initialised before
// the body runs, where the limiter release needs it.
CMerrowDelays2Effect::CMerrowDelays2Effect(audioMasterCallback audioMaster)
    : CMerrowEffect(audioMaster, kNumParams, kUniqueId, "Merrow Delays 2"),
      limiter(CBrickWallLimiter::Start::TableOnly),
      lfo(getSampleRate()),
      delay(getSampleRate()),
      integerRate(processingRateOf(getSampleRate())) {
  updateTimeInfo();
  lfo.reset();
  limiter.setRelease(kLimiterReleaseMs, (float)integerRate);
  limiter.reset();
  defineParameters(kParameters);
  completeConstruction();
}

CMerrowDelays2Effect::~CMerrowDelays2Effect() = default;

AEffEditor* CMerrowDelays2Effect::createEditor() { return new CMerrowDelays2Editor(this); }

// The LFO keeps running and storing its value while switched off, so its meter is forced to 0 here
// instead. The negated comparison also treats NaN as off.
float CMerrowDelays2Effect::getParameter(VstInt32 index) {
  if (index == kFirstMeterIndex + kLfoValue && !(toNormalized(kLfoOn) > 0.5f)) return 0.f;
  return CMerrowEffect::getParameter(index);
}

// The index is ignored: a change to any parameter sets the sync division again from the LFO rate.
void CMerrowDelays2Effect::parameterChanged(VstInt32) { setSyncDivision(toNormalized(kLfoRate)); }

void CMerrowDelays2Effect::setSampleRate(float rate) {
  // Rates below 44100 Hz (and NaN) are taken as 44100 Hz.
  const float r = rate >= 44100.f ? rate : 44100.f;
  // integerRate has to be renewed before the calls that take it. The filters need no call here
  // because prepareBlock passes them the rate with every cutoff.
  CTarnwellVST::setSampleRate(r);
  integerRate = wholeSampleRate(r);
  limiter.setRelease(kLimiterReleaseMs, (float)integerRate);
  delay.setSampleRate(integerRate);
  lfo.setSampleRate(integerRate);
}

// Clears running state only. Settings, the rate and the stored meter levels stay, so the LFO value
// from the last block still reaches the next prepareBlock.
void CMerrowDelays2Effect::resetDspObjects() {
  lowCut.reset();
  highCut.reset();
  limiter.reset();
  lfo.reset();
  delay.clear();
  drive.restart();
}

// Runs once per block before any sample is processed, so everything set here holds for the whole
// block.
void CMerrowDelays2Effect::prepareBlock(VstInt32 frames) {
  lfo.setWave(toNormalized(kLfoWave));
  lfo.setDepth(toNormalized(kLfoDepth));
  const float rate = toNormalized(kLfoRate);
  const bool lfoOn = toNormalized(kLfoOn) > 0.5f;
  // With the LFO off its rate is left alone, though the processing loops still advance it.
  if (lfoOn) setLfoRate(lfo, rate, toNormalized(kLfoSync) > 0.5f, hostTime().beatsPerSecond(), frames);
  lfo.setEdgeSlope(rate);

  double lo = toNormalized(kLowCut), hi = toNormalized(kHighCut), r = toNormalized(kResonance);
  if (lfoOn) {
    // Each setting is averaged with the LFO value from the end of the previous block: a low cut of
    // 0.8 and an LFO value of 0.6 give 0.4 + 0.3 = 0.7. The LFO therefore takes over half of the
    // setting's weight instead of adding to it.
    const double v = 0.5 * meterLevels[kLfoValue];
    lo = 0.5 * lo + v;
    hi = 0.5 * hi + v;
    r = 0.5 * r + v;
  }
  lowCut.setCutoff((float)lo, (float)(20.0 * r), integerRate, 22.f, 8000.f);
  highCut.setCutoff((float)hi, (float)(20.0 * r), integerRate, 600.f, 22000.f);

  // Undoes the normalization of the tempo row: 0.5 gives 0.5 * 460 + 40 = 270 BPM.
  const double manualTempo = toNormalized(kDelayTempo) * 460.0 + 40.0;
  delay.setParam(CStereoDelayLine::kLeftOn, toNormalized(kLeftOn));
  delay.setParam(CStereoDelayLine::kRightOn, toNormalized(kRightOn));
  delay.setParam(CStereoDelayLine::kFeedback, toNormalized(kFeedback));

  // The multipliers divide the beat, so a smaller one means a longer delay. At 120 BPM a
  // multiplier of 1 gives 500 ms; the dot's 2/3 makes it 750 ms and the triplet's 1.5 makes it
  // 333.3 ms. With both switched on the factors cancel.
  float mL = getTimeMultiplier(toNormalized(kLeftTime));
  float mR = getTimeMultiplier(toNormalized(kRightTime));
  if (toNormalized(kLeftDot) != 0.f) mL *= 2.f / 3.f;
  if (toNormalized(kRightDot) != 0.f) mR *= 2.f / 3.f;
  if (toNormalized(kLeftTriplet) != 0.f) mL *= 1.5f;
  if (toNormalized(kRightTriplet) != 0.f) mR *= 1.5f;
  double bpm = manualTempo;
  if (toNormalized(kDelaySync) != 0.f) {
    // Host time is refreshed first so that the delay follows the tempo of this block, not the one
    // read after the last.
    updateTimeInfo();
    bpm = hostTime().tempo();
  }
  delay.setParam(CStereoDelayLine::kLeftDelayMs, (float)(60000.0 / bpm / mL));
  delay.setParam(CStereoDelayLine::kRightDelayMs, (float)(60000.0 / bpm / mR));
}

void CMerrowDelays2Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                        VstInt32 outputCount) {
  const float bypass = toNormalized(kBypass);
  // The normalized level becomes decibels, then a linear gain: 0.5 is 0 dB and a gain of 1, and
  // 1.0 is 24 dB and a gain of about 15.85.
  const double gi = std::pow(10.0, ((double)toNormalized(kInputLevel) * 48.0 - 24.0) / 20.0);
  const double go = std::pow(10.0, ((double)toNormalized(kOutputLevel) * 48.0 - 24.0) / 20.0);
  const float mix = toNormalized(kMix);
  const float dry = 1.f - mix;
  const bool filters = toNormalized(kFilter) != 0.f;
  const float d = toNormalized(kOverdrive);
  // At an overdrive of 0.01 or less the stage is skipped altogether, so the signal passes it
  // unchanged.
  const bool driven = d > 0.01f;
  if (driven) drive.setDrive(d);
  const bool limit = toNormalized(kPeakLimit) != 0.f;
  const float k = 0.5f * (1.f - toNormalized(kStereoWidth));
  const float loop = toNormalized(kInLoop);
  // Truncated and then clamped, so the row index into kOrders stays within 0 to 5.
  int mode = (int)(toNormalized(kFxMode) * 5.f);
  if (mode < 0) mode = 0;
  if (mode > 5) mode = 5;
  prepareBlock(frames);

  const Stage* order = kOrders[mode];
  const double fall = fallFactor;
  // Copied after prepareBlock has read the old LFO value, and stored back once all frames are
  // done.
  float m[5] = {meterLevels[0], meterLevels[1], meterLevels[2], meterLevels[3], meterLevels[4]};
  const int channels = outputCount >= 2 ? 2 : 1;

  // Kept because frames is set to 0 after processStereo, while the check at the end still asks
  // whether the block held any frames.
  const VstInt32 blockFrames = frames;
  if (bypass < 0.5f && channels == 2) {
    processStereo(inputs, outputs, frames, inputCount, m, Gains{gi, go, mix, dry, k, loop}, mode, filters, driven,
                  limit);
    frames = 0;  // done; the frame loop below serves bypass and mono
  }
  for (VstInt32 i = 0; i < frames; ++i) {
    // Advances in bypass too, so the sweep goes on in time while the effect is bypassed.
    m[kLfoValue] = lfo.nextValue(0);
    float c[2] = {0.f, 0.f};
    for (int j = 0; j < channels; ++j) {
      // With a single input, the right channel is fed from the left one.
      const float* in = (j == 1 && inputCount >= 2) ? inputs[1] : inputs[0];
      float& inMeter = m[kInputLeft + j];
      float& outMeter = m[kOutputLeft + j];
      // Bypass copies the raw input with no level applied and feeds no stage, so the delay buffers
      // stand still; the meters only fall.
      if (bypass >= 0.5f) {
        outputs[j][i] = in[i];
        inMeter = flushDenormal((float)(inMeter * fall));
        outMeter = flushDenormal((float)(outMeter * fall));
        continue;
      }
      // A sample that is not finite enters as silence, so the delay buffer,
      // the filter states and the limiter gain cannot turn not a number.
      const float plain = std::isfinite(in[i]) ? in[i] : 0.f;
      const float x = (float)(plain * gi);
      follow(inMeter, x, fall);
      float v = x;
      for (int s = 0; s < 3; ++s) {
        switch (order[s]) {
          case kDrive:
            if (driven) v = drive.process(j, v);
            break;
          case kFilters:
            if (filters) {
              v = lowCut.processBiquad(v, j, 1.f);
              v = highCut.processBiquad(v, j, 0.f);
            }
            break;
          case kDelays:
            // Both uses of v are the stage's input, since the assignment comes last. With a
            // delayed sample of 0.2, an input of 0.5 and InLoop at 1, the result is 0.7.
            v = delay.process(j, v) + v * loop;
            break;
        }
      }
      const float wet = (float)(v * go);
      c[j] = plain * dry + wet * mix;
      inMeter = flushDenormal(inMeter);
      outMeter = flushDenormal(outMeter);
    }
    if (bypass >= 0.5f) continue;
    if (channels == 2) {
      outputs[0][i] = c[0] * (1.f - k) + c[1] * k;
      outputs[1][i] = c[1] * (1.f - k) + c[0] * k;
    } else {
      outputs[0][i] = c[0];
    }
    for (int j = 0; j < channels; ++j) {
      // The limiter precedes the meter, so the output meter shows the limited level.
      if (limit) outputs[j][i] = limiter.step(j, outputs[j][i]);
      follow(m[kOutputLeft + j], outputs[j][i], fall);
    }
    // Mono has no right output, so its meter mirrors the left one.
    if (channels == 1) m[kOutputRight] = m[kOutputLeft];
    for (int q = 0; q < 4; ++q) m[q] = flushDenormal(m[q]);
  }
  for (int q = 0; q < 5; ++q) meterLevels[q] = m[q];
  // A host answers one time for a whole process call: one question a block
  // leaves what the settings and the editor read as it was.
  if (blockFrames > 0) updateTimeInfo();
}

void CMerrowDelays2Effect::processStereo(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                         float* m, const Gains& g, int mode, bool filters, bool driven,
                                         bool limit) {
  // The steps of the frame loop stage after stage over a stretch: the drive,
  // whose follower both channels share, takes both channels frame by frame.
  float plain[2][kStretch], x[2][kStretch], v[2][kStretch];
  // Each stretch of both inputs is copied into plain before its outputs are written, so a host may
  // pass the same buffers for input and output.
  const float* in[2] = {inputs[0], inputCount >= 2 ? inputs[1] : inputs[0]};
  const double fall = fallFactor;
  const float keep = 1.f - g.k;
  const Stage* order = kOrders[mode];
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    // Never more than the local arrays hold: 600 frames run as 256, 256 and 88.
    const VstInt32 n = frames - start < kStretch ? frames - start : kStretch;
    // Only the stretch's last LFO value is read: it is the meter's.
    m[kLfoValue] = lfo.lastOfValues(0, n);
    for (int j = 0; j < 2; ++j) takeInput(in[j] + start, g.gi, plain[j], x[j], v[j], n);
    for (int s = 0; s < 3; ++s) {
      switch (order[s]) {
        case kDrive:
          if (driven) drive.processBlockStereo(v[0], v[1], n);
          break;
        case kFilters:
          if (filters) CPassFilters::processBiquadCascadeStereo(lowCut, 1.f, highCut, 0.f, v[0], v[1], n);
          break;
        case kDelays:
          for (int j = 0; j < 2; ++j) delay.processBlockLooped(j, v[j], n, g.loop);
          break;
      }
    }
    float* outL = outputs[0] + start;
    float* outR = outputs[1] + start;
    mixAndSpread(plain, v, g, keep, outL, outR, n);
    if (limit) limiter.stepBlockStereo(outL, outR, n);
    // The meters in scalars, side by side, with the flushes of the frame
    // loop: an output meter's flush after its step and the one before its
    // next step are tested together.
    float inMeterL = m[kInputLeft], inMeterR = m[kInputRight];
    float outMeterL = flushDenormalPredicted(m[kOutputLeft]), outMeterR = flushDenormalPredicted(m[kOutputRight]);
    for (VstInt32 i = 0; i < n; ++i) {
      follow(inMeterL, x[0][i], fall);
      follow(inMeterR, x[1][i], fall);
      inMeterL = flushTwicePredicted(inMeterL);
      inMeterR = flushTwicePredicted(inMeterR);
      follow(outMeterL, outL[i], fall);
      follow(outMeterR, outR[i], fall);
      // After the last frame only the flush that follows the step is due, and it comes below the
      // loop; the one before the next step opens the next stretch.
      if (i + 1 < n) {
        outMeterL = flushTwicePredicted(outMeterL);
        outMeterR = flushTwicePredicted(outMeterR);
      }
    }
    outMeterL = flushDenormalPredicted(outMeterL);
    outMeterR = flushDenormalPredicted(outMeterR);
    m[kInputLeft] = inMeterL;
    m[kInputRight] = inMeterR;
    m[kOutputLeft] = outMeterL;
    m[kOutputRight] = outMeterR;
  }
}
