/*
 * Runs input gain, tube A, tube B, tone, tape and output gain in that order on one or two
 * channels, and follows a level per channel for the meters. applyParameter stores a value and
 * turns it at once into a gain, drive or band, so the audio code only uses finished results.
 * processBlock handles bypass and plain gain sample by sample and hands the rest to
 * processStretch; both must treat signal and meters alike. The editor reads the meter levels
 * through getParameter.
 */
#include "CKTapeWarmerEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CKTapeWarmerEditor.h"
#include "FloatLanes.h"
#include "KMeters.h"
#include "KTexts.h"
#include "PredictedFlush.h"
#include "ValueFormatters.h"

namespace {

// The level controls: 29x - 24 dB.
const float kLevelSpanDb = 29.f;
// 0 gives -24 dB and 1 gives +5 dB. getParameterDisplay and the editor's levelText write the same
// two numbers out, so all three places change together.
const float kLevelOffsetDb = 24.f;

using Fx = CKTapeWarmerEffect;

// Inverse of the displayed drive 9.9v + 0.1: 19/99 gives 1.9 + 0.1 = 2.0.
constexpr float kDrive2 = 19.f / 99.f;  // drive 2
const float kDrive4 = 39.f / 99.f;  // drive 4
const float kDrive6 = 59.f / 99.f;  // drive 6
constexpr float kUnity = 24.f / 29.f;  // 0 dB

// Row order is parameter index order; the value list in fillFactoryPrograms follows it too.
constexpr ParameterRow kRows[Fx::kNumParams] = {
    Fx::row("12AX7-A", kDrive2),
    Fx::row("12AX7-B", kDrive2),
    Fx::row("Tone", 0.5f),
    Fx::row("Tape ips", 1.f),
    Fx::row("Tube A", 0.f),
    Fx::row("Tube B", 0.f),
    Fx::row("Tape", 0.f),
    Fx::row("Input Level", kUnity),
    Fx::row("Output Level", kUnity),
    Fx::row("Bypass", 0.f),
    Fx::row("Meter Switch", 0.5f),
};
static_assert(parameterRowsFit(kRows), "K-Tape Warmer parameter rows");

// Holds only what differs between the factory programs; tone, levels, bypass and meter switch are
// the same in each and are filled in by fillFactoryPrograms.
struct FactoryProgram {
  const char* name;
  float driveA, driveB, tapeSpeed, tubeA, tubeB, tape;
};

const FactoryProgram kFactory[Fx::kNumPrograms - 1] = {
    {"One Tube Warmer", kDrive2, kDrive2, 1, 1, 0, 0},
    {"Two Tubes Warmer", kDrive2, kDrive2, 1, 1, 1, 0},
    {"30 isp Tape Warmer", kDrive2, kDrive2, 1, 0, 0, 1},
    {"15 isp Tape Warmer", kDrive2, kDrive2, 0, 0, 0, 1},
    {"Tube/Tape Warmer 1", kDrive2, kDrive2, 1, 1, 0, 1},
    {"Tube/Tape Warmer 2", kDrive2, kDrive2, 1, 1, 1, 1},
    {"Tube/Tape Warmer 3", kDrive2, kDrive2, 0, 1, 1, 1},
    {"Drive Warmer 1", kDrive2, kDrive4, 0, 1, 1, 1},
    {"Drive Warmer 2", kDrive4, kDrive6, 0, 1, 1, 1},
};

// Anything but zero counts as on, so 0.1 becomes 1; there is no threshold at one half.
float flag(float value) { return value != 0.f ? 1.f : 0.f; }

// The meter switch is left out because it has three positions, and flag would turn its middle one,
// 0.5, into 1.
bool isSwitch(VstInt32 index) {
  return index == Fx::kTapeSpeed || index == Fx::kTubeA || index == Fx::kTubeB || index == Fx::kTape ||
         index == Fx::kBypass;
}

void oneDecimal(float v, char* text) { std::snprintf(text, kFormattedTextSize, "%.1f", (double)v); }

}  // namespace

CKTapeWarmerEffect::CKTapeWarmerEffect(audioMasterCallback audioMaster)
    : CKEffect(audioMaster, kNumParams, CCONST('K', 't', 'p', '8'), "K-Tape Warmer", kNumPrograms,
               kRows, Refused::kNan),
      tubeA(internalRate),
      tubeB(internalRate),
      tone(internalRate, CProgramEQ::Form::KTapeWarmer) {
  meterFall = kmeter::fallCoefficient(internalRate);
  // Stands last, when the stages, the parameter rows and meterFall are all in place.
  completeConstruction();
}

