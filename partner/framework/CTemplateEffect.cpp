#include "CTemplateEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AEffEditor.h"
#include "TemplateEditorLink.h"
#include "TemplateValueText.h"
#include "TextBuffer.h"

const char* const CTemplateEffect::kFactorySetting = "Factory Setting";

static_assert(std::atomic<float>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "meters and the ready flag need lock-free atomics");

namespace {

const char kVendor[] = "Tarnwell";
// Time information the tempo sync needs: position, tempo, bars and
// signature; the restart detector needs position and bars.
constexpr VstInt32 kTempoFilter = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
constexpr VstInt32 kRestartFilter = kVstPpqPosValid | kVstBarsValid;
constexpr VstInt32 kRestartHoldOff = 2048;

VstInt32 clampedCount(VstInt32 n) { return n < 1 ? 1 : std::min<VstInt32>(n, TemplateProgram::kMaxParameters); }

float unitValue(float v) {
  if (!(v >= 0.f)) return 0.f;
  return v > 1.f ? 1.f : v;
}

// The whole part of v*100 as an integer, or false where it has none.
bool hundredths(double v, long long& out) {
  const double scaled = std::trunc(v * 100.0);
  if (!(std::fabs(scaled) < 9.0e15)) return false;
  out = static_cast<long long>(scaled);
  return true;
}

}  // namespace

CTemplateEffect::CTemplateEffect(audioMasterCallback audioMaster, const TemplateProduct& p)
    : AudioEffectX(audioMaster, 1, clampedCount(p.numParams)), product(p), handover(clampedCount(p.numParams)) {
  std::memset(&block, 0, sizeof block);
  std::memset(defaultValues, 0, sizeof defaultValues);
  for (TemplateParameter& r : parameters) {
    std::memset(r.name, 0, sizeof r.name);
    std::memset(r.unitLabel, 0, sizeof r.unitLabel);
    r.type = 0;
    r.minimum = r.maximum = r.value = r.exponent = 0.0;
  }
  for (std::atomic<float>& m : peakMeters) m.store(0.f, std::memory_order_relaxed);

  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(product.uniqueId);
  canProcessReplacing(true);
  // Every host call passes the handover to the audio thread.
  Entry::install(cEffect);
  programsAreChunks(true);
  AEffEditor* editorMade = product.createEditor ? product.createEditor(this) : nullptr;
  setEditor(editorMade);
  link = dynamic_cast<TemplateEditorLink*>(editorMade);
  setSampleRate(getSampleRate());
  // 20 dB per second at the construction rate; kept when the rate changes.
  meterDecay = 1.0 / std::pow(10.0, 1.0 / workingSampleRate);

  setProgramName(kFactorySetting);
  for (VstInt32 i = 0; i < numParams; ++i) {
    TemplateParameter& r = parameters[i];
    std::snprintf(r.name, sizeof r.name, "Control %d", (int)i);
    r.unitLabel[0] = 0;
    r.type = kParamLinear;
    r.minimum = 0.0;
    r.maximum = 1.0;
    r.value = 0.0;
    r.exponent = 0.0;
    block.values[i] = (float)toNormalized(i);
    setParameter(i, (float)toNormalized(i));
    defaultValues[i] = (float)toNormalized(i);
  }
  restartHoldOff = 0;
  restartAtZeroLatch = false;
  barCounter = 1;

  TemplateParameter& power = parameters[0];
  TextBuffer::copyCut(power.name, sizeof power.name, "Power");
  power.type = kParamOnOff;
  power.value = 1.0;
  block.values[0] = 1.f;
  setParameter(0, 1.f);
  defaultValues[0] = 1.f;
}

CTemplateEffect::~CTemplateEffect() = default;

// --- identity ------------------------------------------------------------------

bool CTemplateEffect::getEffectName(char* name) {
  TextBuffer::copyCut(name, kVstMaxEffectNameLen, product.name);
  return true;
}

