/*
 * Plays the AAX host for one plug-in instance: it makes the effect-parameters object, passes
 * itself in as controller and answers the calls that come back. create() has to run first;
 * selectComponent() then builds a table of pointers into this object, and process() or
 * processBatch() fills what they lead to before calling the component's procedure. Chunks go
 * through the same effect-parameters object and need no selected component. Requests from the
 * plug-in land in a log guarded by a mutex.
 */
#include "AaxHostInstance.h"

#include <cstring>

// The lambda holds the library by reference and the effect record is a pointer into that library's
// description, so the library must outlive this instance and stay loaded.
AaxHostInstance::AaxHostInstance(const AaxPluginLibrary& library, float sampleRate)
    : AaxHostInstance(library.effect(), [&library] { return library.createEffectParameters(); }, sampleRate) {}

AaxHostInstance::AaxHostInstance(const AAX_EffectRecord* effect, std::function<AAX_IEffectParameters*()> make,
                                 float sampleRate)
    : effectRecord(effect), makeParameters(std::move(make)), sampleRate(sampleRate) {}

AaxHostInstance::~AaxHostInstance() {
  if (effectParameters) {
    effectParameters->Uninitialize();
    delete effectParameters;
  }
}

// True means only that an object exists: a failing Initialize still returns true and leaves its
// code in initStatus. The plug-in may already call this controller from inside Initialize, for
// instance to read the sample rate.
bool AaxHostInstance::create(std::string& error) {
  effectParameters = makeParameters ? makeParameters() : nullptr;
  if (!effectParameters) {
    error = "the library made no effect-parameters object";
    return false;
  }
  initStatus = effectParameters->Initialize(this);
  return true;
}

int32_t AaxHostInstance::numParameters() const {
  int32_t count = 0;
  if (effectParameters) effectParameters->GetNumberOfParameters(&count);
  return count;
}

std::string AaxHostInstance::parameterId(int32_t index) const {
  AAX_CString id;
  if (effectParameters) effectParameters->GetParameterIDFromIndex(index, &id);
  return id.Get();
}

std::string AaxHostInstance::parameterName(const std::string& id) const {
  AAX_CString name;
  if (effectParameters) effectParameters->GetParameterName(id.c_str(), &name);
  return name.Get();
}

double AaxHostInstance::normalizedValue(const std::string& id) const {
  // -1 lies outside the normalized range of 0 to 1, so it shows that no value was read, as before
  // create().
  double value = -1;
  if (effectParameters) effectParameters->GetParameterNormalizedValue(id.c_str(), &value);
  return value;
}

std::string AaxHostInstance::valueString(const std::string& id, int32_t maxChars) const {
  AAX_CString text;
  if (effectParameters) effectParameters->GetParameterValueString(id.c_str(), &text, maxChars);
  return text.Get();
}

AAX_Result AaxHostInstance::setParameter(const std::string& id, double normalized) {
  return effectParameters ? effectParameters->UpdateParameterNormalizedValue(id.c_str(), normalized)
                          : AAX_ERROR_NULL_OBJECT;
}

std::vector<AaxHostInstance::Request> AaxHostInstance::requests() const {
  std::lock_guard<std::mutex> guard(requestLock);
  return requestLog;
}

// The callback runs before the lock is taken: the mutex is not recursive, so a callback that
// called requests() under it would deadlock. The log does not hold the new request yet at that
// point.
void AaxHostInstance::logRequest(Request request) {
  if (onRequest) onRequest(request);
  std::lock_guard<std::mutex> guard(requestLock);
  requestLog.push_back(std::move(request));
}

AAX_Result AaxHostInstance::GetSampleRate(float* rate) const {
  if (!rate) return AAX_ERROR_NULL_OBJECT;
  *rate = sampleRate;
  return AAX_SUCCESS;
}

AAX_Result AaxHostInstance::SetSignalLatency(int32_t samples) {
  signalLatency = samples;
  ++latencyReportCount;
  return AAX_SUCCESS;
}

AAX_Result AaxHostInstance::GetSignalLatency(int32_t* samples) const {
  if (!samples) return AAX_ERROR_NULL_OBJECT;
  *samples = signalLatency;
  return AAX_SUCCESS;
}

