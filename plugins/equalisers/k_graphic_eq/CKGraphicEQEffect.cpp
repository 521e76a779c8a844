/*
 * Runs audio through input gain, the fifteen bands, output gain and an optional limiter, with a
 * meter for each channel. Parameter changes arrive in applyParameter, which keeps the value for
 * getParameter and derives gains and filters from it. processBlock cuts the host's block into
 * stretches that fit the work buffers. Within processStretch the buffer named stretch holds the
 * signal before the output gain and levelled the signal after it.
 */
#include "CKGraphicEQEffect.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CKGraphicEQEditor.h"
#include "KMeters.h"
#include "TextBuffer.h"
#include "ValueFormatters.h"

namespace {

using Fx = CKGraphicEQEffect;

// The level controls: 29x - 24 dB.
const float kLevelSpanDb = 29.f;
// The controls therefore run from -24 dB at 0 to +5 dB at 1.
const float kLevelOffsetDb = 24.f;

const VstInt32 kUniqueId = CCONST('K', 'g', 'q', '8');

// 0 dB on both levels: 24/29.
constexpr float kUnityLevel = 0.8275862f;

// Bands flat, Q 0.5, levels at 0 dB, limiter and bypass off, meter at the
// output.
constexpr ParameterRow kRows[Fx::kNumParams] = {
    Fx::row("40Hz", 0.5f),
    Fx::row("63Hz", 0.5f),
    Fx::row("100Hz", 0.5f),
    Fx::row("160Hz", 0.5f),
    Fx::row("250Hz", 0.5f),
    Fx::row("400Hz", 0.5f),
    Fx::row("630Hz", 0.5f),
    Fx::row("1Khz", 0.5f),
    Fx::row("1.6Khz", 0.5f),
    Fx::row("2.5Khz", 0.5f),
    Fx::row("4Khz", 0.5f),
    Fx::row("6.3Khz", 0.5f),
    Fx::row("10Khz", 0.5f),
    Fx::row("14Khz", 0.5f),
    Fx::row("16Khz", 0.5f),
    Fx::row("Q", 0.5f),
    Fx::row("Input Level", kUnityLevel),
    Fx::row("Output Level", kUnityLevel),
    Fx::row("Limiter", 0.f),
    Fx::row("Bypass", 0.f),
    Fx::row("Meter Switch", 0.5f),
};
static_assert(parameterRowsFit(kRows), "K-Graphic EQ parameter rows");

// Holds control values from 0 to 1, not decibels: a band at 0.77 means 48 * 0.77 - 24 = 12.96 dB.
struct FactoryProgram {
  const char* name;
  float bands[CEQ15::kBands];
  float q;
};

// One entry fewer than there are programs, because program 0 is not filled from this table.
const FactoryProgram kFactory[CKGraphicEQEffect::kNumPrograms - 1] = {
    {"HiFi Mix EQ",
     {0.77f, 0.67f, 0.58f, 0.52f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.54f, 0.6f, 0.69f, 0.79f},
     0.17f},
    {"Telephone", {0.f, 0.f, 0.f, 0.5f, 0.34f, 0.5f, 0.5f, 0.41f, 0.57f, 0.61f, 0.43f, 0.f, 0.f, 0.f, 0.f}, 0.25f},
};
// Gives 29 * 0.83 - 24 = 0.07 dB, a little above unity.
const float kFactoryLevel = 0.83f;

// Anything but 0 counts as on, so 0.2 becomes 1. The stored switches are thus exactly 0 or 1,
// which the display text relies on.
float flag(float x) { return x != 0.f ? 1.f : 0.f; }

}  // namespace

CKGraphicEQEffect::CKGraphicEQEffect(audioMasterCallback audioMaster)
    : CKEffect(audioMaster, kNumParams, kUniqueId, "K-Graphic EQ", kNumPrograms, kRows, Refused::kNonFinite),
      eq(wholeSampleRate(getSampleRate())) {
  plainValueMode = false;
  limiter.setRelease(kLimiterReleaseMs, internalRate);
  limiter.reset();
  decay = kmeter::fallCoefficient((double)internalRate);
  // Comes last, when the equaliser, limiter and meter fall are all set up for overrides that may
  // be called from here.
  completeConstruction();
}

