// Base of a plug-in's effect-parameters object: keeps the parameters in a
// manager, routes the plug-in's own changes through the host, counts changes
// and saves and restores all parameters as the chunk 'elck'.
#pragma once

#include "AAX_CParameterManager.h"
#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"

class AAX_CEffectParameters : public AAX_IEffectParameters {
 public:
  AAX_CEffectParameters();
  ~AAX_CEffectParameters() override;

  AAX_Result Initialize(AAX_IController* controller) override;
  AAX_Result Uninitialize() override;

  AAX_Result GetNumberOfParameters(int32_t* count) const override;
  AAX_Result GetParameterIDFromIndex(int32_t index, AAX_CString* identifier) const override;
  AAX_Result GetParameterIndex(const char* identifier, int32_t* index) const override;
  AAX_Result GetParameterName(const char* identifier, AAX_CString* name) const override;
  AAX_Result GetParameterNormalizedValue(const char* identifier, double* value) const override;
  AAX_Result GetParameterDefaultNormalizedValue(const char* identifier, double* value) const override;
  AAX_Result GetParameterNumberOfSteps(const char* identifier, int32_t* steps) const override;
  AAX_Result GetParameterType(const char* identifier, AAX_EParameterType* type) const override;
  AAX_Result GetParameterIsAutomatable(const char* identifier, bool* automatable) const override;
  AAX_Result GetParameterValueString(const char* identifier, AAX_CString* text, int32_t maxChars) const override;
  AAX_Result GetMasterBypassParameter(AAX_CString* identifier) const override;

  AAX_Result SetParameterNormalizedValue(const char* identifier, double value) override;
  AAX_Result TouchParameter(const char* identifier) override;
  AAX_Result ReleaseParameter(const char* identifier) override;
  AAX_Result UpdateParameterNormalizedValue(const char* identifier, double value) override;
  AAX_Result GetNumberOfChanges(int32_t* changes) const override;

  AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override;

  AAX_Result GetNumberOfChunks(int32_t* count) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_ChunkRecord* chunk) const override;
  AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_ChunkRecord* chunk) override;

  // Called once from Initialize, after the controller is known.
  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

  AAX_IController* Controller() const { return mController; }

 protected:
  // Marks the parameter for the host to pick up its new value.
  AAX_Result SetDirty(AAX_IParameter* parameter);

  AAX_CParameterManager mParameterManager;
  AAX_IController* mController = nullptr;
  int32_t mNumPlugInChanges = 0;
  // Size last answered for the parameter chunk; GetChunk never writes more.
  mutable uint32_t mParameterChunkSize = 0;
};

// Number of effect-parameters objects alive in this library.
int32_t AAX_LiveEffectParametersCount();
