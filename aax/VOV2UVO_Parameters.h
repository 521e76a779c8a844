// The effect-parameters object of one AAX plug-in instance: owns one VST
// effect for its whole life, publishes its parameters as "ctl%d" beside the
// host's master bypass, and is what the adapter's host callback reaches
// through the effect record's user field.
#pragma once

#include "AAX_CEffectParameters.h"
#include "AAX_CMutex.h"
#include "AAX_CParameter.h"
#include "aeffect.h"

class VOV2UVO_GUI;

class VOV2UVO_Parameters : public AAX_CEffectParameters {
 public:
  VOV2UVO_Parameters();
  ~VOV2UVO_Parameters() override;

  AAX_Result UpdateParameterNormalizedValue(const char* identifier, double value) override;
  AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override;
  AAX_Result GetNumberOfChunks(int32_t* count) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_ChunkRecord* chunk) const override;
  AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_ChunkRecord* chunk) override;
  AAX_Result EffectInit() override;

  // True when the adapter must pass the audio through itself; an effect that
  // can bypass is told the switch instead.
  bool updateMasterBypass();

  // The effect's automate (0), begin-edit (43) and end-edit (44) requests,
  // forwarded under a try-lock: a request that finds another thread inside is dropped.
  void forwardEditRequest(VstInt32 opcode, VstInt32 index, float value);
  void reportLatency();
  // Makes the three scratch buffers hold largestBlockSize frames; false when
  // they could not be made.
  bool ensureScratch();

  AEffect* effect = nullptr;
  VOV2UVO_GUI* gui = nullptr;
  VstTimeInfo timeInfo;
  bool canBypass = false;
  bool lastBypassState = false;
  bool receivesEvents = false;
  AAX_CParameter<bool>* masterBypassParameter = nullptr;
  AAX_CMutex* hostCallbackMutex = nullptr;

  // Processing state: what the effect was last told.
  int32_t largestBlockSize = 1024;
  float lastSampleRate = 44100.f;
  float* scratchInputLeft = nullptr;
  float* scratchInputRight = nullptr;
  float* scratchOutputRight = nullptr;
  int32_t scratchFrames = 0;

 private:
  // The chunk identifier of the effect's own chunk, as handed to the host.
  AAX_CTypeID effectChunkId() const;
  bool keepsChunks() const { return effect && (effect->flags & effFlagsProgramChunks); }
  AAX_Result setEffectChunk(const AAX_ChunkRecord* chunk, bool inPlainValueMode);
  AAX_Result restoreParameterChunk(const AAX_ChunkRecord* chunk, VstInt32 firstIndex);
  void freeScratch();

  int32_t numEffectParameters = 0;
  // Size last answered for the effect's chunk; GetChunk never copies more.
  mutable int32_t effectChunkSize = -1;
};