// The log entry comes first; the change is then applied on the calling thread before this returns,
// and the plug-in gets the result of its own update.
AAX_Result AaxHostInstance::PostSetValueRequest(const char* parameterId, double normalized) {
  logRequest({Request::kSetValue, parameterId ? parameterId : "", normalized, std::this_thread::get_id()});
  // A host applies the plug-in's own change by handing it back as a host change.
  return effectParameters->UpdateParameterNormalizedValue(parameterId, normalized);
}

AAX_Result AaxHostInstance::PostTouchRequest(const char* parameterId) {
  logRequest({Request::kTouch, parameterId ? parameterId : "", 0, std::this_thread::get_id()});
  return AAX_SUCCESS;
}

AAX_Result AaxHostInstance::PostReleaseRequest(const char* parameterId) {
  logRequest({Request::kRelease, parameterId ? parameterId : "", 0, std::this_thread::get_id()});
  return AAX_SUCCESS;
}

// Grows the table with null entries up to the field: asking for field 3 of an empty table makes
// four slots, all null until they are bound.
void* AaxHostInstance::contextSlot(size_t field) {
  if (context.size() <= field) context.resize(field + 1, nullptr);
  return context[field];
}

bool AaxHostInstance::selectComponent(size_t componentIndex) {
  const AAX_EffectRecord* effect = effectRecord;
  if (!effect || componentIndex >= effect->components.size() || !effectParameters) return false;
  const AAX_ComponentRecord& component = effect->components[componentIndex];
  if (!component.processProc) return false;
  AAX_CPropertyValue inputStem = 0, outputStem = 0;
  component.FindProperty(AAX_eProperty_InputStemFormat, &inputStem);
  component.FindProperty(AAX_eProperty_OutputStemFormat, &outputStem);
  processProc = component.processProc;
  numInputs = AAX_StemChannelCount(inputStem);
  numOutputs = AAX_StemChannelCount(outputStem);
  // The context will hold the addresses of these arrays' storage, so they get their final size
  // here; processBatch() overwrites elements and must not resize them.
  inputPointers.assign((size_t)numInputs, nullptr);
  outputPointers.assign((size_t)numOutputs, nullptr);
  context.clear();
  privateFields.clear();
  for (const AAX_FieldRecord& field : component.fields) {
    // Growing can move the table, so the reference to the slot is taken only after this call.
    contextSlot(field.index);
    void*& slot = context[field.index];
    switch (field.kind) {
      case AAX_EFieldKind::kAudioInput: slot = inputPointers.data(); break;
      case AAX_EFieldKind::kAudioOutput: slot = outputPointers.data(); break;
      case AAX_EFieldKind::kBufferLength: slot = &bufferLength; break;
      case AAX_EFieldKind::kSampleRate: slot = &sampleRate; break;
      case AAX_EFieldKind::kClock: slot = &clock; break;
      case AAX_EFieldKind::kMidiNode:
        // Nodes of any kind but transport share the one MIDI input. Both are cast to the interface
        // before becoming void*, because the address read back must be that of the AAX_IMidiNode.
        slot = field.nodeKind == AAX_eMidiNodeType_Transport ? static_cast<AAX_IMidiNode*>(&transportNode)
                                                             : static_cast<AAX_IMidiNode*>(&midiInput);
        break;
      case AAX_EFieldKind::kPrivateData: {
        // Zeroed, with one extra byte beyond the field's size, before the plug-in sets it up
        // through ResetFieldData. Each block is its own allocation, so its address holds when
        // privateFields grows.
        privateFields.emplace_back(new unsigned char[(size_t)field.size + 1]());
        slot = privateFields.back().get();
        effectParameters->ResetFieldData(field.index, slot, (uint32_t)field.size);
        break;
      }
    }
  }
  return true;
}

void AaxHostInstance::process(float* const* inputs, float* const* outputs, int32_t frames) {
  processBatch({this}, inputs, &outputs, frames);
}

