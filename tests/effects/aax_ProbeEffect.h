// A small effect whose every trait the AAX adapter reads can be chosen, and
// which records what the adapter asks of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AEffEditor.h"
#include "AudioEffectX.h"

struct AaxProbeConfig {
  VstInt32 uniqueId = CCONST('T', 'p', 'r', 'b');
  const char* product = "AAX Probe";
  VstInt32 numInputs = 2;
  VstInt32 numOutputs = 2;
  VstInt32 numParams = 3;
  VstInt32 initialDelay = 0;
  bool synth = false;
  bool editor = true;
  bool chunks = true;
  bool canBypass = false;
  bool receivesEvents = false;
  // Asks the host for time information in every processing call.
  bool readsTime = true;
};

class AaxProbeEditor : public AEffEditor {
 public:
  explicit AaxProbeEditor(AudioEffect* effect) : AEffEditor(effect) {}
  bool getRect(ERect** rect) override {
    *rect = &size;
    return true;
  }
  bool open(void* window) override {
    AEffEditor::open(window);
    return true;
  }
  ERect size = {0, 0, 300, 520};
};

class AaxProbeEffect : public AudioEffectX {
 public:
  struct Call {
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
  };
  struct ParameterSet {
    VstInt32 index;
    float value;
    bool plainValueMode;
  };

  AaxProbeEffect(audioMasterCallback master, const AaxProbeConfig& config);

  VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void getParameterName(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  VstInt32 getChunk(void** data, bool isPreset) override;
  VstInt32 setChunk(void* data, VstInt32 size, bool isPreset) override;
  bool getProductString(char* text) override;
  bool getVendorString(char* text) override;
  VstInt32 getVendorVersion() override { return 5100; }
  VstInt32 canDo(char* text) override;
  bool setBypass(bool onOff) override;
  VstIntPtr vendorSpecific(VstInt32 code, VstIntPtr value, void* ptr, float opt) override;
  VstInt32 processEvents(VstEvents* events) override;
  void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;

  // The output law: left = in0 * 2g, right = in1 * g, g = parameter 0.
  static float leftGain(float g) { return 2.f * g; }
  static float rightGain(float g) { return g; }

  AaxProbeConfig config;
  std::vector<float> values;
  std::vector<Call> calls;
  std::vector<ParameterSet> parameterSets;
  std::vector<VstMidiEvent> events;
  std::vector<bool> bypassCalls;
  VstTimeInfo lastTimeInfo = {};
  bool gotTimeInfo = false;
  bool plainValueMode = false;
  // Extra bytes the next getChunk adds, to model a chunk that grows.
  VstInt32 chunkGrowth = 0;
  bool refuseChunks = false;
  VstInt32 processedFrames = 0;
  // The rectangle of the last effEditDraw.
  ERect drawnRect = {};

 private:
  std::vector<unsigned char> chunk;
};