bool CTemplateEffect::getProductString(char* text) {
  TextBuffer::copyCut(text, kVstMaxProductStrLen, product.name);
  return true;
}

bool CTemplateEffect::getVendorString(char* text) {
  TextBuffer::copyCut(text, kVstMaxVendorStrLen, kVendor);
  return true;
}

VstInt32 CTemplateEffect::getVendorVersion() { return product.vendorVersion; }

VstInt32 CTemplateEffect::canDo(char* text) {
  static const char* const kYes[] = {"receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend",
                                     "1in1out",            "1in2out",             "2in2out"};
  if (!text) return -1;
  for (const char* capability : kYes)
    if (std::strcmp(text, capability) == 0) return 1;
  return -1;
}

// --- parameters ------------------------------------------------------------------

const TemplateParameter* CTemplateEffect::getParameterRecord(VstInt32 index) const {
  return isParameter(index) ? &parameters[index] : nullptr;
}

void CTemplateEffect::setupParameter(VstInt32 index, const char* name, const char* unitLabel, double minimum,
                                     double maximum, double defaultValue, TemplateParameterType type,
                                     double exponent) {
  if (!isParameter(index)) return;
  TemplateParameter& r = parameters[index];
  TextBuffer::copyCut(r.name, sizeof r.name, name ? name : "");
  TextBuffer::copyCut(r.unitLabel, sizeof r.unitLabel, unitLabel ? unitLabel : "");
  r.minimum = minimum;
  r.maximum = maximum;
  r.value = defaultValue;
  r.type = type;
  r.exponent = exponent;
  const float normalized = (float)toNormalized(index);
  block.values[index] = normalized;
  setParameter(index, normalized);
  defaultValues[index] = (float)toNormalized(index);
}

void CTemplateEffect::setupParameters(const TemplateParameterRow* rows, size_t count, VstInt32 firstIndex) {
  for (size_t k = 0; k < count; ++k) {
    const TemplateParameterRow& row = rows[k];
    setupParameter(firstIndex + (VstInt32)k, row.name, row.unitLabel, row.minimum, row.maximum, row.defaultValue,
                   (TemplateParameterType)row.type, row.exponent);
  }
}

double CTemplateEffect::toPlain(VstInt32 index, double x) {
  return isParameter(index) ? templateToPlain(parameters[index], x) : 0.0;
}

double CTemplateEffect::toNormalized(VstInt32 index) const {
  return isParameter(index) ? templateToNormalized(parameters[index]) : 0.0;
}

void CTemplateEffect::setParameter(VstInt32 index, float value) {
  if (!isParameter(index)) return;
  toPlain(index, unitValue(value));
  if (index == 0) resume();
  if (link) link->parameterChanged(index, (float)toNormalized(index));
}

float CTemplateEffect::getParameter(VstInt32 index) { return isParameter(index) ? (float)toNormalized(index) : 0.f; }

void CTemplateEffect::submitParameter(VstInt32 index, float value) { Entry::submitParameter(*this, index, value); }

float CTemplateEffect::currentValue(VstInt32 index) { return Entry::currentValue(*this, index); }

bool CTemplateEffect::storeHostValue(VstInt32 index, float value) {
  if (!isParameter(index)) return false;
  toPlain(index, unitValue(value));
  return true;
}

void CTemplateEffect::setParameterAutomated(VstInt32 index, float value) {
  submitParameter(index, value);
  if (audioMaster) audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, value);
}

void CTemplateEffect::getParameterName(VstInt32 index, char* text) {
  if (!text) return;
  text[0] = 0;
  if (isParameter(index)) TextBuffer::copyCut(text, TemplateParameter::kNameSize, parameters[index].name);
}

void CTemplateEffect::getParameterLabel(VstInt32 index, char* text) {
  if (text) text[0] = 0;
}

void CTemplateEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (!text) return;
  text[0] = 0;
  if (!isParameter(index)) return;
  const TemplateParameter& r = parameters[index];
  switch (r.type) {
    case kParamLinear:
    case kParamInteger:
    case kParamPower: formatParameterValue(index, text, (float)r.value); break;
    case kParamExponential: {
      const double n = toNormalized(index);
      formatParameterValue(index, text, (float)(std::exp(n * std::log(r.maximum - r.minimum + 1.0)) + r.minimum - 1.0));
      break;
    }
    case kParamOctave: {
      const float n = (float)toNormalized(index);
      const float lo = (float)r.minimum, hi = (float)r.maximum;
      formatParameterValue(index, text, std::pow(2.f, n * std::log(hi / lo) / std::log(2.f)) * lo);
      break;
    }
    case kParamOnOff: std::snprintf(text, kTemplateTextSize, "%s", r.value >= 0.5 ? "On" : "Off"); break;
    case kParamInOut: std::snprintf(text, kTemplateTextSize, "%s", r.value >= 0.5 ? "In" : "Out"); break;
    default: std::snprintf(text, kTemplateTextSize, "%.2f", r.value.load()); break;
  }
}

void CTemplateEffect::formatParameterValue(VstInt32 index, char* text, float value) {
  formatTemplateValue(isParameter(index) ? parameters[index].unitLabel : "", value, text, kTemplateTextSize);
}

// --- the program and the chunk ------------------------------------------------------

// A 2.4 host's buffer is sure to hold kVstMaxProgNameLen bytes only; the
// block and the editor keep the whole name.
void CTemplateEffect::getProgramName(char* name) {
  if (name) TextBuffer::copyCut(name, kVstMaxProgNameLen, block.name);
}

void CTemplateEffect::setProgramName(char* name) { setProgramName(static_cast<const char*>(name)); }

void CTemplateEffect::setProgramName(const char* name) {
  // Zero-filled, so the field carries nothing but the name.
  char copy[TemplateProgram::kNameSize] = {};
  TextBuffer::copyCut(copy, sizeof copy, name ? name : "");
  std::memcpy(block.name, copy, sizeof copy);
  if (link) link->programNameChanged(block.name);
}

void CTemplateEffect::setProgram(VstInt32) {
  for (VstInt32 i = 0; i < numParams; ++i) submitParameter(i, block.values[i]);
}

void CTemplateEffect::refreshProgramValues() {
  for (VstInt32 i = 0; i < numParams; ++i) block.values[i] = currentValue(i);
}

VstInt32 CTemplateEffect::getChunk(void** data, bool) {
  if (!data) return 0;
  refreshProgramValues();
  if (link) block.presetIndex = link->getCurrentPresetIndex();
  *data = &block;
  return programSize();
}

void CTemplateEffect::holdProgramValues() {
  for (VstInt32 i = 0; i < numParams; ++i) {
    const float v = block.values[i];
    block.values[i] = std::isnan(v) ? currentValue(i) : unitValue(v);
  }
}

VstInt32 CTemplateEffect::takeProgramBytes(const void* data, VstInt32 size) {
  if (!data || size <= 0) return 0;
  const VstInt32 taken = std::min(size, programSize());
  std::memcpy(&block, data, (size_t)taken);
  block.name[TemplateProgram::kNameSize - 1] = 0;
  if (taken < programSize()) defaultsForShortChunk(taken);
  holdProgramValues();
  for (VstInt32 i = 0; i < numParams; ++i) setParameterAutomated(i, block.values[i]);
  return taken;
}

VstInt32 CTemplateEffect::setChunk(void* data, VstInt32 byteSize, bool) {
  if (!data || byteSize <= 0) return 0;
  takeProgramBytes(data, byteSize);
  setProgramName(block.name);
  if (link) link->setCurrentPresetIndex(block.presetIndex);
  return 1;
}

// --- processing support ----------------------------------------------------------------

void CTemplateEffect::setSampleRate(float rate) {
  if (!(rate >= kLowestRate && rate <= kHighestRate)) rate = kFallbackRate;
  AudioEffectX::setSampleRate(rate);
  workingSampleRate = rate;
}

