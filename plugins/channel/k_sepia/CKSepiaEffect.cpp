/*
 * Runs the vocal chain and holds its parameters. applyParameter stores each value and turns it at
 * once into gains and processor settings, so the audio path finds them ready. processBlock has two
 * routes: bypassed audio goes sample by sample through processFrames, all other audio in stretches
 * of up to 256 samples through processStretch, stage after stage. Both share the processors and
 * meters and must yield the same bits, so a change to a stage has to be made in both. The editor
 * reads the meters through getParameter at indices above the parameters.
 */
#include "CKSepiaEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CKSepiaEditor.h"
#include "FloatLanes.h"
#include "KMeters.h"
#include "KTexts.h"
#include "PredictedFlush.h"
#include "ValueFormatters.h"

namespace {

// The level controls: 36x - 24 dB.
const float kLevelSpanDb = 36.f;
const float kLevelOffsetDb = 24.f;

using Fx = CKSepiaEffect;

// Fourth roots of the band-pass centre settings (x^4 * 19980 + 20 Hz).
float centreSetting(float quartic) { return std::sqrt(std::sqrt(quartic)); }

// These undo the display mappings: 62 * 17/62 + 16 = 33 rpm and 36 * 2/3 - 24 = 0 dB.
constexpr float kCrackle33 = 17.f / 62.f;  // 33 rpm
constexpr float kUnity = 2.f / 3.f;        // 0 dB
// centreSetting(0.0625025f): the band-pass centre of the welcome program.
constexpr float kHpfWelcome = 0x1.0000a8p-1f;

// Rows stand in the order of the enum, since the index is the parameter number. Comp starts at -0,
// so the display's -30 * v gives +0 and prints 0.0 rather than -0.0.
constexpr ParameterRow kRows[Fx::kNumParams] = {
    Fx::row("Gate Active", 0.f),
    Fx::row("Gate", 1.f),
    Fx::row("Comp Active", 0.f),
    Fx::row("Comp", -0.f),
    Fx::row("Tone", 0.f),
    Fx::row("Bass", 0.5f),
    Fx::row("Treble", 0.5f),
    Fx::row("Gramophone", 0.f),
    Fx::row("Vinyl Amount", 0.f),
    Fx::row("Crckle Speed", kCrackle33),
    Fx::row("Drive", 0.f),
    Fx::row("HPF", kHpfWelcome),
    Fx::row("LPF", 1.f),
    Fx::row("Meter Switch", 0.5f),
    Fx::row("Input Level", kUnity),
    Fx::row("Output Level", kUnity),
    Fx::row("Mix", 1.f),
    Fx::row("Limiter", 0.f),
    Fx::row("Bypass", 0.f),
};
static_assert(parameterRowsFit(kRows), "K-Sepia parameter rows");

// hpfQuartic holds the fourth power of the HPF setting, which is linear in the band-pass centre:
// 0.06246246 * 19980 + 20 is 1268 Hz. fillFactoryPrograms takes the fourth root before storing it.
struct FactoryProgram {
  const char* name;
  float gate, comp, bass, treble, gramophone, vinyl, crackle, drive, hpfQuartic, lpf;
};

// Every factory program has the gate, compressor, tone and limiter on.
const FactoryProgram kFactory[Fx::kNumPrograms - 1] = {
    {"Basic Vocal", 0.029f, 0.3966667f, 0.6361111f, 0.5694444f, 0, 0, kCrackle33, 0, 0.06246246f, 1},
    {"PhoneLumet 1", 0.029f, 0.3966667f, 0, 0, 1, 0, 0, 0, 0.14553052f, 0.278f},
    {"PhoneLumet 2", 0.029f, 0.3966667f, 0, 0, 1, 0, 0, 0, 0.07427928f, 0.144f},
    {"Vinyl Lumet 1", 0.029f, 0.3966667f, 0, 0, 1, 0.082f, kCrackle33, 0.5f, 0.10206206f, 0.378f},
    {"Vinyl Lumet 2", 0.029f, 0.4566667f, 0.6361111f, 0.5694444f, 1, 0.134f, 0, 0.474f, 0.09248749f, 0.122f},
    {"Warm Vocal", 0.025f, 0.4266667f, 0.7638889f, 0.6861111f, 0, 0, kCrackle33, 0, 0.06246246f, 1},
};

float flag(float value) { return value != 0.f ? 1.f : 0.f; }

// kMeterSwitch is left out because it has three positions; flag would turn its 0.5 into 1.
bool isSwitch(VstInt32 index) {
  switch (index) {
    case Fx::kGateActive:
    case Fx::kCompActive:
    case Fx::kTone:
    case Fx::kGramophone:
    case Fx::kLimiter:
    case Fx::kBypass:
      return true;
    default:
      return false;
  }
}

// The level meter over a stretch of each channel's values, the two
// channels' recursions side by side.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void followMeters(float* meter, const float* const* metered, int n, int channels, double fall) {
  // Follow, floor, flush: the same order as in processFrames, because each result feeds the next
  // sample.
  auto one = [fall](float& m, float v) {
    kmeter::follow(m, std::fabs(v), fall);
    if (m <= Fx::kMeterFloor) m = Fx::kMeterFloor;
    m = flushDenormalPredicted(m);
  };
  if (channels == 2)
    for (int i = 0; i < n; ++i) {
      one(meter[0], metered[0][i]);
      one(meter[1], metered[1][i]);
    }
  else
    for (int i = 0; i < n; ++i) one(meter[0], metered[0][i]);
}

