/*
 * Connects the host's parameters and audio blocks to two de-essers, one per channel. A parameter
 * change reaches both of them through applySettings, so their settings stay equal. Audio is cut
 * into short runs; the shared chain calls back frame by frame, the first call of a run computes
 * all of it, and the later calls read the stored results. The stronger of the two channels'
 * reductions goes back to the chain.
 */
#include "CSkarnDeEsserEffect.h"

#include "CSkarnDeEsserEditor.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 'd', 'e', '5');

// Rows are found by parameter number, so their order must follow the enum in the header: row 4,
// Frequency, is kFrequency. The ranges must also agree with the formulas in getStatusText.
constexpr ParameterRow kParameters[CSkarnDeEsserEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Threshold", kUnitDecibels, 0.f, 60.f, 0.f, kTaperLinear},
    {"Range", kUnitDecibels, 0.f, 46.f, 23.f, kTaperLinear},
    {"Frequency", kUnitHertz, 800.f, 16000.f, 5600.f, kTaperLogarithmic},
    {"Listen", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Master Level", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Filter Mode", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Meter Mode", kUnitStep, 0.f, 2.f, 2.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// The de-esser setting each parameter is forwarded as; -1 for none.
int settingFor(VstInt32 index) {
  // The two numberings differ: Listen is 5 for the host but 1 for the de-esser. Bypass, Master
  // Level and Meter Mode end up at -1, as the de-essers have no such setting.
  switch (index) {
    case CSkarnDeEsserEffect::kThreshold: return CSkarnDeEsser::kThreshold;
    case CSkarnDeEsserEffect::kRange: return CSkarnDeEsser::kRange;
    case CSkarnDeEsserEffect::kFrequency: return CSkarnDeEsser::kFrequency;
    case CSkarnDeEsserEffect::kListen: return CSkarnDeEsser::kListen;
    case CSkarnDeEsserEffect::kFilterMode: return CSkarnDeEsser::kFilterMode;
    default: return -1;
  }
}

}  // namespace

// The base class is built before the members, so getSampleRate() can be called for them.
// Parameters are defined in the body, once both de-essers exist.
CSkarnDeEsserEffect::CSkarnDeEsserEffect(audioMasterCallback audioMaster)
    : CSkarnDynamicsEffect(audioMaster, kNumParams, kUniqueId, "Skarn De-Esser", MeterStyle::kReduction),
      left(getSampleRate()),
      right(getSampleRate()) {
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnDeEsserEffect::~CSkarnDeEsserEffect() = default;

AEffEditor* CSkarnDeEsserEffect::createEditor() { return new CSkarnDeEsserEditor(this); }

void CSkarnDeEsserEffect::applySettings(VstInt32 index) {
  // Runs whichever parameter changed, and before the early return below; otherwise a Master Level
  // change, which maps to -1, would never take effect.
  setOutputFactorFrom(kMasterLevel);
  // Only the changed setting travels: a chunk or program sets every
  // parameter and so forwards them all.
  const int setting = settingFor(index);
  if (setting < 0) return;
  const double x = toNormalized(index);
  left.setParam(setting, x);
  right.setParam(setting, x);
}

void CSkarnDeEsserEffect::resetDsp() {
  left.reset();
  right.reset();
}

void CSkarnDeEsserEffect::setDspSampleRate(double rate) {
  left.setSampleRate(rate);
  right.setSampleRate(rate);
}

// Blocks of any length are split into runs of at most 256 frames: 600 frames become 256, 256 and
// 88.
void CSkarnDeEsserEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32,
                                       VstInt32 outputCount) {
  // The chain runs a stretch at a time; at its first frame each de-esser
  // takes the whole stretch, and the frames then hand out its results. A
  // bypassed chain never asks, so the de-essers stand still as they would.
  constexpr int kRun = 256;
  // v holds the samples, processed in place, and q the de-essers' returns. Both are uninitialised
  // until the first callback of a run fills n entries.
  float v[2][kRun], q[2][kRun];
  const bool stereoOut = outputCount == 2;
  for (VstInt32 start = 0; start < frames; start += kRun) {
    const int n = frames - start < kRun ? (int)(frames - start) : kRun;
    // With any output count other than 2, inputs[1] and outputs[1] are never touched: the second
    // input repeats the first and the second output is null.
    float* in[2] = {inputs[0] + start, stereoOut ? inputs[1] + start : inputs[0] + start};
    float* out[2] = {outputs[0] + start, stereoOut ? outputs[1] + start : nullptr};
    // -1 means this run is not computed yet. It is set again for every run, as v and q are reused.
    int j = -1;
    runChain(in, out, n, outputCount, outputFactor(), [&](float& l, float& r, bool stereo) {
      // The input is copied in full at the first frame, so the later frames of the run no longer
      // depend on the input buffer.
      if (j < 0) {
        for (int i = 0; i < n; ++i) v[0][i] = flushDenormal(in[0][i]);
        if (stereo) {
          for (int i = 0; i < n; ++i) v[1][i] = flushDenormal(in[1][i]);
          CSkarnDeEsser::processBlockStereo(left, right, v[0], v[1], n, q[0], q[1]);
        } else {
          left.processBlock(v[0], n, q[0]);
        }
        j = 0;
      }
      l = v[0][j];
      // The de-esser returns 1 minus its reduction, so this recovers the reduction. Returns of
      // 0.75 left and 0.6 right give 0.25 and 0.4, and 0.4 is passed on.
      float rho = 1.f - q[0][j];
      if (stereo) {
        r = v[1][j];
        const float rhoRight = 1.f - q[1][j];
        if (rhoRight > rho) rho = rhoRight;
      }
      ++j;
      return rho;
    });
  }
}

void CSkarnDeEsserEffect::getStatusText(VstInt32 index, float x, char* text) {
  switch (index) {
    case kBypass: skarnStatusBypass(x, text); break;
    case kThreshold: skarnStatusNumber("Threshold : %.1f dB", -60.f * x, text); break;
    case kRange: {
      // At x = 0 the product is a negative zero. It compares equal to 0, so the assignment below
      // replaces it with a positive one.
      float db = -46.f * x;
      if (db == 0.f) db = 0.f;  // no "-0.0"
      skarnStatusNumber("Range : %.1f dB", db, text);
      break;
    }
    // The same curve as the table's 800 to 16000 Hz range, a ratio of 20: x = 0.5 gives 800 *
    // sqrt(20), about 3577.71 Hz.
    case kFrequency: skarnStatusNumber("Frequency : %.2f Hz", 800.f * skarnPower(x, 20.f), text); break;
    case kListen: skarnStatusTwoState(x, "Listen", "On", "Off", text); break;
    case kMasterLevel: skarnStatusNumber("Master Level : %.1f dB", 40.f * x - 20.f, text); break;
    case kFilterMode: skarnStatusTwoState(x, "Mode", "BPF", "HPF", text); break;
    case kMeterMode: skarnStatusMeters(x, text); break;
    default: text[0] = ' ', text[1] = 0; break;
  }
}
