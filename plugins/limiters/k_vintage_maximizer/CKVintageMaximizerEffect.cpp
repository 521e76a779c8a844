/*
 * Runs the K-Vintage Maximizer's audio: a three-band split, a gain and clamp per band, the sum
 * into the maximiser, then output gain, limiter and a final clamp. processBlock sends stereo
 * output through processStretch, which works stage by stage on short pieces, and anything narrower
 * through runLoop, which takes one sample through the whole chain. Both share the filter,
 * maximiser, limiter and meter state, so a change to the chain belongs in both. applyParameter
 * supplies their gains, and getParameter reads their meters.
 */
#include "CKVintageMaximizerEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CKVintageMaximizerEditor.h"
#include "DspCommon.h"
#include "KMeters.h"
#include "TextBuffer.h"
#include "ValueFormatters.h"

namespace {

using Fx = CKVintageMaximizerEffect;

const VstInt32 kLowestRate = 44100;
const size_t kParameterTextSize = 32;
// The limiter's release is fixed; the Release parameter goes to the maximiser.
const float kLimiterReleaseMs = 100.f;

// crossoverValue of 250 Hz and 4 kHz (ratios 3.9682539 and 63.49206).
constexpr float kLowMidWelcome = 0x1.fdc9fep-3f;
constexpr float kHiMidWelcome = 0x1.7fd0b8p-1f;

// Row order is parameter order. A band level of 0.5 is 0 dB.
constexpr ParameterRow kRows[Fx::kNumParams] = {
    Fx::row("Low Mid Freq", kLowMidWelcome),
    Fx::row("Hi Mid Freq", kHiMidWelcome),
    Fx::row("L-Level", 0.5f),
    Fx::row("M-Level", 0.5f),
    Fx::row("H-Level", 0.5f),
    Fx::row("Threshold", -0.f),
    Fx::row("Output Level", 0.f),
    Fx::row("Release", 0.f),
    Fx::row("Bypass", 0.f),
};
static_assert(parameterRowsFit(kRows), "K-Vintage Maximizer parameter rows");

// The normalised crossover value of a frequency ratio to 63 Hz.
float crossoverValue(float ratio) { return std::log(ratio) / std::log(253.97f); }

// NaN fails both comparisons and comes back unchanged.
float clampSample(float x) { return x < -1.f ? -1.f : (x > 1.f ? 1.f : x); }

}  // namespace

// The inverse of crossoverValue: 0 gives 63 Hz, 0.5 about 1004 Hz and 1 about 16 kHz.
float CKVintageMaximizerEffect::crossoverHertz(float x) { return (float)(63.0 * std::pow(253.97, (double)x)); }

void CKVintageMaximizerEffect::frequencyText(float x, char* text) {
  const float f = crossoverHertz(x);
  // 1004 Hz shows as 1.0 Khz, 250 Hz as 250.0 Hz.
  if (f > 999.f)
    std::snprintf(text, kFormattedTextSize, "%.1f Khz", (double)(f / 1000.f));
  else
    std::snprintf(text, kFormattedTextSize, "%.1f Hz", (double)f);
}

// The limiter has no rate of its own at this point, so its release is set here from the internal
// rate. completeConstruction runs last, once every processor is ready to take parameter values.
CKVintageMaximizerEffect::CKVintageMaximizerEffect(audioMasterCallback audioMaster)
    : CKEffect(audioMaster, kNumParams, kUniqueId, "K-Vintage Maximizer", kNumPrograms,
               kRows, Refused::kNonFinite, false),
      crossover(wholeSampleRate(getSampleRate())),
      maximizer(wholeSampleRate(getSampleRate()), CMaximizer::Form::KVintageMaximizer) {
  limiter.setRelease(kLimiterReleaseMs, getInternalRate());
  limiter.reset();
  fallFactor = kmeter::fallCoefficient((double)getInternalRate());
  completeConstruction();
}

AEffEditor* CKVintageMaximizerEffect::createEditor() { return new CKVintageMaximizerEditor(this); }