// Unlike followMeters this sets no floor, so a falling level can sink below kMeterFloor; the flush
// keeps it from lingering among the slow denormals.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void fallMeters(float* meter, int n, int channels, double fall) {
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c) {
      kmeter::fall(meter[c], fall);
      meter[c] = flushDenormalPredicted(meter[c]);
    }
}

void oneDecimal(float v, char* text) { std::snprintf(text, kFormattedTextSize, "%.1f", (double)v); }

}  // namespace

CKSepiaEffect::CKSepiaEffect(audioMasterCallback audioMaster)
    : CKEffect(audioMaster, kNumParams, CCONST('K', 's', 'p', '8'), "K-Sepia", kNumPrograms, kRows, Refused::kNan),
      filters(internalRate),
      discToner(internalRate),
      compressor(internalRate, CDynamics::Form::KSepia),
      gate(internalRate, CNoiseGate::Form::KSepia),
      tone(internalRate, CProgramEQ::Form::KSepia) {
  // Parameter 2 is a start value, set again from the control whenever Comp is applied; 3 and 4 get
  // their values only here.
  compressor.setParam(2, 1.f, 10.f, 0.7777778f, 2.f);
  compressor.setParam(3, 1.f, 500.f, std::sqrt(0.1482966f), 2.f);
  compressor.setParam(4, 50.f, 5000.f, std::sqrt(0.08080808f), 2.f);
  gate.setParam(1, std::sqrt(0.0054513626f));
  gate.setParam(3, std::sqrt(0.0024501225f));
  gate.setParam(2, std::sqrt(0.06247656f));
  gate.setParam(4, 0.f);
  meterFall = kmeter::fallCoefficient(internalRate);
  limiter.setRelease(100.f, internalRate);
  limiter.reset();
  completeConstruction();
}

CKSepiaEffect::~CKSepiaEffect() = default;

AEffEditor* CKSepiaEffect::createEditor() { return new CKSepiaEditor(this); }

// Program 0 isn't written here, hence the p - 1. Mix isn't written either, so each program keeps
// the Mix its bank entry already holds.
void CKSepiaEffect::fillFactoryPrograms() {
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    const FactoryProgram& f = kFactory[p - 1];
    float* v = bank.values(p);
    v[kGateActive] = 1.f;
    v[kGate] = f.gate;
    v[kCompActive] = 1.f;
    v[kComp] = f.comp;
    v[kTone] = 1.f;
    v[kBass] = f.bass;
    v[kTreble] = f.treble;
    v[kGramophone] = f.gramophone;
    v[kVinylAmount] = f.vinyl;
    v[kCrackleSpeed] = f.crackle;
    v[kDrive] = f.drive;
    v[kHpf] = centreSetting(f.hpfQuartic);
    v[kLpf] = f.lpf;
    v[kMeterSwitch] = 0.5f;
    v[kInputLevel] = kUnity;
    v[kOutputLevel] = kUnity;
    v[kLimiter] = 1.f;
    v[kBypass] = 0.f;
    bank.setName(p, f.name);
  }
}

void CKSepiaEffect::setSampleRate(float rate) {
  // The negated test also catches NaN, for which the comparison is false. A rate of 22050 is
  // raised to 44100.
  if (!(rate >= 44100.f)) rate = 44100.f;
  CTarnwellVST::setSampleRate(rate);
  meterFall = kmeter::fallCoefficient(internalRate);
  filters.setSampleRate(static_cast<float>(internalRate));
  compressor.setSampleRate(static_cast<float>(internalRate));
  gate.setSampleRate(internalRate);
  tone.setSampleRate(static_cast<float>(internalRate));
  limiter.setRelease(100.f, internalRate);
  limiter.reset();
}

