/*
 * Runs the K-Maximizer's audio and meters. applyParameter turns settings into gains or passes them
 * to the maximiser, and runLoop applies these per sample: input trim, maximiser, output factor.
 * The same loop leaves its readings in the meters array, which getParameter hands out under
 * indexes above the real parameters. Meter decay and maximiser depend on the internal rate, so
 * setSampleRate refreshes both.
 */
#include "CKMaximizerEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CKMaximizerEditor.h"
#include "DspCommon.h"
#include "KMeters.h"
#include "TextBuffer.h"
#include "ValueFormatters.h"

namespace {

using Fx = CKMaximizerEffect;

const VstInt32 kLowestRate = 44100;
const size_t kParameterTextSize = 32;
const double kSilenceDb = -90.0;

// cubeRoot(0.0009000900317914784f): the release of the welcome program.
constexpr float kReleaseWelcome = 0x1.8b7a44p-4f;

// Row order must follow the parameter enum. The negative zeros show in the display: -30 * -0 is +0
// and prints 0.0, while +0 would print -0.0.
constexpr ParameterRow kRows[Fx::kNumParams] = {
    Fx::row("Input Left", 1.f),
    Fx::row("Input Right", 1.f),
    Fx::row("Threshold", -0.f),
    Fx::row("OutCeiling", -0.f),
    Fx::row("Release", kReleaseWelcome),
    Fx::row("Meter Switch", 0.5f),
    Fx::row("Bypass", 0.f),
};
static_assert(parameterRowsFit(kRows), "K-Maximizer parameter rows");

// 10^(dB/20) in double precision, or 0 at and below -90 dB.
float levelFactor(double db) { return db <= kSilenceDb ? 0.f : (float)std::pow(10.0, db * 0.05); }

// The release values are the cube roots of the release fractions, through a
// double-precision power with the single-precision exponent 1/3.
float cubeRoot(float v) { return (float)std::pow((double)v, (double)(1.f / 3.f)); }

// Lifts low levels so that they stay visible on a meter: 0.1 reads about 0.33, while 0 and 1 stay
// put.
float shapedLevel(float level) { return (float)std::pow((double)level, 0.485); }

}  // namespace

// The trims and the output factor start at 0, which is silence until applyParameter has run for
// them. completeConstruction comes last, when the members exist and virtual calls reach this
// class.
CKMaximizerEffect::CKMaximizerEffect(audioMasterCallback audioMaster)
    : CKEffect(audioMaster, kNumParams, kUniqueId, "K-Maximizer", kNumPrograms, kRows, Refused::kNonFinite),
      maximizer(wholeSampleRate(getSampleRate()), CMaximizer::Form::KMaximizer) {
  plainValueMode = false;
  fallFactor = kmeter::fallCoefficient((double)getInternalRate());
  completeConstruction();
}

AEffEditor* CKMaximizerEffect::createEditor() { return new CKMaximizerEditor(this); }

// Fills programs 1 to 6 from rows[p - 1] and leaves program 0 alone. The cube roots undo the
// cubing in the display: CD Master's release shows 10.0.
void CKMaximizerEffect::fillFactoryPrograms() {
  struct Row {
    const char* name;
    float threshold, ceiling, release;
  };
  const Row rows[] = {
      {"CD Master", 1.f / 6.f, -0.f, cubeRoot(0.00999009981751442f)},
      {"Final Master", 2.f / 15.f, -0.f, cubeRoot(0.013990139588713646f)},
      {"Hi Gain Limiting", 0.27f, 0.f, 0.3f},
      {"Hot and Pumpy", 1.f / 3.f, -0.f, cubeRoot(0.44779446721076965f)},
      {"Moderate Limiter", 0.2f, 0.f, 0.48f},
      {"VoiceOver", 0.4f, 0.1f, 0.61f},
  };
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    const Row& r = rows[p - 1];
    float* v = bank.values(p);
    v[kInputLeft] = 1.f;
    v[kInputRight] = 1.f;
    v[kThreshold] = r.threshold;
    v[kOutCeiling] = r.ceiling;
    v[kRelease] = r.release;
    v[kMeterSwitch] = 0.5f;
    v[kBypass] = 0.f;
    bank.setName(p, r.name);
  }
}

// Positions 0, 1 and 2 become 0, 0.5 and 1, the exact values runLoop compares with. Out-of-range
// input is clamped, and NaN becomes 0.
float CKMaximizerEffect::fromPlainValue(VstInt32 index, float value) {
  return index == kMeterSwitch ? std::fmin(std::fmax(value, 0.f), 2.f) / 2.f : value;
}

