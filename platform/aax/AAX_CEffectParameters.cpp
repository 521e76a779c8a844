/*
 * Answers queries about a plug-in's parameters, applies value changes and saves or restores them
 * as one chunk. A change made by the plug-in goes to the controller as a request if there is one,
 * while UpdateParameterNormalizedValue sets the value, marks it dirty and counts the change.
 * SetChunk ends in that same method for each entry it accepts. GetChunkSize must come before
 * GetChunk, because it stores the size that GetChunk takes as its limit.
 */
#include "AAX_CEffectParameters.h"

#include <atomic>
#include <cstring>
#include <vector>

#include "AAX_CParameterChunk.h"

namespace {

// Atomic, so objects may be created and destroyed on different threads without losing a count.
std::atomic<int32_t> liveObjects{0};

const char kMasterBypassID[] = "MasterBypassID";

// Turns the raw bits of a chunk entry into a number by its type letter; a letter other than f or d
// means a signed 64-bit integer.
double entryValue(const AAX_ParameterChunkEntry& entry) {
  switch (entry.letter) {
    case 'f': {
      // A float sits in the low 32 bits: 0x3F800000 there gives 1.0. Copying the bytes keeps the
      // bit pattern, where a cast would convert the integer's value.
      uint32_t raw = (uint32_t)entry.bits;
      float value;
      std::memcpy(&value, &raw, 4);
      return value;
    }
    case 'd': {
      double value;
      std::memcpy(&value, &entry.bits, 8);
      return value;
    }
    default: return (double)(int64_t)entry.bits;
  }
}

}  // namespace

int32_t AAX_LiveEffectParametersCount() { return liveObjects.load(); }

AAX_CEffectParameters::AAX_CEffectParameters() { ++liveObjects; }
AAX_CEffectParameters::~AAX_CEffectParameters() { --liveObjects; }

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* controller) {
  mController = controller;
  return EffectInit();
}

