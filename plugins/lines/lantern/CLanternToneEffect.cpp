/*
 * Scales the input by the output gain, runs it through a seven-band equaliser for each channel,
 * optionally flips the polarity and tracks peak levels. Settings arrive through parameterChanged,
 * which turns them into equaliser designs, outputFactor and phaseValue; processBlock works from
 * these and reads only the power switch from its parameter. The meters are written by
 * processBlock, cleared by suspend and read back through getParameter. A rate change must reach
 * the equalisers before the bands are designed again.
 */
#include "CLanternToneEffect.h"

#include <cmath>

#include "CLanternToneEditor.h"
#include "TextBuffer.h"

namespace {

const float kLowestRate = 44100.f;
const float kDenormalGuard = 1e-18f;
// Added on each frame so that a falling meter never decays into denormals. At 44100 Hz the level
// settles near 5e-20, where the floor makes up for what fallFactor takes away.
const float kMeterFloor = 1e-24f;
// Hosts hand out parameter text buffers of at least this size in practice.
const size_t kTextSize = 32;

// NaN fails the comparison and becomes 44100, but infinity would pass, so setSampleRate tests for
// finite values first.
float floorRate(float rate) { return rate >= kLowestRate ? rate : kLowestRate; }

// The band rows take their names from the product's identity.
constexpr ParameterRow kLeadingRows[] = {
    {"Internal Use", kUnitSwitch, 0, 1, 0, kTaperNone},
    {"Power", kUnitSwitch, 0, 1, 0, kTaperInteger},
};
static_assert(parameterRowsFit(kLeadingRows), "kLeadingRows: a name too long or a default out of range");
constexpr ParameterRow kBandRow = {nullptr, kUnitDecibels, -8, 8, 0, kTaperLinear};
constexpr ParameterRow kTrailingRows[] = {
    {"Output", kUnitDecibels, -8, 8, 0, kTaperLinear},
    {"Phase", kUnitSwitch, 0, 1, 0, kTaperInteger},
};
static_assert(parameterRowsFit(kTrailingRows), "kTrailingRows: a name too long or a default out of range");
// parameterChanged and processBlock address rows by these constants, while the tables are
// registered by position. Inserting a row without moving the constants stops the build here.
static_assert(CLanternToneEffect::kPowerIndex == 1 && CLanternToneEffect::kFirstBandIndex == 2 &&
                  CLanternToneEffect::kOutputIndex == CLanternToneEffect::kFirstBandIndex + CBandEQ::kBands &&
                  CLanternToneEffect::kPhaseIndex == CLanternToneEffect::kOutputIndex + 1 &&
                  CLanternToneEffect::kNumParams == CLanternToneEffect::kPhaseIndex + 1,
              "the rows lie in index order");

}  // namespace

EffectTraits CLanternToneEffect::lanternTraits() {
  EffectTraits traits;
  traits.generation = FrameworkGeneration::kFourth;
  // A longer chunk is taken for its first record, without a message.
  traits.oversizeChunk = OversizeChunk::kTakeRecord;
  return traits;
}

CLanternToneEffect::CLanternToneEffect(audioMasterCallback audioMaster, const LanternToneIdentity& identity)
    : CTarnwellVST(audioMaster, lanternTraits(), kNumParams, identity.uniqueId, identity.productName),
      leftEQ(identity.build, getSampleRate()),
      rightEQ(identity.build, getSampleRate()) {
  setLatency(0);
  // The definitions store their defaults in the entry that becomes current.
  setCurrentIndex(identity.factoryEntry);
  // The meters fall 20 dB in 2.5 seconds at the construction rate.
  fallFactor = 1.0 / std::pow(10.0, 1.0 / (2.5 * (double)internalRate));
  defineParameters(kLeadingRows);
  for (int b = 0; b < CBandEQ::kBands; ++b) {
    // kBandRow has a null name, so each band registers a copy with its name filled in.
    ParameterRow band = kBandRow;
    band.name = identity.bandNames[b];
    defineParameters(&band, 1, kFirstBandIndex + b);
  }
  defineParameters(kTrailingRows, 2, kOutputIndex);
}

void CLanternToneEffect::parameterChanged(VstInt32 index) {
  const float n = toNormalized(index);
  if (index == kPowerIndex) {
    // Either flip of the switch clears the filter states and meters, so no tail of older sound
    // rings on when the equalisers run again.
    suspend();
  } else if (index >= kFirstBandIndex && index < kFirstBandIndex + CBandEQ::kBands) {
    leftEQ.setBand(index - kFirstBandIndex, n);
    rightEQ.setBand(index - kFirstBandIndex, n);
  } else if (index == kOutputIndex) {
    // Maps 0..1 to -8..+8 dB and then to a factor: 0 gives about 0.398, 0.5 gives 1 and 1 gives
    // about 2.51.
    outputFactor = std::pow(10.f, (16.f * n - 8.f) / 20.f);
  } else if (index == kPhaseIndex) {
    phaseValue = n;
  }
}