// Clears the processors' running state. Parameters, the gains made from them and the meters keep
// their values.
void CKSepiaEffect::resetDsp() {
  filters.reset();
  compressor.reset();
  gate.reset();
  tone.reset();
  discToner.reset();
  limiter.reset();
}

// Plain meter positions 0, 1 and 2 become 0, 0.5 and 1; values outside are clamped first, so 5
// gives 1. Nothing is rounded: 0.5 becomes 0.25, which is none of the three meter modes.
float CKSepiaEffect::fromPlainValue(VstInt32 index, float value) {
  return index == kMeterSwitch ? std::fmin(std::fmax(value, 0.f), 2.f) / 2.f : value;
}

void CKSepiaEffect::applyParameter(VstInt32 index, float value) {
  // index must already be checked, as it addresses values directly. Any non-zero switch value is
  // stored as 1, so 0.3 counts as on.
  values[index] = isSwitch(index) ? flag(value) : value;
  switch (index) {
    case kGate:
      gate.setParam(0, value);
      break;
    case kComp:
      // One control moves three compressor settings together: 0.5 sends 0.56, 0.5 and 0.325.
      compressor.setParam(1, 0.f, 0.f, 0.12f + 0.88f * value, 1.f);
      compressor.setParam(2, 2.f, 10.f, value, 2.f);
      compressor.setParam(5, 0.f, 0.f, 0.65f * value, 1.5f);
      break;
    case kBass:
      // Maps 0..1 to -18..+18 dB, flat at 0.5; the Basic Vocal bass of 0.6361111 gives 4.9 dB.
      tone.setBand(0, 36.f * value - 18.f, 100.f);
      break;
    case kTreble:
      tone.setBand(1, 36.f * value - 18.f, 5000.f);
      break;
    case kCrackleSpeed:
      discToner.setSpeed(value);
      break;
    case kDrive:
      discToner.setDrive(value);
      break;
    case kHpf:
      filters.setParam(0, value);
      break;
    case kLpf:
      filters.setParam(3, value);
      break;
    case kInputLevel:
      inputGain = levelGain(value, kLevelSpanDb, kLevelOffsetDb);
      break;
    case kOutputLevel:
      outputGain = levelGain(value, kLevelSpanDb, kLevelOffsetDb);
      break;
    case kMix:
      // Equal-power blend: the squares of the two gains sum to 1, so 0.5 gives 0.7071 each and 1
      // leaves no dry part. Outside 0..1 one root would be NaN. The gains act only in the
      // gramophone stage.
      wetGain = std::sqrt(value);
      dryGain = std::sqrt(1.f - value);
      break;
    default:
      break;
  }
}

float CKSepiaEffect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return values[index];
  switch (index) {
    case kMeterGateGain:
      return gateMeter[0];
    case kMeterCompGain:
      return compMeter[0];
    case kMeterLevel:
      return kmeter::shaped(levelMeter[0]) * 0.665f;
    default:
      return 0.f;
  }
}

void CKSepiaEffect::formatFrequency(float x, char* text) {
  // Exponential scale: 0 gives 20 Hz and 1 about 16.9 Khz. The unit changes above 999, so 999.5
  // prints as 1.0 Khz.
  const float f = std::pow(1.966f, 9.965784f * x) * 20.f;
  if (f > 999.f)
    std::snprintf(text, kFormattedTextSize, "%.1f Khz", (double)(f * 0.001f));
  else
    std::snprintf(text, kFormattedTextSize, "%.1f Hz", (double)f);
}

void CKSepiaEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (!isValidParameter(index)) return;
  const float v = values[index];
  switch (index) {
    case kGate:
      oneDecimal(100.f * v - 100.f, text);
      break;
    case kComp:
      oneDecimal(-30.f * v, text);
      break;
    case kBass:
    case kTreble:
      ktext::decibels(v, 36.f, 18.f, text);
      break;
    case kVinylAmount:
    case kDrive:
    case kMeterSwitch:
    case kMix:
      oneDecimal(100.f * v, text);
      break;
    case kCrackleSpeed:
      std::snprintf(text, kFormattedTextSize, "%d rpm", static_cast<int>(62.f * v + 16.f));
      break;
    case kHpf:
    case kLpf:
      formatFrequency(v, text);
      break;
    case kInputLevel:
    case kOutputLevel:
      ktext::decibels(v, 36.f, 24.f, text);
      break;
    default:
      formatOnOff(v, text);
      break;
  }
}

void CKSepiaEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                 VstInt32 outputCount) {
  // Without input, output or frames nothing is written, not even silence.
  if (!inputs || !outputs || frames <= 0 || inputCount <= 0 || outputCount <= 0) return;
  const int channels = outputCount < 2 ? outputCount : 2;
  // A mono input feeds both channels. in[1] must be valid even for one output, since processFrames
  // reads both inputs for each frame.
  float* in[2] = {inputs[0], inputCount > 1 ? inputs[1] : inputs[0]};
  if (values[kBypass] == 0.f) {
    for (VstInt32 start = 0; start < frames; start += kStretch)
      processStretch(in, outputs, start, frames - start < kStretch ? (int)(frames - start) : kStretch, channels);
    return;
  }
  processFrames(in, outputs, 0, frames, channels);
}

void CKSepiaEffect::processFrames(float* const* in, float** outputs, VstInt32 first, VstInt32 frames, int channels) {
  const float fallF = static_cast<float>(meterFall);
  const bool bypass = values[kBypass] != 0.f;
  const bool gateOn = values[kGateActive] != 0.f;
  const bool compOn = values[kCompActive] != 0.f;
  const bool toneOn = values[kTone] != 0.f;
  const bool gramophoneOn = values[kGramophone] != 0.f;
  const bool limiterOn = values[kLimiter] != 0.f;
  const float vinyl = values[kVinylAmount];
  const float meterSwitch = values[kMeterSwitch];
  for (VstInt32 i = first; i < first + frames; ++i) {
    // Both inputs are read before this frame's outputs are written: a host may pass one buffer as
    // input and output, and a mono input stands behind both channels. The small offset keeps the
    // recursive stages from decaying into slow denormals.
    const float x0[2] = {in[0][i] + kDenormalGuard, in[1][i] + kDenormalGuard};
    for (int c = 0; c < channels; ++c) {
      float y;
      if (bypass) {
        y = x0[c];
        kmeter::fall(levelMeter[c], meterFall);
        // A stage that doesn't run reports meterFall as its gain; processStretch does the same
        // through fallF.
        gateMeter[c] = fallF;
        compMeter[c] = fallF;
      } else {
        float x = x0[c] * inputGain;
        const float pre = x;
        gateMeter[c] = gateOn ? gate.process(c, x, &x) : fallF;
        compMeter[c] = compOn ? compressor.process(c, 1.f, x, &x) : fallF;
        if (toneOn) tone.process(c, x, &x);
        if (gramophoneOn) {
          float p;
          discToner.process(c, &p);
          // Only the wet path gets the crackle; x stays as the dry part of the blend. The crackle
          // source runs even at vinyl 0, so its state moves on regardless.
          float w = p * vinyl + x;
          filters.process(c, w, &w);
          x = wetGain * w + dryGain * x;
        }
        y = outputGain * x;
        // One limiter serves both channels without a channel index, so it must see the samples in
        // turn: channel 0, channel 1, next frame.
        if (limiterOn) limiter.process(y);
        // 0 meters the signal after the input gain, 0.5 the final output, and 1 lets the level
        // fall. Other values hold it.
        if (meterSwitch == 0.f || meterSwitch == 0.5f) {
          kmeter::follow(levelMeter[c], std::fabs(meterSwitch == 0.f ? pre : y), meterFall);
          if (levelMeter[c] <= kMeterFloor) levelMeter[c] = kMeterFloor;
        } else if (meterSwitch == 1.f) {
          kmeter::fall(levelMeter[c], meterFall);
        }
      }
      outputs[c][i] = y;
      kmeter::flush(levelMeter[c]);
      kmeter::flush(gateMeter[c]);
      kmeter::flush(compMeter[c]);
    }
  }
}