CKGraphicEQEffect::~CKGraphicEQEffect() = default;

AEffEditor* CKGraphicEQEffect::createEditor() { return new CKGraphicEQEditor(this); }

void CKGraphicEQEffect::fillFactoryPrograms() {
  // Starts at 1, so table entry p - 1 belongs to program p.
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    const FactoryProgram& f = kFactory[p - 1];
    float* v = bank.values(p);
    // The copy works because the bands are parameters 0 to 14, in the same order as in the table.
    std::memcpy(v, f.bands, sizeof(f.bands));
    v[kQ] = f.q;
    v[kInputLevel] = kFactoryLevel;
    v[kOutputLevel] = kFactoryLevel;
    v[kLimiter] = 0.f;
    v[kBypass] = 0.f;
    v[kMeterSwitch] = 0.5f;
    bank.setName(p, f.name);
  }
}

void CKGraphicEQEffect::formatLevel(float x, char* text) {
  // The text buffer needs room for kFormattedTextSize characters; a value of 1 reads "5.0 dB".
  std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)(29.f * x - 24.f));
}

void CKGraphicEQEffect::setSampleRate(float rate) {
  // Rates below 44100 Hz (and unusable ones) run as 44100 Hz.
  if (!(rate >= 44100.f)) rate = 44100.f;
  // The base gets the rate first, because the lines below work from internalRate and not from the
  // argument.
  CTarnwellVST::setSampleRate(rate);
  decay = kmeter::fallCoefficient((double)internalRate);
  // Only stores the rate; the filters themselves follow with the setParameter call at the end.
  eq.setSampleRate((float)internalRate);
  limiter.setRelease(kLimiterReleaseMs, internalRate);
  limiter.reset();
  // Any parameter change redesigns every band at the new rate.
  setParameter(kBypass, getParameter(kBypass));
}

void CKGraphicEQEffect::resetDsp() {
  eq.reset();
  limiter.reset();
}

float CKGraphicEQEffect::fromPlainValue(VstInt32 index, float value) {
  // Plain positions 0, 1 and 2 become 0, 0.5 and 1. Values outside are clamped first, and NaN
  // comes out as 0 because fmax prefers the number.
  return index == kMeterSwitch ? std::fmin(std::fmax(value, 0.f), 2.f) / 2.f : value;
}

void CKGraphicEQEffect::applyParameter(VstInt32 index, float x) {
  if (index < CEQ15::kBands) {
    bands[index] = x;
  } else {
    switch (index) {
      case kQ:
        q = x;
        // The control is mirrored: 0 gives the narrowest bands, Q 2.0, and 1 the widest, Q 0.1.
        // The value is kept unmirrored in q for the host.
        eq.setQ(1.f - x);
        break;
      case kInputLevel:
        inputLevel = x;
        inputGain = levelGain(x, kLevelSpanDb, kLevelOffsetDb);
        break;
      case kOutputLevel:
        outputLevel = x;
        outputGain = levelGain(x, kLevelSpanDb, kLevelOffsetDb);
        break;
      case kLimiter:
        limiterOn = flag(x);
        break;
      case kBypass:
        bypass = flag(x);
        break;
      case kMeterSwitch:
        meterSwitch = x;
        break;
    }
  }
  // Runs after a change of any parameter, since a new Q or sample rate reaches a band only through
  // setBand. setSampleRate depends on this when it sets bypass to its own value.
  for (int b = 0; b < CEQ15::kBands; ++b) eq.setBand(b, bands[b]);
}

float CKGraphicEQEffect::getParameter(VstInt32 index) {
  if (index >= 0 && index < CEQ15::kBands) return bands[index];
  switch (index) {
    case kQ: return q;
    case kInputLevel: return inputLevel;
    case kOutputLevel: return outputLevel;
    case kLimiter: return limiterOn;
    case kBypass: return bypass;
    case kMeterSwitch: return meterSwitch;
    // Reports the first channel's meter only, shaped and scaled for the editor's film strip.
    case kMeterIndex: return kmeter::shaped(meters[0]) * 0.665f;
    default: return 0.f;
  }
}

void CKGraphicEQEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  const float x = getParameter(index);
  if (index < CEQ15::kBands) {
    std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)(48.f * x - 24.f));
    return;
  }
  switch (index) {
    case kQ:
      // The Q the bands are designed with, so the text and the sound agree.
      std::snprintf(text, kFormattedTextSize, "%.1f", (double)appliedQ(x));
      break;
    case kInputLevel:
    case kOutputLevel:
      formatLevel(x, text);
      break;
    case kLimiter:
    case kBypass:
      std::strcpy(text, x == 1.f ? "ON" : "OFF");
      break;
    case kMeterSwitch:
      // Shows the switch as a percentage: 0.0, 50.0 or 100.0 for its three positions.
      std::snprintf(text, kFormattedTextSize, "%.1f", (double)(100.f * x));
      break;
  }
}

void CKGraphicEQEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                     VstInt32 outputCount) {
  if (!inputs || !outputs || frames <= 0 || inputCount <= 0 || outputCount <= 0) return;
  // At most two outputs are written; any further ones are left as they were.
  const int channels = outputCount < 2 ? outputCount : 2;
  // A single input feeds both channels.
  const float* in[2] = {inputs[0], inputCount > 1 ? inputs[1] : inputs[0]};
  // The work buffers hold kStretch samples, so a longer block is taken in pieces and the last one
  // may be shorter.
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    const int n = (int)std::min<VstInt32>(kStretch, frames - start);
    processStretch(in, outputs, start, n, channels);
  }
}

void CKGraphicEQEffect::processStretch(const float* const* in, float** outputs, VstInt32 start, int n,
                                       int channels) {
  // In bypass neither the gains, the bands nor the limiter run, so their states stand still, while
  // the meters go on falling. The input passes with only the denormal guard added.
  if (bypass != 0.f) {
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) {
        RelaxedFloat& m = meters[c];
        kmeter::fall(m, decay);
        kmeter::flush(m);
        outputs[c][start + i] = in[c][start + i] + kDenormalGuard;
      }
    return;
  }
  // All channels are read into the work buffer before any output is written, so a host may pass
  // the same buffer as input and output.
  for (int c = 0; c < channels; ++c) {
    float* v = stretch[c];
    for (int i = 0; i < n; ++i) v[i] = inputGain * (in[c][start + i] + kDenormalGuard);
  }
  if (channels == 2)
    eq.processBlockStereo(stretch[0], stretch[1], n);
  else
    eq.processBlock(0, stretch[0], n);
  // Written to a second buffer because the meter may still need the signal from before the output
  // gain.
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < n; ++i) levelled[c][i] = outputGain * stretch[c][i];
  // The meters in locals for the stretch; each waits on itself only, so
  // they run side by side, and beside the limiter's gain.
  float m[2] = {meters[0], meters[1]};
  const float meterFrom = meterSwitch;
  // At 0 the meters follow the equalised signal ahead of the output gain and at 0.5 the signal
  // after it; at 1 they follow nothing and fall. With a value between these positions they hold
  // their level.
  const float (*follows)[kStretch] = meterFrom == 0.f ? stretch : levelled;
  const bool following = meterFrom == 0.f || meterFrom == 0.5f;
  const bool falling = meterFrom == 1.f;
  // Advances the meters by one sample. It captures by reference, so it changes the local levels,
  // which have to be stored back at the end.
  auto followAt = [&](int i) {
    for (int c = 0; c < channels; ++c) {
      if (following) {
        // A magnitude, and never read below the floor.
        kmeter::follow(m[c], std::fabs(follows[c][i]), decay);
        if (m[c] < kMeterFloor) m[c] = kMeterFloor;
      } else if (falling) {
        kmeter::fall(m[c], decay);
      }
      kmeter::flush(m[c]);
    }
  };
  // With the limiter on, followAt is handed to it so that both share one loop; otherwise the plain
  // loop below calls it for each sample.
  if (limiterOn != 0.f)
    limiter.processStereo(levelled[0], channels == 2 ? levelled[1] : nullptr, n, followAt);
  else
    for (int i = 0; i < n; ++i) followAt(i);
  for (int c = 0; c < channels; ++c) {
    // Carries the levels over to the next stretch, which starts from them.
    meters[c] = m[c];
    // The limiter works in place, so levelled holds the limited signal when it is on.
    for (int i = 0; i < n; ++i) outputs[c][start + i] = levelled[c][i];
  }
}