// CBandEQ::setSampleRate leaves the coefficients alone, so each band has to be set again from its
// stored parameter after a rate change.
void CLanternToneEffect::redesignBands() {
  for (int b = 0; b < CBandEQ::kBands; ++b) {
    const float n = toNormalized(kFirstBandIndex + b);
    leftEQ.setBand(b, n);
    rightEQ.setBand(b, n);
  }
}

void CLanternToneEffect::setSampleRate(float rate) {
  rate = floorRate(std::isfinite(rate) ? rate : kLowestRate);
  CTarnwellVST::setSampleRate(rate);
  leftEQ.setSampleRate(rate);
  rightEQ.setSampleRate(rate);
  redesignBands();
}

// The editor's meter shows the cleared levels at its next idle: a suspend
// may run on the audio thread.
void CLanternToneEffect::suspend() {
  meters[0] = meters[1] = 0.f;
  leftEQ.reset();
  rightEQ.reset();
}

float CLanternToneEffect::meterDisplay(float left, float right) {
  // The louder channel decides the display. A peak of 1 shows 0.66 and a peak of 0.5 about 0.27.
  const float peak = std::fmax(std::fabs(left), std::fabs(right));
  return 0.66f * std::pow(peak + 1e-30f, 1.3f);
}

float CLanternToneEffect::getParameter(VstInt32 index) {
  // The meter index lies beyond the real parameters, so it must be tested before the validity
  // check, which would turn it into 0.
  if (index == kMeterIndex) return meterDisplay(meters[0], meters[1]);
  return isValidParameter(index) ? toNormalized(index) : 0.f;
}

void CLanternToneEffect::getParameterDisplay(VstInt32 index, char* text) {
  const ParameterDefinition* def = getDefinition(index);
  if (!def) return;
  if (index == kPowerIndex) {
    // The switch is stored inverted: a value below 0.5 means the effect is running.
    TextBuffer::copyCut(text, kTextSize, def->value < 0.5f ? "ON" : "OFF");
    return;
  }
  if (index == kPhaseIndex) {
    TextBuffer::copyCut(text, kTextSize, def->value >= 0.5f ? "Inverted" : "ON");
    return;
  }
  CTarnwellVST::getParameterDisplay(index, text);
}

void CLanternToneEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                      VstInt32 outputCount) {
  // Read once, so a flip during a block takes effect from the next one.
  const bool powerOff = toNormalized(kPowerIndex) >= 0.5f;
  const bool stereoIn = inputCount >= 2;
  const bool stereoOut = outputCount >= 2;
  if (powerOff) {
    for (VstInt32 i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i];
      if (stereoOut) outputs[1][i] = stereoIn ? inputs[1][i] : inputs[0][i];
      for (RelaxedFloat& m : meters) m = (float)(m.load() * fallFactor) + kMeterFloor;
    }
    return;
  }
  // Cuts the block to fit the stretch buffers: 600 frames run as 256, 256 and 88.
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    const int count = frames - start < kStretch ? (int)(frames - start) : kStretch;
    float* left = stretch[0];
    float* right = stretch[1];
    for (int i = 0; i < count; ++i) {
      // Adding and removing the guard rounds tiny values to zero, so 1e-30 becomes 0 while 0.5 is
      // unchanged. This depends on the compiler keeping the order of the two operations.
      const float l = inputs[0][start + i] + kDenormalGuard - kDenormalGuard;
      left[i] = l * outputFactor;
      right[i] = (stereoIn ? inputs[1][start + i] + kDenormalGuard - kDenormalGuard : l) * outputFactor;
    }
    CBandEQ::processBlockStereo(leftEQ, rightEQ, left, right, count);
    const bool invert = phaseValue > 0.5f;
    for (int i = 0; i < count; ++i) {
      float l = left[i], r = right[i];
      if (invert) {
        l = -l;
        r = -r;
      }
      outputs[0][start + i] = l;
      if (stereoOut) outputs[1][start + i] = r;
      const float levels[2] = {std::fabs(l), std::fabs(r)};
      for (int c = 0; c < 2; ++c) {
        const float held = meters[c];
        // A higher peak is taken at once, otherwise the held level falls by one frame's factor. A
        // NaN level fails the comparison, so it never enters the meter.
        meters[c] = (levels[c] > held ? levels[c] : (float)(held * fallFactor)) + kMeterFloor;
      }
    }
  }
}