// All instances run in one call of the first one's procedure, so they must have the same component
// selected. They share the input channels, while outputs[n] belongs to instance n.
void AaxHostInstance::processBatch(const std::vector<AaxHostInstance*>& instances, float* const* inputs,
                                   float* const* const* outputs, int32_t frames) {
  if (instances.empty() || !instances.front()->processProc) return;
  std::vector<void*> contexts;
  for (size_t n = 0; n < instances.size(); ++n) {
    AaxHostInstance& instance = *instances[n];
    for (int c = 0; c < instance.numInputs; ++c) instance.inputPointers[(size_t)c] = inputs ? inputs[c] : nullptr;
    for (int c = 0; c < instance.numOutputs; ++c) instance.outputPointers[(size_t)c] = outputs[n][c];
    instance.bufferLength = frames;
    contexts.push_back(instance.context.data());
  }
  instances.front()->processProc(contexts.data(), contexts.data() + contexts.size());
  // Advanced after the call so the procedure sees the position of the block's first frame: with
  // 512 frames a block, the first call sees 0 and the second 512. Packets are dropped so that they
  // reach one block only.
  for (AaxHostInstance* instance : instances) {
    instance->clock += frames;
    instance->midiInput.setPackets({});
  }
}

AAX_Result AaxHostInstance::saveChunk(AAX_CTypeID chunkId, SavedChunk& chunk) const {
  if (!effectParameters) return AAX_ERROR_NULL_OBJECT;
  uint32_t size = 0;
  AAX_Result result = effectParameters->GetChunkSize(chunkId, &size);
  if (result != AAX_SUCCESS) return result;
  chunk.chunkId = chunkId;
  chunk.record.assign(AAX_ChunkRecordBytes(size), 0);
  result = effectParameters->GetChunk(chunkId, reinterpret_cast<AAX_ChunkRecord*>(chunk.record.data()));
  if (result != AAX_SUCCESS) return result;
  // The fSize the plug-in filled in replaces the size it announced: 100 announced and 60 written
  // leaves the header plus 60 bytes.
  chunk.record.resize(kAAX_ChunkHeaderSize + (size_t)chunk.get()->fSize);
  stampIdentifiers(chunk.record);
  return AAX_SUCCESS;
}

std::vector<AaxHostInstance::SavedChunk> AaxHostInstance::saveChunks() const {
  std::vector<SavedChunk> chunks;
  int32_t count = 0;
  if (!effectParameters || effectParameters->GetNumberOfChunks(&count) != AAX_SUCCESS) return chunks;
  for (int32_t i = 0; i < count; ++i) {
    AAX_CTypeID chunkId = 0;
    // A chunk whose id or data cannot be had is skipped, so the result may be shorter than the
    // plug-in's count.
    if (effectParameters->GetChunkIDFromIndex(i, &chunkId) != AAX_SUCCESS) continue;
    SavedChunk chunk;
    if (saveChunk(chunkId, chunk) == AAX_SUCCESS) chunks.push_back(std::move(chunk));
  }
  return chunks;
}

// Overwrites the record's three identifiers with those of the first component; without a component
// they become 0. A record shorter than the header is left alone.
void AaxHostInstance::stampIdentifiers(std::vector<unsigned char>& record) const {
  if (record.size() < kAAX_ChunkHeaderSize) return;
  AAX_ChunkRecord* chunk = reinterpret_cast<AAX_ChunkRecord*>(record.data());
  const AAX_EffectRecord* effect = effectRecord;
  AAX_CPropertyValue manufacturer = 0, product = 0, plugIn = 0;
  if (effect && !effect->components.empty()) {
    effect->components.front().FindProperty(AAX_eProperty_ManufacturerID, &manufacturer);
    effect->components.front().FindProperty(AAX_eProperty_ProductID, &product);
    effect->components.front().FindProperty(AAX_eProperty_PlugInID_Native, &plugIn);
  }
  chunk->fManufacturerID = (int32_t)manufacturer;
  chunk->fProductID = (int32_t)product;
  chunk->fPlugInID = (int32_t)plugIn;
}

AAX_Result AaxHostInstance::restoreChunk(const SavedChunk& chunk) {
  if (!effectParameters) return AAX_ERROR_NULL_OBJECT;
  // The plug-in may read the full fixed header even for tiny chunks.
  std::vector<unsigned char> record = chunk.record;
  if (record.size() < sizeof(AAX_ChunkRecord)) record.resize(sizeof(AAX_ChunkRecord), 0);
  return effectParameters->SetChunk(chunk.chunkId, reinterpret_cast<const AAX_ChunkRecord*>(record.data()));
}
