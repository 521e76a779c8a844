/*
 * Applies a gain whose shape comes from its config and records the host calls that reach it.
 * Dispatcher, parameter, bypass and MIDI calls are appended to public vectors in arrival order,
 * and nothing here clears them. The values vector is the shared state: parameter calls write it,
 * chunk calls copy it as raw floats and the audio loop takes its gain from element 0. The plain
 * value flag set through vendorSpecific only tags recorded parameter sets; it does not change how
 * a value is stored.
 */
#include "aax_ProbeEffect.h"

#include <cstdio>
#include <cstring>

#include "TarnwellVendorCodes.h"

AaxProbeEffect::AaxProbeEffect(audioMasterCallback master, const AaxProbeConfig& config)
    : AudioEffectX(master, 1, config.numParams), config(config), values((size_t)config.numParams) {
  setNumInputs(config.numInputs);
  setNumOutputs(config.numOutputs);
  setUniqueID(config.uniqueId);
  setInitialDelay(config.initialDelay);
  canProcessReplacing(true);
  programsAreChunks(config.chunks);
  if (config.synth) isSynth(true);
  if (config.editor) setEditor(new AaxProbeEditor(this));
  // Spreads the starting values evenly and strictly between 0 and 1: three parameters start at
  // 0.25, 0.5 and 0.75, so a mixed-up index shows.
  for (VstInt32 i = 0; i < config.numParams; ++i) values[(size_t)i] = float(i + 1) / float(config.numParams + 1);
}

VstIntPtr AaxProbeEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  calls.push_back({opcode, index, value, opt});
  if (opcode == effEditDraw && ptr) drawnRect = *static_cast<ERect*>(ptr);
  return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
}

void AaxProbeEffect::setParameter(VstInt32 index, float value) {
  // Recorded before the range check, so a set with a foreign index is still logged although it
  // changes no value.
  parameterSets.push_back({index, value, plainValueMode});
  if (index >= 0 && index < config.numParams) values[(size_t)index] = value;
}

float AaxProbeEffect::getParameter(VstInt32 index) {
  return index >= 0 && index < config.numParams ? values[(size_t)index] : 0.f;
}

void AaxProbeEffect::getParameterName(VstInt32 index, char* text) { std::sprintf(text, "Param %d", (int)index); }

void AaxProbeEffect::getParameterDisplay(VstInt32 index, char* text) {
  std::snprintf(text, 64, "%.3f", (double)getParameter(index));
}

VstInt32 AaxProbeEffect::getChunk(void** data, bool) {
  // The buffer is a member so that the pointer handed out outlives this call; the next getChunk
  // overwrites it. Three parameters and a growth of 8 give 12 bytes of floats followed by 8 zero
  // bytes.
  chunk.assign(values.size() * sizeof(float) + (size_t)chunkGrowth, 0);
  if (!values.empty()) std::memcpy(chunk.data(), values.data(), values.size() * sizeof(float));
  *data = chunk.data();
  return (VstInt32)chunk.size();
}

VstInt32 AaxProbeEffect::setChunk(void* data, VstInt32 size, bool) {
  // Only the exact size of the float array is accepted, so a chunk taken while chunkGrowth was
  // above zero is refused.
  if (refuseChunks || size != (VstInt32)(values.size() * sizeof(float))) return 0;
  std::memcpy(values.data(), data, (size_t)size);
  return 1;
}

bool AaxProbeEffect::getProductString(char* text) {
  std::strcpy(text, config.product);
  return true;
}

bool AaxProbeEffect::getVendorString(char* text) {
  std::strcpy(text, "Tarnwell");
  return true;
}

VstInt32 AaxProbeEffect::canDo(char* text) {
  if (std::strcmp(text, "bypass") == 0) return config.canBypass ? 1 : -1;
  if (std::strcmp(text, "receiveVstEvents") == 0) return config.receivesEvents ? 1 : -1;
  return -1;
}

bool AaxProbeEffect::setBypass(bool onOff) {
  bypassCalls.push_back(onOff);
  return config.canBypass;
}

VstIntPtr AaxProbeEffect::vendorSpecific(VstInt32 code, VstIntPtr, void*, float) {
  // Any code other than the "on" code switches the mode off.
  plainValueMode = code == kTarnwellPlainValueOn;
  return plainValueMode ? 1 : 0;
}

VstInt32 AaxProbeEffect::processEvents(VstEvents* list) {
  for (VstInt32 i = 0; i < list->numEvents; ++i)
    if (list->events[i]->type == kVstMidiType) events.push_back(*reinterpret_cast<VstMidiEvent*>(list->events[i]));
  return 1;
}

void AaxProbeEffect::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  // The host may return no time information; lastTimeInfo then keeps what an earlier call stored.
  if (VstTimeInfo* info = config.readsTime ? getTimeInfo(0) : nullptr) {
    lastTimeInfo = *info;
    gotTimeInfo = true;
  }
  // Without parameters the values vector is empty, so element 0 must not be read.
  const float g = config.numParams > 0 ? values[0] : 1.f;
  for (VstInt32 i = 0; i < frames; ++i) {
    outputs[0][i] = inputs[0][i] * leftGain(g);
    if (config.numOutputs > 1) outputs[1][i] = inputs[1][i] * rightGain(g);
  }
  processedFrames += frames;
}
