// The host's view of one plug-in instance's data model: its parameters,
// its chunks and its private processing fields.
#pragma once

#include <cstdint>

#include "AAX.h"
#include "AAX_CString.h"
#include "AAX_ChunkRecord.h"
#include "AAX_IParameter.h"

class AAX_IController;

class AAX_IEffectParameters {
 public:
  // Virtual because the host deletes, through this interface, the object that the class factory
  // made.
  virtual ~AAX_IEffectParameters() = default;

  // The controller is the way back to the host: a change requested through it returns as a call to
  // UpdateParameterNormalizedValue.
  virtual AAX_Result Initialize(AAX_IController* controller) = 0;
  virtual AAX_Result Uninitialize() = 0;

  // To list the parameters, a host takes this count and asks GetParameterIDFromIndex for each
  // index; the identifier it gets is the key to the calls that follow.
  virtual AAX_Result GetNumberOfParameters(int32_t* count) const = 0;
  virtual AAX_Result GetParameterIDFromIndex(int32_t index, AAX_CString* identifier) const = 0;
  virtual AAX_Result GetParameterIndex(const char* identifier, int32_t* index) const = 0;
  virtual AAX_Result GetParameterName(const char* identifier, AAX_CString* name) const = 0;
  virtual AAX_Result GetParameterNormalizedValue(const char* identifier, double* value) const = 0;
  virtual AAX_Result GetParameterDefaultNormalizedValue(const char* identifier, double* value) const = 0;
  virtual AAX_Result GetParameterNumberOfSteps(const char* identifier, int32_t* steps) const = 0;
  virtual AAX_Result GetParameterType(const char* identifier, AAX_EParameterType* type) const = 0;
  virtual AAX_Result GetParameterIsAutomatable(const char* identifier, bool* automatable) const = 0;
  virtual AAX_Result GetParameterValueString(const char* identifier, AAX_CString* text, int32_t maxChars) const = 0;
  virtual AAX_Result GetMasterBypassParameter(AAX_CString* identifier) const = 0;

  // The plug-in's own request to change a parameter.
  virtual AAX_Result SetParameterNormalizedValue(const char* identifier, double value) = 0;
  // Touch and release enclose one edit gesture, as PostTouchRequest and PostReleaseRequest do in
  // AAX_IController.
  virtual AAX_Result TouchParameter(const char* identifier) = 0;
  virtual AAX_Result ReleaseParameter(const char* identifier) = 0;
  // The host's change of a parameter.
  virtual AAX_Result UpdateParameterNormalizedValue(const char* identifier, double value) = 0;
  virtual AAX_Result GetNumberOfChanges(int32_t* changes) const = 0;

  // Const, as the result goes into the caller's buffer of size bytes and not into this object.
  virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const = 0;

  virtual AAX_Result GetNumberOfChunks(int32_t* count) const = 0;
  virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const = 0;
  // Counts the data alone, without the 56-byte header. For 20 the host allocates 76 bytes; for 4
  // it allocates 64, since 60 would be less than the whole struct.
  virtual AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) const = 0;
  // The host gives a record of AAX_ChunkRecordBytes(size) bytes for the size GetChunkSize answered.
  virtual AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_ChunkRecord* chunk) const = 0;
  // No size is passed beside the record, so the length of the data has to come from its fSize.
  virtual AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_ChunkRecord* chunk) = 0;
};