// Starts at program 1 and takes rows[p - 1], leaving program 0 alone. CD Master's ratios stand for
// 130 Hz and 4 kHz, since 63 * 2.063492 is 130.
void CKVintageMaximizerEffect::fillFactoryPrograms() {
  struct Row {
    const char* name;
    float values[kNumParams];
  };
  const Row rows[] = {
      {"CD Master",
       {crossoverValue(2.063492f), crossoverValue(63.49206f), 0.5f, 0.5f, 0.5f, 0.2f, 1.f / 3.f,
        std::sqrt(0.019207682f), 0.f}},
      {"Hot Limit Master",
       {crossoverValue(3.0349207f), crossoverValue(93.650795f), 0.5f, 0.5f, 0.5916667f, 0.26666668f, 0.5f,
        std::sqrt(0.4077631f), 0.f}},
      {"Hot Mastering", {0.09f, 0.81f, 0.5f, 0.5f, 0.61f, 0.32f, 0.55f, 0.48f, 0.f}},
  };
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    float* v = bank.values(p);
    for (VstInt32 i = 0; i < kNumParams; ++i) v[i] = rows[p - 1].values[i];
    bank.setName(p, rows[p - 1].name);
  }
}

void CKVintageMaximizerEffect::applyParameter(VstInt32 index, float x) {
  switch (index) {
    case kLowMidFreq: crossover.setLowFreq(crossoverHertz(x)); break;
    case kHiMidFreq: crossover.setHighFreq(crossoverHertz(x)); break;
    case kLowLevel:
    case kMidLevel:
    case kHighLevel: {
      // 0 gives -6 dB, a factor of about 0.5, and 1 gives +6 dB, about 2. Within that range the
      // silence case is not reached.
      const float db = 12.f * x - 6.f;
      bandGains[index - kLowLevel] = db <= -90.f ? 0.f : (float)std::pow(10.0, (double)db / 20.0);
      break;
    }
    case kThreshold: maximizer.setParam(3, x); break;
    // One third gives 3 dB, a factor of about 1.41; 1 gives 9 dB, about 2.82.
    case kOutputLevel: outGain = (float)std::pow(10.0, 9.0 * x / 20.0); break;
    case kRelease: maximizer.setParam(2, x); break;
    default: break;
  }
  if (index == kBypass)
    bypass = x != 0.f ? 1.f : 0.f;
  else
    stored[index] = x;
}

// Settings come first, then the meter indexes. Levels are shaped for display, gains are returned
// as they are, and unknown indexes read 0.
float CKVintageMaximizerEffect::getParameter(VstInt32 index) {
  if (index >= 0 && index < kBypass) return stored[index];
  switch (index) {
    case kBypass: return bypass;
    case kInputLeft: return kmeter::shaped(inputMeters[0]);
    case kInputRight: return kmeter::shaped(inputMeters[1]);
    case kOutputLeft: return kmeter::shaped(outputMeters[0]);
    case kOutputRight: return kmeter::shaped(outputMeters[1]);
    case kGainLeft: return gainMeters[0];
    case kGainRight: return gainMeters[1];
    default: return 0.f;
  }
}

void CKVintageMaximizerEffect::getParameterDisplay(VstInt32 index, char* text) {
  // An index out of range leaves text untouched.
  if (index < 0 || index >= kNumParams) return;
  if (index == kBypass) return formatOnOff(bypass, text);
  const float x = stored[index];
  switch (index) {
    case kLowMidFreq:
    case kHiMidFreq: return frequencyText(x, text);
    case kLowLevel:
    case kMidLevel:
    case kHighLevel: return formatDecibels24(x, text);
    case kThreshold: std::snprintf(text, kParameterTextSize, "%.1f", (double)(-30.f * x)); return;
    case kOutputLevel: std::snprintf(text, kParameterTextSize, "%.1f", (double)(9.f * x)); return;
    default: return formatMilliseconds2500(x, text);
  }
}