// processBlock's stages over a stretch: those before the tone sample by
// sample, the tone over the stretch, those after it sample by sample; each
// stage sees its samples in the same order, so the bits are the same.
void CKSepiaEffect::processStretch(const float* const* in, float** outputs, VstInt32 start, int n, int channels) {
  const float fallF = static_cast<float>(meterFall);
  const bool gateOn = values[kGateActive] != 0.f;
  const bool compOn = values[kCompActive] != 0.f;
  const bool gramophoneOn = values[kGramophone] != 0.f;
  const bool limiterOn = values[kLimiter] != 0.f;
  const float vinyl = values[kVinylAmount];
  const float meterSwitch = values[kMeterSwitch];
  for (int c = 0; c < channels; ++c) {
    // Both channels are copied in before the outputs are first written, after the gramophone
    // stage, so input and output may share buffers.
    lanes::guardedScale(in[c] + start, inputGain, stretch[c], n);
    // The stages below work in place, so the input level has to be kept aside for the meter.
    if (meterSwitch == 0.f) std::memcpy(inputLevels[c], stretch[c], n * sizeof(float));
  }
  // The gate and the compressor take both channels side by side, in one
  // loop when both are on.
  if (gateOn && compOn && channels == 2) {
    gateAndCompress(n);
  } else if (gateOn && channels == 2) {
    float q[2];
    gate.processBlockStereo(stretch[0], stretch[1], n, q);
    // Only the last sample's gain matters, because processFrames overwrites this meter at each
    // sample; one flush at the end is enough.
    gateMeter[0] = flushDenormal(q[0]);
    gateMeter[1] = flushDenormal(q[1]);
  } else {
    for (int c = 0; c < channels; ++c) {
      float q = fallF;
      if (gateOn) gate.processBlock(c, stretch[c], n, &q);
      gateMeter[c] = flushDenormal(q);
    }
  }
  if (gateOn && compOn && channels == 2) {
    // Done with the gate.
  } else if (compOn && channels == 2) {
    float gains[2];
    compressor.processBlockStereo(1.f, stretch[0], stretch[1], n, gains);
    compMeter[0] = flushDenormal(gains[0]);
    compMeter[1] = flushDenormal(gains[1]);
  } else {
    for (int c = 0; c < channels; ++c) {
      float g = fallF;
      if (compOn)
        for (int i = 0; i < n; ++i) g = compressor.process(c, 1.f, stretch[c][i], &stretch[c][i]);
      compMeter[c] = flushDenormal(g);
    }
  }
  if (values[kTone] != 0.f) tone.processBlock(stretch[0], channels == 2 ? stretch[1] : nullptr, n);
  if (gramophoneOn) {
    // The crackle source shares its draws between the channels, so it runs
    // first, in the sample loop's order; the horn keeps a state per channel.
    float w[2][kStretch];
    discToner.processBlock(w[0], channels == 2 ? w[1] : nullptr, n);
    for (int c = 0; c < channels; ++c) lanes::scaleAdd(w[c], vinyl, stretch[c], n);
    if (channels == 2)
      filters.processBlockStereo(w[0], w[1], n);
    else
      for (int i = 0; i < n; ++i) filters.process(0, w[0][i], &w[0][i]);
    for (int c = 0; c < channels; ++c) lanes::blend(stretch[c], wetGain, w[c], dryGain, n);
  }
  for (int c = 0; c < channels; ++c) lanes::scale(stretch[c], outputGain, outputs[c] + start, n);
  if (limiterOn) {
    if (channels == 2)
      limiter.processBlockStereo(outputs[0] + start, outputs[1] + start, n);
    else
      limiter.processBlock(outputs[0] + start, n);
  }
  // The meters in locals for the loops (the output buffers cannot alias
  // them), both channels side by side.
  float meter[2] = {levelMeter[0], levelMeter[1]};
  if (meterSwitch == 0.f || meterSwitch == 0.5f) {
    // With one output the second pointer repeats the first, so outputs[1] isn't addressed;
    // followMeters doesn't read that pointer then.
    const float* metered[2] = {meterSwitch == 0.f ? inputLevels[0] : outputs[0] + start,
                               meterSwitch == 0.f ? inputLevels[1] : outputs[channels - 1] + start};
    followMeters(meter, metered, n, channels, meterFall);
  } else if (meterSwitch == 1.f) {
    fallMeters(meter, n, channels, meterFall);
  } else {
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < n; ++i) meter[c] = flushDenormalPredicted(meter[c]);
  }
  for (int c = 0; c < channels; ++c) levelMeter[c] = meter[c];
}

// The gate over both channels with the compressor stepping each gated frame
// in the same loop: each stage keeps its order of steps, so the bits are
// those of the two passes.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CKSepiaEffect::gateAndCompress(int n) {
  // Needs two channels, gate and compressor both on, and both stretch buffers filled.
  float q[2] = {0.f, 0.f}, gains[2] = {1.f, 1.f};
  float* left = stretch[0];
  float* right = stretch[1];
  CDynamics::StereoRun comp(compressor, 1.f);
  // The callback runs once frame i is gated, so the compressor takes the gated left[i] and
  // right[i], channel 0 first as in processFrames.
  gate.processBlockStereo(left, right, n, q, [&](int i) __attribute__((always_inline)) {
    comp.step(0, left[i]);
    comp.step(1, right[i]);
  });
  comp.store(gains);
  gateMeter[0] = flushDenormal(q[0]);
  gateMeter[1] = flushDenormal(q[1]);
  compMeter[0] = flushDenormal(gains[0]);
  compMeter[1] = flushDenormal(gains[1]);
}