CKTapeWarmerEffect::~CKTapeWarmerEffect() = default;

AEffEditor* CKTapeWarmerEffect::createEditor() { return new CKTapeWarmerEditor(this); }

// Starts at program 1, so kFactory[p - 1] belongs to program p and program 0 is not touched here.
void CKTapeWarmerEffect::fillFactoryPrograms() {
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    const FactoryProgram& f = kFactory[p - 1];
    const float v[kNumParams] = {f.driveA, f.driveB, 0.5f,   f.tapeSpeed, f.tubeA, f.tubeB,
                                 f.tape,   kUnity,   kUnity, 0.f,         0.5f};
    // Copies straight into the bank without passing applyParameter, so the switch values in the
    // table must already be 0 or 1.
    std::memcpy(bank.values(p), v, sizeof(v));
    bank.setName(p, f.name);
  }
}

void CKTapeWarmerEffect::setSampleRate(float rate) {
  // Written as a negated comparison so that NaN is caught along with low rates: 22050 and NaN both
  // become 44100.
  if (!(rate >= 44100.f)) rate = 44100.f;
  // Must come before the lines below, which read internalRate and not the rate passed in.
  CTarnwellVST::setSampleRate(rate);
  meterFall = kmeter::fallCoefficient(internalRate);
  tubeA.setSampleRate(static_cast<float>(internalRate));
  tubeB.setSampleRate(static_cast<float>(internalRate));
  tone.setSampleRate(static_cast<float>(internalRate));
  // The tube curves depend on the rate: redesign both from their drives.
  setParameter(kDriveA, getParameter(kDriveA));
  setParameter(kDriveB, getParameter(kDriveB));
}

// Clears the running state of the stages; parameters, gains and meter levels stay as they are.
void CKTapeWarmerEffect::resetDsp() {
  tubeA.reset();
  tubeB.reset();
  tone.reset();
}

// The meter switch comes in as 0, 1 or 2 and is stored as 0, 0.5 or 1, with anything beyond held
// at the ends: 5 gives 1. These three are exact in a float, which the equality tests in the audio
// code depend on.
float CKTapeWarmerEffect::fromPlainValue(VstInt32 index, float value) {
  return index == kMeterSwitch ? std::fmin(std::fmax(value, 0.f), 2.f) / 2.f : value;
}

void CKTapeWarmerEffect::applyParameter(VstInt32 index, float value) {
  // Stored before the switch statement, because the tape speed case passes on the stored 0 or 1
  // and not the raw value.
  values[index] = isSwitch(index) ? flag(value) : value;
  switch (index) {
    case kDriveA:
      tubeA.setParam(CTubeWarmer::kDrive, value);
      break;
    case kDriveB:
      tubeB.setParam(CTubeWarmer::kDrive, value);
      break;
    // Both bands are set each time, so crossing the middle brings the other one back to 0 dB. 0.75
    // gives 6 dB of treble and no bass, 0.25 gives 6 dB of bass and no treble, 0.5 leaves both at
    // 0.
    case kTone:
      // One knob: above the middle lifts the treble, below it the bass.
      tone.setBand(1, value > 0.5f ? (value - 0.5f) * 2.f * 12.f : 0.f, kTrebleHz);
      tone.setBand(0, value < 0.5f ? value * 2.f * -12.f + 12.f : 0.f, kBassHz);
      break;
    case kTapeSpeed:
      tubeA.setParam(CTubeWarmer::kTapeSwitch, values[index]);
      tubeB.setParam(CTubeWarmer::kTapeSwitch, values[index]);
      break;
    case kInputLevel:
      inputGain = levelGain(value, kLevelSpanDb, kLevelOffsetDb);
      break;
    case kOutputLevel:
      outputGain = levelGain(value, kLevelSpanDb, kLevelOffsetDb);
      break;
    // The stage switches, bypass and meter switch need no more than storing; processBlock reads
    // them afresh for each block.
    default:
      break;
  }
}

// Besides the parameters it answers two meter indices, which must follow one another since the
// difference picks the channel. Any other index gives 0.
float CKTapeWarmerEffect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return values[index];
  if (index == kMeterLeft || index == kMeterRight) return kmeter::shaped(levelMeter[index - kMeterLeft]) * 0.665f;
  return 0.f;
}