// The base class takes the rate first, because the internal rate is read afterwards. The crossover
// gets the floored rate itself, while the maximiser, limiter and meter decay get the internal one.
// The limiter is reset after its release changes, as in the constructor.
void CKVintageMaximizerEffect::setSampleRate(float rate) {
  const float floored = rate >= (float)kLowestRate ? rate : (float)kLowestRate;  // NaN too
  CTarnwellVST::setSampleRate(floored);
  fallFactor = kmeter::fallCoefficient((double)getInternalRate());
  crossover.setSampleRate(floored);
  maximizer.setSampleRate((float)getInternalRate());
  limiter.setRelease(kLimiterReleaseMs, getInternalRate());
  limiter.reset();
}

// Clears the audio state of the three processors; the meters keep their readings.
void CKVintageMaximizerEffect::resetDsp() {
  crossover.reset();
  limiter.reset();
  maximizer.reset();
}

void CKVintageMaximizerEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                            VstInt32 outputCount) {
  // processStretch always writes two outputs, so fewer than two must take the sample loop.
  if (outputCount < 2 || frames <= 0) return runLoop(inputs, outputs, frames, inputCount, outputCount);
  // A single input feeds both channels.
  const float* right = inputCount < 2 ? inputs[0] : inputs[1];
  for (VstInt32 first = 0; first < frames; first += kStretch) {
    // The last piece may be shorter than kStretch.
    const int n = frames - first < kStretch ? static_cast<int>(frames - first) : kStretch;
    processStretch(inputs[0] + first, right + first, outputs[0] + first, outputs[1] + first, n);
  }
}

namespace {

// kmeter::follow, then kmeter::flush, choosing without a branch.
inline void followAndFlush(float& meter, float v, double coefficient) {
  // A louder value is taken at once, otherwise the meter decays: with a coefficient of 0.9, 0.5
  // followed by 0.2 reads 0.45. A NaN value fails the comparison, so the meter just falls.
  const float fallen = static_cast<float>(meter * coefficient);
  meter = flushDenormal(v > meter ? v : fallen);
}

}  // namespace