AAX_Result AAX_CEffectParameters::Uninitialize() {
  // From here on changes are applied directly and touches are no longer posted.
  mController = nullptr;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* count) const {
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = mParameterManager.NumParameters();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, AAX_CString* identifier) const {
  const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
  if (!parameter || !identifier) return AAX_ERROR_INVALID_PARAMETER_ID;
  identifier->Set(parameter->Identifier());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(const char* identifier, int32_t* index) const {
  if (!index) return AAX_ERROR_NULL_OBJECT;
  *index = mParameterManager.GetParameterIndex(identifier);
  // For an unknown identifier the negative index is stored too, along with the error.
  return *index < 0 ? AAX_ERROR_INVALID_PARAMETER_ID : AAX_SUCCESS;
}

// Declares a local named parameter, so it fits once per method. An unknown identifier is reported
// before a null output pointer. The last return lacks its semicolon because the use supplies it.
#define AAX_LOOKUP_OR_FAIL(identifier, out)                                      \
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(identifier); \
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;                          \
  if (!(out)) return AAX_ERROR_NULL_OBJECT

AAX_Result AAX_CEffectParameters::GetParameterName(const char* identifier, AAX_CString* name) const {
  AAX_LOOKUP_OR_FAIL(identifier, name);
  name->Set(parameter->Name());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(const char* identifier, double* value) const {
  AAX_LOOKUP_OR_FAIL(identifier, value);
  *value = parameter->GetNormalizedValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(const char* identifier, double* value) const {
  AAX_LOOKUP_OR_FAIL(identifier, value);
  *value = parameter->GetNormalizedDefaultValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(const char* identifier, int32_t* steps) const {
  AAX_LOOKUP_OR_FAIL(identifier, steps);
  *steps = (int32_t)parameter->GetNumberOfSteps();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterType(const char* identifier, AAX_EParameterType* type) const {
  AAX_LOOKUP_OR_FAIL(identifier, type);
  *type = parameter->GetType();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(const char* identifier, bool* automatable) const {
  AAX_LOOKUP_OR_FAIL(identifier, automatable);
  *automatable = parameter->Automatable();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(const char* identifier, AAX_CString* text,
                                                          int32_t maxChars) const {
  AAX_LOOKUP_OR_FAIL(identifier, text);
  return parameter->GetValueString(maxChars, text) ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
}

#undef AAX_LOOKUP_OR_FAIL

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_CString* identifier) const {
  if (!identifier) return AAX_ERROR_NULL_OBJECT;
  // Success alone does not mean that there is a bypass parameter; its identifier is given only if
  // the manager knows it.
  identifier->Set(mParameterManager.GetParameterByID(kMasterBypassID) ? kMasterBypassID : "");
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(const char* identifier, double value) {
  if (!mParameterManager.GetParameterByID(identifier)) return AAX_ERROR_INVALID_PARAMETER_ID;
  // With a controller the value is only requested; this method does not set the parameter itself.
  if (mController) return mController->PostSetValueRequest(identifier, value);
  return UpdateParameterNormalizedValue(identifier, value);
}

AAX_Result AAX_CEffectParameters::TouchParameter(const char* identifier) {
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(identifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  // Set before the request is posted, so the flag stands even if the request fails.
  parameter->touched = true;
  return mController ? mController->PostTouchRequest(identifier) : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(const char* identifier) {
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(identifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  parameter->touched = false;
  return mController ? mController->PostReleaseRequest(identifier) : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(const char* identifier, double value) {
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(identifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  parameter->SetNormalizedValue(value);
  const AAX_Result result = SetDirty(parameter);
  // Counts each applied update, even one that sets the value the parameter already had.
  ++mNumPlugInChanges;
  return result;
}

AAX_Result AAX_CEffectParameters::SetDirty(AAX_IParameter* parameter) {
  if (!parameter) return AAX_ERROR_NULL_OBJECT;
  parameter->dirty = true;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* changes) const {
  if (!changes) return AAX_ERROR_NULL_OBJECT;
  *changes = mNumPlugInChanges;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t size) const {
  if (data && size) std::memset(data, 0, size);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count) const {
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = 1;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const {
  if (!chunkId) return AAX_ERROR_NULL_OBJECT;
  if (index != 0) return AAX_ERROR_INVALID_CHUNK_ID;
  *chunkId = kAAX_ParameterChunkID;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) const {
  if (!size) return AAX_ERROR_NULL_OBJECT;
  if (chunkId != kAAX_ParameterChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
  *size = mParameterChunkSize = (uint32_t)AAX_CParameterChunk::Write(mParameterManager).size();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID chunkId, AAX_ChunkRecord* chunk) const {
  if (!chunk) return AAX_ERROR_NULL_OBJECT;
  if (chunkId != kAAX_ParameterChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
  // Written afresh, so it holds the present values, not those at GetChunkSize. Without an earlier
  // GetChunkSize the limit is 0 and any data is refused.
  const std::vector<unsigned char> data = AAX_CParameterChunk::Write(mParameterManager);
  // The host sized its record by GetChunkSize; parameters added since do not fit.
  if (data.size() > mParameterChunkSize) return AAX_ERROR_INVALID_CHUNK_ID;
  std::memcpy(chunk->fData, data.data(), data.size());
  chunk->fSize = (int32_t)data.size();
  chunk->fChunkID = (int32_t)kAAX_ParameterChunkID;
  // Zeroing the whole field first and then copying at most its size less one keeps the name
  // terminated.
  std::memset(chunk->fName, 0, sizeof(chunk->fName));
  std::strncpy(chunk->fName, "Parameters", sizeof(chunk->fName) - 1);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID chunkId, const AAX_ChunkRecord* chunk) {
  if (!chunk) return AAX_ERROR_NULL_OBJECT;
  // The size is checked before Read gets the data: 1 to kAAX_MaxChunkSize bytes pass.
  if (chunkId != kAAX_ParameterChunkID || chunk->fSize <= 0 || chunk->fSize > kAAX_MaxChunkSize)
    return AAX_ERROR_INVALID_CHUNK_ID;
  for (const AAX_ParameterChunkEntry& entry : AAX_CParameterChunk::Read(chunk->fData, chunk->fSize)) {
    // The first two characters of an entry name are not part of the identifier: "xxGain" looks up
    // "Gain". The length check matters because substr(2) throws on a shorter name.
    const std::string identifier = entry.name.size() >= 2 ? entry.name.substr(2) : std::string();
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(identifier.c_str());
    // An unknown parameter or a refused value skips just that entry; the others still load, and
    // parameters absent from the chunk keep their values.
    if (!parameter || !parameter->SetValueWithDouble(entryValue(entry))) continue;
    // The value is already set; this call adds the dirty mark and the change count, and being
    // virtual it also reaches a derived class's override.
    UpdateParameterNormalizedValue(parameter->Identifier(), parameter->GetNormalizedValue());
  }
  return AAX_SUCCESS;
}