void CTemplateEffect::suspend() {
  for (std::atomic<float>& m : peakMeters) m.store(0.f, std::memory_order_relaxed);
}

void CTemplateEffect::resume() {
  wantEvents(1);
  AudioEffectX::resume();
  for (std::atomic<float>& m : peakMeters) m.store(0.f, std::memory_order_relaxed);
}

bool CTemplateEffect::setBypass(bool onOff) {
  suspend();
  return onOff;
}

void CTemplateEffect::process(float** inputs, float** outputs, VstInt32 sampleFrames) {
  processReplacing(inputs, outputs, sampleFrames);
}

float CTemplateEffect::getMeterValue(VstInt32 id) {
  // Compared before subtracting: any id may arrive, INT_MIN included.
  if (id < product.firstMeterId || id - product.firstMeterId >= kMeters) return 0.f;
  return peakMeters[id - product.firstMeterId].load(std::memory_order_relaxed);
}

void CTemplateEffect::followPeak(int meter, const float* samples, VstInt32 frames) {
  if (meter < 0 || meter >= kMeters || !samples) return;
  float level = peakMeters[meter].load(std::memory_order_relaxed);
  for (VstInt32 i = 0; i < frames; ++i) level = peakStep(level, samples[i]);
  // A non-finite sample must not stick in the meter.
  if (!std::isfinite(level)) level = 0.f;
  peakMeters[meter].store(level, std::memory_order_relaxed);
}

void CTemplateEffect::followPeak(int meter, float sample) { followPeak(meter, &sample, 1); }

void CTemplateEffect::setMeter(int meter, float level) {
  if (meter >= 0 && meter < kMeters) peakMeters[meter].store(level, std::memory_order_relaxed);
}

void CTemplateEffect::biasMeters() {
  for (std::atomic<float>& m : peakMeters) m.store(m.load(std::memory_order_relaxed) + kMeterBias, std::memory_order_relaxed);
}

bool CTemplateEffect::syncToHostTempo(VstInt32 blockSize) {
  const VstTimeInfo* info = getTimeInfo(kTempoFilter);
  if (!info) return false;
  // A host that gives no usable tempo plays at 120 beats per minute.
  const double tempo = info->tempo > 0.0 && std::isfinite(info->tempo) ? info->tempo : 120.0;
  beatsPerSecond = (float)(tempo / 60.0);
  if (!(info->flags & kVstTransportPlaying)) return false;
  const double d = info->ppqPos - info->barStartPos;
  if (d <= 0.0) {
    barCounter = 1;
    return true;
  }
  const double denominator = info->timeSigDenominator > 0 ? info->timeSigDenominator : 4;
  const double numerator = info->timeSigNumerator > 0 ? info->timeSigNumerator : 4;
  // The whole number of samples to the next bar line is below blockSize
  // exactly when the samples themselves are.
  const double samplesToBar = ((4.0 * numerator / denominator) - d) * (60.0 / tempo) * workingSampleRate;
  if (!(samplesToBar < (double)blockSize)) return false;
  if (++barCounter > 4) {
    barCounter = 1;
    return true;
  }
  return false;
}

bool CTemplateEffect::detectTransportRestart() {
  if (restartHoldOff > 0) {
    --restartHoldOff;
    return false;
  }
  const VstTimeInfo* info = getTimeInfo(kRestartFilter);
  if (!info || (info->flags & kRestartFilter) != kRestartFilter) return false;
  long long bar = 0, pos = 0;
  if (!hundredths(info->barStartPos, bar) || !hundredths(info->ppqPos, pos)) return false;
  bool hit;
  if (bar == 0) {
    hit = !restartAtZeroLatch && pos == 0;
    if (hit) restartAtZeroLatch = true;
  } else {
    restartAtZeroLatch = false;
    hit = pos == bar;
  }
  if (hit) restartHoldOff = kRestartHoldOff;
  return hit;
}