// Stage after stage over the stretch, each as the sample loop steps it; the
// maximiser and the limiter, whose state both channels share, step left then
// right each frame.
void CKVintageMaximizerEffect::processStretch(const float* inLeft, const float* inRight, float* outLeft,
                                              float* outRight, int n) {
  // The work arrays hold kStretch samples per channel, so a longer piece would overrun them.
  if (n <= 0 || n > kStretch) return;
  const double d = fallFactor;
  float inL = inputMeters[0], inR = inputMeters[1], outL = outputMeters[0], outR = outputMeters[1];
  float gain[2] = {gainMeters[0], gainMeters[1]};
  float y[2][kStretch];
  // Bypass is read once per stretch here, once per sample in runLoop. While it is on, the
  // crossover, maximiser and limiter are not stepped.
  if (bypass != 0.f) {
    for (int i = 0; i < n; ++i) {
      y[0][i] = inLeft[i] + kDenormalGuard;
      y[1][i] = inRight[i] + kDenormalGuard;
      for (float* m : {&inL, &inR, &outL, &outR}) {
        kmeter::fall(*m, d);
        kmeter::flush(*m);
      }
    }
    gain[0] = gain[1] = flushDenormal((float)d);
  } else {
    float mid[2][kStretch], low[2][kStretch], high[2][kStretch];
    for (int i = 0; i < n; ++i) {
      const float l = inLeft[i] + kDenormalGuard, r = inRight[i] + kDenormalGuard;
      // A non-finite sample would stay in the crossover's state for good.
      mid[0][i] = std::isfinite(l) ? l : 0.f;
      mid[1][i] = std::isfinite(r) ? r : 0.f;
    }
    // mid goes in holding the input and comes back holding the middle band.
    crossover.splitBlockStereo(mid[0], mid[1], low[0], low[1], high[0], high[1], n);
    const float g0 = bandGains[0], g1 = bandGains[1], g2 = bandGains[2];
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < n; ++i) {
        // Each band is clamped on its own, so the sum that enters the maximiser can reach 3 in
        // magnitude.
        const float lo = clampSample(g0 * low[c][i]);
        const float mi = clampSample(g1 * mid[c][i]);
        const float hi = clampSample(g2 * high[c][i]);
        // Summed in the same order as in runLoop, because float addition rounds differently in
        // another order.
        y[c][i] = (lo + mi) + hi;
      }
    maximizer.processChannelsBlock(y[0], y[1], n, gain);
    // The output gain comes after the maximiser and can lift its signal by up to 9 dB, which the
    // limiter and the clamp then deal with.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < n; ++i) y[c][i] = outGain * y[c][i];
    limiter.processBlockStereo(y[0], y[1], n);
    // The four meters side by side; the input is still there to read.
    for (int i = 0; i < n; ++i) {
      followAndFlush(inL, std::fabs(inLeft[i] + kDenormalGuard), d);
      followAndFlush(inR, std::fabs(inRight[i] + kDenormalGuard), d);
      // Clamped before metering, so the output meters show what is really sent out.
      y[0][i] = clampSample(y[0][i]);
      y[1][i] = clampSample(y[1][i]);
      followAndFlush(outL, std::fabs(y[0][i]), d);
      followAndFlush(outR, std::fabs(y[1][i]), d);
    }
    gain[0] = flushDenormal(gain[0]);
    gain[1] = flushDenormal(gain[1]);
  }
  inputMeters[0] = inL;
  inputMeters[1] = inR;
  outputMeters[0] = outL;
  outputMeters[1] = outR;
  gainMeters[0] = gain[0];
  gainMeters[1] = gain[1];
  // The outputs are written last. If they share buffers with the inputs, an earlier write would
  // spoil the input that the meter loop still reads.
  std::memcpy(outLeft, y[0], n * sizeof(float));
  std::memcpy(outRight, y[1], n * sizeof(float));
}

void CKVintageMaximizerEffect::runLoop(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                       VstInt32 outputCount) {
  // The maximiser and the crossover have two channels.
  const int channels = outputCount < 2 ? (outputCount < 1 ? 0 : 1) : 2;
  const float* in[2] = {inputs[0], inputCount < 2 ? inputs[0] : inputs[1]};
  const double d = fallFactor;
  for (VstInt32 i = 0; i < frames; ++i) {
    // Both inputs are fetched before the channel loop writes, which keeps shared buffers usable.
    const float source[2] = {in[0][i] + kDenormalGuard, in[1][i] + kDenormalGuard};
    for (int c = 0; c < channels; ++c) {
      const float x = source[c];
      float y;
      if (bypass != 0.f) {
        y = x;
        kmeter::fall(inputMeters[c], d);
        kmeter::fall(outputMeters[c], d);
        // Takes the fall factor as the gain reading, as processStretch does in bypass.
        gainMeters[c] = (float)d;
      } else {
        kmeter::follow(inputMeters[c], std::fabs(x), d);
        // A non-finite sample would stay in the crossover's state for good.
        float low = 0.f, mid = 0.f, high = 0.f;
        crossover.split(c, std::isfinite(x) ? x : 0.f, &low, &mid, &high);
        low = clampSample(bandGains[0] * low);
        mid = clampSample(bandGains[1] * mid);
        high = clampSample(bandGains[2] * high);
        // The same stages as in processStretch, one sample at a time: maximiser, output gain,
        // limiter, clamp, then the output meter.
        const float s = (low + mid) + high;
        y = 0.f;
        gainMeters[c] = maximizer.process(c, s, &y);
        y = outGain * y;
        limiter.process(y);
        y = clampSample(y);
        kmeter::follow(outputMeters[c], std::fabs(y), d);
      }
      kmeter::flush(inputMeters[c]);
      kmeter::flush(outputMeters[c]);
      kmeter::flush(gainMeters[c]);
      outputs[c][i] = y;
    }
  }
}
