// One plug-in instance under the stand-in AAX host: its effect-parameters
// object with the host's controller, the processing context of one of its
// components, its chunks, and its view.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AaxHostNodes.h"
#include "AaxPluginLibrary.h"

class AaxHostInstance : public AAX_IController {
 public:
  struct Request {
    enum Kind { kSetValue, kTouch, kRelease } kind;
    std::string parameterId;
    double value;
    std::thread::id thread;
  };

  struct SavedChunk {
    AAX_CTypeID chunkId;
    std::vector<unsigned char> record;  // header and data, as the plug-in wrote it
    const AAX_ChunkRecord* get() const { return reinterpret_cast<const AAX_ChunkRecord*>(record.data()); }
  };

  explicit AaxHostInstance(const AaxPluginLibrary& library, float sampleRate = 44100.f);
  // For a description made in this process: its effect record and the maker
  // of its effect-parameters objects.
  AaxHostInstance(const AAX_EffectRecord* effect, std::function<AAX_IEffectParameters*()> make,
                  float sampleRate = 44100.f);
  ~AaxHostInstance() override;
  AaxHostInstance(const AaxHostInstance&) = delete;
  AaxHostInstance& operator=(const AaxHostInstance&) = delete;

  // Makes the effect-parameters object through the class factory and
  // initialises it; false when it could not be made. The initialisation's
  // answer is kept in initResult().
  bool create(std::string& error);
  AAX_Result initResult() const { return initStatus; }
  AAX_IEffectParameters* parameters() const { return effectParameters; }

  // Parameters as the host sees them.
  int32_t numParameters() const;
  std::string parameterId(int32_t index) const;
  std::string parameterName(const std::string& id) const;
  double normalizedValue(const std::string& id) const;
  std::string valueString(const std::string& id, int32_t maxChars = 32) const;
  // The host's own change of a parameter.
  AAX_Result setParameter(const std::string& id, double normalized);

  // Requests the plug-in posted; each set request is applied before it is logged.
  std::vector<Request> requests() const;
  // Called on the requesting thread before a request is logged and applied.
  std::function<void(const Request&)> onRequest;
  int32_t latency() const { return signalLatency; }
  int32_t latencyReports() const { return latencyReportCount; }

  AAX_Result GetSampleRate(float* rate) const override;
  AAX_Result SetSignalLatency(int32_t samples) override;
  AAX_Result GetSignalLatency(int32_t* samples) const override;
  AAX_Result PostSetValueRequest(const char* parameterId, double normalized) override;
  AAX_Result PostTouchRequest(const char* parameterId) override;
  AAX_Result PostReleaseRequest(const char* parameterId) override;

  // Processing through the component at index of the description; false
  // when it does not exist or has no processing procedure.
  bool selectComponent(size_t componentIndex);
  int inputChannels() const { return numInputs; }
  int outputChannels() const { return numOutputs; }
  void setSampleRate(float rate) { sampleRate = rate; }
  AaxHostTransport& transport() { return hostTransport; }
  void setMidi(const std::vector<AAX_MidiPacket>& packets) { midiInput.setPackets(packets); }
  // inputs and outputs hold inputChannels() and outputChannels() buffers of frames.
  void process(float* const* inputs, float* const* outputs, int32_t frames);
  // Several instances of the same component in one call, as a host batches them.
  static void processBatch(const std::vector<AaxHostInstance*>& instances, float* const* inputs,
                           float* const* const* outputs, int32_t frames);

  // Every chunk the plug-in lists, in its order.
  std::vector<SavedChunk> saveChunks() const;
  AAX_Result saveChunk(AAX_CTypeID chunkId, SavedChunk& chunk) const;
  // Stamps the host's identifiers (manufacturer, product) on a record.
  void stampIdentifiers(std::vector<unsigned char>& record) const;
  AAX_Result restoreChunk(const SavedChunk& chunk);

 private:
  void logRequest(Request request);
  void* contextSlot(size_t field);

  const AAX_EffectRecord* effectRecord;
  std::function<AAX_IEffectParameters*()> makeParameters;
  AAX_IEffectParameters* effectParameters = nullptr;
  AAX_Result initStatus = AAX_SUCCESS;
  float sampleRate;
  int32_t signalLatency = 0;
  int32_t latencyReportCount = 0;
  mutable std::mutex requestLock;
  std::vector<Request> requestLog;

  // Processing context of the selected component.
  AAX_CProcessProc processProc = nullptr;
  int numInputs = 0;
  int numOutputs = 0;
  std::vector<void*> context;
  std::vector<float*> inputPointers;
  std::vector<float*> outputPointers;
  int32_t bufferLength = 0;
  int64_t clock = 0;
  std::vector<std::unique_ptr<unsigned char[]>> privateFields;
  AaxHostTransport hostTransport;
  AaxHostMidiNode midiInput;
  AaxHostMidiNode transportNode{&hostTransport};
};
