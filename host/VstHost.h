// Loads one VST 2.4 shared library and drives its effect as a host does: the
// host callback (version 2400, time info, automation and edit gestures
// recorded, capability answers), the dispatcher calls, processing and chunks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "aeffect.h"

class VstHost {
 public:
  struct AutomationEvent {
    VstInt32 index;
    float value;
  };

  VstHost();
  ~VstHost();  // closes the effect and unloads the library
  VstHost(const VstHost&) = delete;
  VstHost& operator=(const VstHost&) = delete;

  // Loads path and creates its effect; false with a one-line reason otherwise.
  bool load(const std::string& path, std::string& error);
  void unload();
  bool isLoaded() const { return effect != nullptr; }
  AEffect* getEffect() const { return effect; }
  const std::string& getPath() const { return path; }

  // Lifecycle: open, the rate and largest block, then resume before processing.
  void open();
  void setSampleRate(double rate);
  void setBlockSize(VstInt32 frames);
  void resume();
  void suspend();
  double getSampleRate() const { return sampleRate; }
  VstInt32 getBlockSize() const { return blockSize; }

  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.f);

  std::string getEffectName();
  std::string getVendorString();
  std::string getProductString();
  VstInt32 getVendorVersion();
  std::string getUniqueIdText() const;  // the four characters, '.' for unprintable ones
  VstInt32 canDo(const char* capability);

  VstInt32 getNumParams() const { return effect ? effect->numParams : 0; }
  VstInt32 getNumPrograms() const { return effect ? effect->numPrograms : 0; }
  bool isParameterIndex(VstInt32 index) const { return index >= 0 && index < getNumParams(); }
  std::string getParameterName(VstInt32 index);
  std::string getParameterLabel(VstInt32 index);
  std::string getParameterDisplay(VstInt32 index);
  float getParameter(VstInt32 index);
  void setParameter(VstInt32 index, float value);
  VstInt32 getProgram();
  std::string getProgramName();
  // The indexed program name; for the current program falls back to its name.
  std::string getProgramNameIndexed(VstInt32 index);

  std::vector<uint8_t> getChunk(bool isPreset = false);
  bool setChunk(const std::vector<uint8_t>& data, bool isPreset = false);

  // Runs frames (at most the block size) through the effect: the replacing
  // call when the effect has one, else the accumulating one onto zeroed
  // outputs. inputs and outputs hold numInputs and numOutputs channels.
  void process(float** inputs, float** outputs, VstInt32 frames);

  // Transport the effect reads through audioMasterGetTime.
  void setTempo(double bpm);
  void setTimeSignature(VstInt32 numerator, VstInt32 denominator);
  void setSamplePosition(double position);
  void setPlaying(bool playing);
  const VstTimeInfo& getTimeInfo() const { return timeInfo; }

  // What the effect told the host.
  const std::vector<AutomationEvent>& getAutomation() const { return automation; }
  const std::vector<VstInt32>& getBeginEdits() const { return beginEdits; }
  const std::vector<VstInt32>& getEndEdits() const { return endEdits; }
  int getUpdateDisplayCount() const { return updateDisplayCount; }
  int getIoChangedCount() const { return ioChangedCount; }
  int getTimeRequestCount() const { return timeRequestCount; }
  void clearRecords();

  static const char* const kVendor;
  static const char* const kProduct;
  static const VstInt32 kVendorVersion = 5100;
  static const char* const kCapabilities[];  // what this host answers 1 to, null-terminated

  static VstIntPtr VSTCALLBACK hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt);

 private:
  VstIntPtr answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  std::string dispatchText(VstInt32 opcode, VstInt32 index);
  void refreshTimeInfo();

  void* library = nullptr;
  AEffect* effect = nullptr;
  std::string path;
  bool opened = false;
  bool resumed = false;
  double sampleRate = 44100.0;
  VstInt32 blockSize = 512;

  VstTimeInfo timeInfo;
  double tempo = 120.0;
  VstInt32 signatureNumerator = 4;
  VstInt32 signatureDenominator = 4;
  double samplePosition = 0.0;
  bool playing = true;
  bool transportChanged = true;

  std::vector<uint8_t> chunkBuffer;  // kept alive while the effect reads a chunk
  std::vector<AutomationEvent> automation;
  std::vector<VstInt32> beginEdits;
  std::vector<VstInt32> endEdits;
  int updateDisplayCount = 0;
  int ioChangedCount = 0;
  int timeRequestCount = 0;
};