// Has to agree with the bands applyParameter sets: 0.75 reads "HF 6.0" and 0.25 reads "LF 6.0".
// The editor uses it for its tone text as well.
void CKTapeWarmerEffect::formatTone(float x, char* text) {
  if (x > 0.5f)
    std::snprintf(text, kFormattedTextSize, "HF %.1f", (double)((x - 0.5f) * 2.f * 12.f));
  else if (x == 0.5f)
    std::snprintf(text, kFormattedTextSize, "Flat");
  else
    std::snprintf(text, kFormattedTextSize, "LF %.1f", (double)(x * 2.f * -12.f + 12.f));
}

void CKTapeWarmerEffect::getParameterDisplay(VstInt32 index, char* text) {
  // An invalid index leaves the caller's text unwritten.
  if (!isValidParameter(index)) return;
  const float v = values[index];
  switch (index) {
    case kDriveA:
    case kDriveB:
      oneDecimal(9.9f * v + 0.1f, text);
      break;
    case kTone:
      formatTone(v, text);
      break;
    case kTapeSpeed:
      formatTwoState(v, "30 ips", "15 ips", text);
      break;
    case kInputLevel:
    case kOutputLevel:
      ktext::decibels(v, 29.f, 24.f, text);
      break;
    // The three positions read 0.0, 50.0 and 100.0.
    case kMeterSwitch:
      oneDecimal(100.f * v, text);
      break;
    default:
      formatOnOff(v, text);
      break;
  }
}

void CKTapeWarmerEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                      VstInt32 outputCount) {
  if (!inputs || !outputs || frames <= 0 || inputCount <= 0 || outputCount <= 0) return;
  // No more than two outputs are written, whatever the count.
  const int channels = outputCount < 2 ? outputCount : 2;
  // A single input feeds both channels.
  float* in[2] = {inputs[0], inputCount > 1 ? inputs[1] : inputs[0]};
  const bool bypass = values[kBypass] != 0.f;
  const bool tubeAOn = values[kTubeA] != 0.f;
  const bool tubeBOn = values[kTubeB] != 0.f;
  const bool toneOn = values[kTone] != 0.5f;
  const bool tapeOn = values[kTape] != 0.f;
  const float meterSwitch = values[kMeterSwitch];
  // With a stage in, the stages run one after another over a stretch.
  if (!bypass && (tubeAOn || tubeBOn || toneOn || tapeOn)) {
    // The last stretch takes what is left: if kStretch were 64, 150 frames would go as 64, 64 and
    // 22.
    for (VstInt32 start = 0; start < frames; start += kStretch)
      processStretch(in, outputs, start, frames - start < kStretch ? (int)(frames - start) : kStretch, channels);
    return;
  }
  for (VstInt32 i = 0; i < frames; ++i) {
    // Both inputs are read before either output is written. The host may use the same buffer for
    // input and output, and with one input both channels read it, so writing the left output first
    // would change what the right one gets.
    const float x0[2] = {in[0][i] + kDenormalGuard, in[1][i] + kDenormalGuard};
    for (int c = 0; c < channels; ++c) {
      float y;
      if (bypass) {
        y = x0[c];
        // Bypass skips both gains, and the meter falls whatever the meter switch says.
        kmeter::fall(levelMeter[c], meterFall);
      } else {
        float x = x0[c] * inputGain;
        const float pre = x;
        if (tubeAOn) tubeA.process(c, x, &x);
        if (tubeBOn) tubeB.process(c, x, &x);
        if (toneOn) tone.process(c, x, &x);
        // The tape stage lives on tube A's object, whether tube A runs or not.
        if (tapeOn) tubeA.processTape(c, x, &x);
        y = outputGain * x;
        // 0 meters the signal after the input gain, 0.5 the output after its gain, and 1 lets the
        // meter fall. Any other value holds the level.
        if (meterSwitch == 0.f || meterSwitch == 0.5f) {
          kmeter::follow(levelMeter[c], std::fabs(meterSwitch == 0.f ? pre : y), meterFall);
          if (levelMeter[c] <= kMeterFloor) levelMeter[c] = kMeterFloor;
        } else if (meterSwitch == 1.f) {
          kmeter::fall(levelMeter[c], meterFall);
        }
      }
      kmeter::flush(levelMeter[c]);
      outputs[c][i] = y;
    }
  }
}