// A trim of 0.5 means -15 dB, a factor of about 0.178; an output ceiling of 0 gives a factor of 1.
void CKMaximizerEffect::applyParameter(VstInt32 index, float x) {
  switch (index) {
    case kInputLeft:
      leftGain = levelFactor(30.0 * x - 30.0);
      break;
    case kInputRight:
      rightGain = levelFactor(30.0 * x - 30.0);
      break;
    case kThreshold:
      maximizer.setParam(3, x);
      break;
    case kOutCeiling:
      outFactor = levelFactor(-30.0 * x);
      break;
    case kRelease:
      maximizer.setParam(2, x);
      break;
    default:
      break;
  }
  // stored has no slot for bypass, so writing it there would run past the array.
  if (index == kBypass)
    bypass = x != 0.f ? 1.f : 0.f;
  else
    stored[index] = x;
}

float CKMaximizerEffect::getParameter(VstInt32 index) {
  if (index >= 0 && index < kBypass) return stored[index];
  switch (index) {
    case kBypass: return bypass;
    case kMaximizerLeft: return shapedLevel(meters[0].maximizerLevel);
    case kMaximizerRight: return shapedLevel(meters[1].maximizerLevel);
    case kOutputLeft: return shapedLevel(meters[0].outputLevel);
    case kOutputRight: return shapedLevel(meters[1].outputLevel);
    case kGainLeft: return meters[0].gain;
    case kGainRight: return meters[1].gain;
    // Full scale reads 0.665, and the resting floor about 0.004.
    case kNeedleLeft: return (float)(0.665 * std::pow((double)meters[0].needle, 0.485));
    case kNeedleRight: return (float)(0.665 * std::pow((double)meters[1].needle, 0.485));
    default: return 0.f;
  }
}

void CKMaximizerEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  if (index == kBypass) return formatOnOff(bypass, text);
  const float x = stored[index];
  float shown;
  switch (index) {
    case kInputLeft:
    case kInputRight: shown = 30.f * x - 30.f; break;
    case kThreshold:
    case kOutCeiling: shown = -30.f * x; break;
    // 0.3 gives 0.027 * 999.99 + 0.01, shown as 27.0.
    case kRelease: shown = x * x * x * 999.99f + 0.01f; break;
    default: return formatScale100(x, text);
  }
  std::snprintf(text, kParameterTextSize, "%.1f", (double)shown);
}

// The base class goes first because the lines after it read the internal rate.
void CKMaximizerEffect::setSampleRate(float rate) {
  const float floored = rate >= (float)kLowestRate ? rate : (float)kLowestRate;  // NaN too
  CTarnwellVST::setSampleRate(floored);
  fallFactor = kmeter::fallCoefficient((double)getInternalRate());
  maximizer.setSampleRate((float)getInternalRate());
}

void CKMaximizerEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                     VstInt32 outputCount) {
  runLoop(inputs, outputs, frames, inputCount, outputCount);
}

void CKMaximizerEffect::runLoop(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                VstInt32 outputCount) {
  // The maximiser has two channels.
  const int channels = outputCount < 2 ? (outputCount < 1 ? 0 : 1) : 2;
  const float* in[2] = {inputs[0], inputCount < 2 ? inputs[0] : inputs[1]};
  const double d = fallFactor;
  const float gains[2] = {leftGain, rightGain};
  const float meterSwitch = stored[kMeterSwitch];
  for (VstInt32 i = 0; i < frames; ++i) {
    // Both inputs are read before either output is written, so input and output may share buffers.
    const float source[2] = {in[0][i] + kDenormalGuard, in[1][i] + kDenormalGuard};
    for (int j = 0; j < channels; ++j) {
      ChannelMeters& m = meters[j];
      float out;
      // The maximiser is not stepped during bypass; the level meters decay and the gain reading
      // takes the fall factor.
      if (bypass != 0.f) {
        out = source[j];
        kmeter::fall(m.maximizerLevel, d);
        kmeter::fall(m.outputLevel, d);
        kmeter::fall(m.needle, d);
        m.gain = (float)d;
      } else {
        const float x = source[j] * gains[j];
        float y = 0.f;
        m.gain = maximizer.process(j, x, &y);
        const float z = outFactor * y;
        kmeter::follow(m.maximizerLevel, std::fabs(y), d);
        kmeter::follow(m.outputLevel, std::fabs(z), d);
        // 0 meters the trimmed input and 0.5 the final output, both held at the floor. At 1 the
        // needle falls without a floor, and other values leave it still.
        if (meterSwitch == 0.f || meterSwitch == 0.5f) {
          kmeter::follow(m.needle, std::fabs(meterSwitch == 0.f ? x : z), d);
          if (m.needle < kNeedleFloor) m.needle = kNeedleFloor;
        } else if (meterSwitch == 1.f) {
          kmeter::fall(m.needle, d);
        }
        out = z;
      }
      kmeter::flush(m.maximizerLevel);
      kmeter::flush(m.outputLevel);
      kmeter::flush(m.gain);
      kmeter::flush(m.needle);
      outputs[j][i] = out;
    }
  }
}