// processBlock's stages one after another over a stretch; each stage keeps
// a state for each channel, so the bits are those of the sample-by-sample loop.
void CKTapeWarmerEffect::processStretch(const float* const* in, float** outputs, VstInt32 start, int n, int channels) {
  const bool tubeAOn = values[kTubeA] != 0.f;
  const bool tubeBOn = values[kTubeB] != 0.f;
  const bool toneOn = values[kTone] != 0.5f;
  const bool tapeOn = values[kTape] != 0.f;
  const float meterSwitch = values[kMeterSwitch];
  for (int c = 0; c < channels; ++c) {
    // Both channels are copied to stretch before any output is written, which keeps shared input
    // and output buffers working as in the sample loop.
    lanes::guardedScale(in[c] + start, inputGain, stretch[c], n);
    // The stages overwrite stretch in place, so the input level has to be saved now; the other
    // meter positions do not need it.
    if (meterSwitch == 0.f) std::memcpy(inputLevels[c], stretch[c], sizeof(float) * n);
  }
  if (channels == 2) {
    if (tubeAOn) tubeA.processBlockStereo(stretch[0], stretch[1], n);
    if (tubeBOn) tubeB.processBlockStereo(stretch[0], stretch[1], n);
  } else {
    if (tubeAOn) tubeA.processBlock(0, stretch[0], n);
    if (tubeBOn) tubeB.processBlock(0, stretch[0], n);
  }
  // Tone works on the tubes' result and has to finish before the tape stage begins.
  if (toneOn) tone.processBlock(stretch[0], channels == 2 ? stretch[1] : nullptr, n);
  // The meters in locals for the loop (the output buffers cannot alias
  // them), both channels' recursions side by side.
  const bool following = meterSwitch == 0.f || meterSwitch == 0.5f;
  const bool falling = !following && meterSwitch == 1.f;
  // With one channel both pointers mean outputs[0], so outputs[1] is not read when it may not
  // exist.
  float* const out[2] = {outputs[0] + start, outputs[channels - 1] + start};
  // Frame i out of the last stage: its output and meter steps, with the
  // settings and meters held by value.
  struct Frame {
    bool following, falling;
    double by;
    float gain;
    float* out[2];
    const float* levels[2];
    const float* last[2];
    float meter[2];
    void step(float& m, float level) const {
      // With neither flag set the level is held, as in the sample loop.
      if (following) {
        kmeter::follow(m, std::fabs(level), by);
        if (m <= kMeterFloor) m = kMeterFloor;
      } else if (falling) {
        kmeter::fall(m, by);
      }
      m = flushDenormalPredicted(m);
    }
    // The outputs are written before the meters step, because levels points at those same output
    // samples when the meter follows the output.
    void operator()(int i) {
      out[0][i] = gain * last[0][i];
      out[1][i] = gain * last[1][i];
      step(meter[0], levels[0][i]);
      step(meter[1], levels[1][i]);
    }
  } frame{following,
          falling,
          meterFall,
          outputGain,
          {out[0], out[1]},
          {meterSwitch == 0.f ? inputLevels[0] : out[0], meterSwitch == 0.f ? inputLevels[1] : out[1]},
          {stretch[0], stretch[1]},
          {levelMeter[0], levelMeter[1]}};
  // The tape stage lives on tube A's object, whether tube A runs or not.
  // In stereo the frames go out inside its loop, so the meters' recursions
  // overlap its own.
  if (channels == 2 && tapeOn) {
    // The frame object must be taken by reference, since its meters are read back below, and
    // called for sample i only once stretch holds the finished tape result for i.
    tubeA.processTapeBlockStereo(stretch[0], stretch[1], n, frame);
  } else if (channels == 2) {
    for (int i = 0; i < n; ++i) frame(i);
  } else {
    if (tapeOn) tubeA.processTapeBlock(0, stretch[0], n);
    // Does the left half of the frame by hand: with one channel out[1] is the same buffer as
    // out[0], and calling frame would overwrite it from stretch[1], which was not filled.
    for (int i = 0; i < n; ++i) {
      out[0][i] = frame.gain * stretch[0][i];
      frame.step(frame.meter[0], frame.levels[0][i]);
    }
  }
  // The loop worked on copies, so the levels go back for the next stretch; with one channel the
  // right meter keeps its old level.
  levelMeter[0] = frame.meter[0];
  if (channels == 2) levelMeter[1] = frame.meter[1];
}
