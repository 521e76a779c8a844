/*
 * Hosts one VST effect behind the AAX effect-parameters interface. The constructor creates the
 * effect, EffectInit opens it and builds the host's parameters from it, and the destructor closes
 * it. Values from the host go to the parameter manager and then to the effect, while the effect's
 * own edits come back through forwardEditRequest. Saved state travels either as one opaque block
 * that the effect writes and reads itself, or entry by entry through restoreParameterChunk. Nearly
 * all of it relies on a parameter having the same index in the manager and in the effect.
 */
#include "VOV2UVO_Parameters.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CParameterChunk.h"
#include "AdapterHostCallback.h"
#include "AdapterPluginTraits.h"
#include "ChunkDataParser.h"
#include "EffectCalls.h"
#include "TarnwellVendorCodes.h"
#include "VOV2UVO_DisplayDelegate.h"
#include "VOV2UVO_PrivateBlock.h"

namespace {

const AAX_CTypeID kAllChunkID = AAX_FOURCC('A', 'l', 'l', ' ');
const char kEffectChunkName[] = "Plugin Chunk";

// The index in one of our parameter identifiers, "ctl<index>"; -1 for any other name.
VstInt32 ownParameterIndex(const std::string& name) {
  // A bare "ctl" is too short, and twelve characters leave room for nine digits. "ctl12" gives 1
  // and then 12, while "ctl1a" gives -1.
  if (name.size() < 4 || name.size() > 12 || name.compare(0, 3, "ctl") != 0) return -1;
  VstInt32 index = 0;
  for (size_t i = 3; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    index = index * 10 + (name[i] - '0');
    // Checked after each digit, so the next multiplication starts from 1000000 at most and cannot
    // overflow 32 bits.
    if (index > 1000000) return -1;
  }
  return index;
}

// Turns 0x41626364 into 0x64636241. Applying it twice gives the first value back.
uint32_t reversedBytes(uint32_t code) {
  return (code >> 24) | ((code >> 8) & 0xFF00) | ((code << 8) & 0xFF0000) | (code << 24);
}

enum FieldIndex : AAX_CFieldIndex { kPrivateBlockField = 7 };

}  // namespace

VOV2UVO_Parameters::VOV2UVO_Parameters() {
  std::memset(&timeInfo, 0, sizeof(timeInfo));
  // Failure to allocate leaves a null mutex, and forwardEditRequest then drops every request.
  hostCallbackMutex = new (std::nothrow) AAX_CMutex();
  effect = createVstEffect(adapterHostCallback);
  if (effect) {
    // Set before the first query, because the host callback finds this object through the field.
    // Calls the effect makes while it is being created come too early to find it there.
    effect->user = this;
    // Just a definite yes (1) counts; "don't know" (0) and "no" (-1) both leave the flag false.
    canBypass = effectCanDo(effect, "bypass") == 1;
    receivesEvents = effectCanDo(effect, "receiveVstEvents") == 1;
  }
}

VOV2UVO_Parameters::~VOV2UVO_Parameters() {
  // The effect is closed while the mutex still exists, since it may call the host callback on its
  // way out. Closing also makes a VST effect release itself, so the pointer is cleared and not
  // deleted.
  if (effect) dispatchEffect(effect, effClose);
  effect = nullptr;
  delete hostCallbackMutex;
  hostCallbackMutex = nullptr;
  freeScratch();
}

AAX_Result VOV2UVO_Parameters::EffectInit() {
  // Without an effect there is nothing to publish.
  if (!effect) return AAX_ERROR_NULL_OBJECT;
  dispatchEffect(effect, effOpen);

  // The rate used when there is no controller to ask.
  float sampleRate = 44100.f;
  if (mController) mController->GetSampleRate(&sampleRate);
  // A VST effect expects its sample rate and block size to change while it is switched off, so
  // both are set between off and on.
  dispatchEffect(effect, effMainsChanged, 0, 0);
  dispatchEffect(effect, effSetSampleRate, 0, 0, nullptr, sampleRate);
  dispatchEffect(effect, effSetBlockSize, 0, largestBlockSize);
  dispatchEffect(effect, effMainsChanged, 0, 1);

  numEffectParameters = effect->numParams;
  // Parameters are added in the effect's order, so parameter i has index i in the manager too.
  // Adding anything ahead of them would send edits to the wrong effect parameter.
  for (VstInt32 i = 0; i < numEffectParameters; ++i) {
    EffectString name(effect, effGetParamName, i);
    char identifier[32];
    std::snprintf(identifier, sizeof(identifier), "ctl%d", (int)i);
    // The effect's current value becomes the default, so both sides start out equal. The 0 to 1
    // linear taper makes the real value the same as the normalised one.
    auto* parameter = new AAX_CParameter<float>(identifier, name.text, effect->getParameter(effect, i),
                                                AAX_CLinearTaperDelegate<float>(0.f, 1.f),
                                                VOV2UVO_DisplayDelegate(effect, i), true);
    parameter->SetNumberOfSteps(1000);
    mParameterManager.AddParameter(parameter);
  }

  // Added last, so its index equals numEffectParameters and falls just outside the range passed on
  // to the effect.
  AAX_CString bypassId;
  GetMasterBypassParameter(&bypassId);
  masterBypassParameter = new AAX_CParameter<bool>(bypassId.Get(), "Master Bypass", false,
                                                   AAX_CBinaryTaperDelegate<bool>(),
                                                   AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
  masterBypassParameter->SetNumberOfSteps(2);
  masterBypassParameter->SetType(AAX_eParameterType_Discrete);
  mParameterManager.AddParameter(masterBypassParameter);

  // Comes after the effect has been opened and given its rate, as either may alter initialDelay.
  reportLatency();
  return AAX_SUCCESS;
}

AAX_Result VOV2UVO_Parameters::UpdateParameterNormalizedValue(const char* identifier, double value) {
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(identifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  parameter->SetNormalizedValue(value);
  const AAX_Result result = SetDirty(parameter);
  const int32_t index = mParameterManager.GetParameterIndex(identifier);
  // The master bypass sits past the effect's parameters and is applied while processing.
  if (effect && index >= 0 && index < numEffectParameters) effect->setParameter(effect, index, (float)value);
  // The base class's change count, by which the host can notice that the plug-in's state has
  // moved.
  ++mNumPlugInChanges;
  return result;
}

void VOV2UVO_Parameters::reportLatency() {
  if (effect && mController) mController->SetSignalLatency(effect->initialDelay);
}

// Sends the switch to a capable effect on a change alone: the readings off, on, on, off cause two
// calls. An effect that cannot bypass gets no call, and the caller receives the switch itself.
bool VOV2UVO_Parameters::updateMasterBypass() {
  bool bypass = false;
  if (masterBypassParameter) masterBypassParameter->GetValueAsBool(&bypass);
  if (!canBypass) return bypass;
  if (bypass != lastBypassState) {
    dispatchEffect(effect, effSetBypass, 0, bypass ? 1 : 0);
    lastBypassState = bypass;
  }
  return false;
}

void VOV2UVO_Parameters::forwardEditRequest(VstInt32 opcode, VstInt32 index, float value) {
  // Keeps the effect from touching the master bypass. The count is 0 until EffectInit reads it, so
  // earlier requests are dropped as well.
  if (index < 0 || index >= numEffectParameters) return;
  AAX_CString identifier;
  if (GetParameterIDFromIndex(index, &identifier) != AAX_SUCCESS) return;
  if (!hostCallbackMutex || !hostCallbackMutex->TryLock()) return;
  switch (opcode) {
    case audioMasterAutomate: SetParameterNormalizedValue(identifier.Get(), (double)value); break;
    case audioMasterBeginEdit: TouchParameter(identifier.Get()); break;
    case audioMasterEndEdit: ReleaseParameter(identifier.Get()); break;
    default: break;
  }
  // No case in the switch returns, so a lock once taken always gets here. A return added above
  // would leave every later request dropped.
  hostCallbackMutex->Unlock();
}

AAX_Result VOV2UVO_Parameters::ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const {
  if (field == kPrivateBlockField && data && size >= sizeof(VOV2UVO_PrivateBlock)) {
    // Clears the whole field and not just the struct, which also starts the three scratch pointers
    // at null.
    std::memset(data, 0, size);
    VOV2UVO_PrivateBlock* block = static_cast<VOV2UVO_PrivateBlock*>(data);
    // The method is const, but whoever reads the block needs an instance it can change.
    block->instance = const_cast<VOV2UVO_Parameters*>(this);
    return AAX_SUCCESS;
  }
  return AAX_CEffectParameters::ResetFieldData(field, data, size);
}

// The buffers grow but never shrink: after 1024 frames a block size of 512 reuses them, and 2048
// replaces all three. Pointers taken before such a growth are dead afterwards and must be fetched
// again.
bool VOV2UVO_Parameters::ensureScratch() {
  if (scratchInputLeft && scratchInputRight && scratchOutputRight && scratchFrames >= largestBlockSize) return true;
  freeScratch();
  const size_t frames = (size_t)largestBlockSize;
  scratchInputLeft = new (std::nothrow) float[frames]();
  scratchInputRight = new (std::nothrow) float[frames]();
  scratchOutputRight = new (std::nothrow) float[frames]();
  // It is all three buffers or none, so a partial failure leaves the same state as no buffers and
  // the next call tries again.
  if (!scratchInputLeft || !scratchInputRight || !scratchOutputRight) {
    freeScratch();
    return false;
  }
  scratchFrames = largestBlockSize;
  return true;
}

// Resets pointers and size together, so it can run repeatedly and makes ensureScratch allocate
// anew.
void VOV2UVO_Parameters::freeScratch() {
  delete[] scratchInputLeft;
  delete[] scratchInputRight;
  delete[] scratchOutputRight;
  scratchInputLeft = scratchInputRight = scratchOutputRight = nullptr;
  scratchFrames = 0;
}

// Gives 0 without an effect, so callers that compare against it also test the effect pointer.
AAX_CTypeID VOV2UVO_Parameters::effectChunkId() const {
  const uint32_t id = effect ? (uint32_t)effect->uniqueID : 0;
  return adapterPluginTraits().chunkStyle == AdapterChunkStyle::kPartner ? reversedBytes(id) : id;
}

AAX_Result VOV2UVO_Parameters::GetNumberOfChunks(int32_t* count) const {
  const AAX_Result result = AAX_CEffectParameters::GetNumberOfChunks(count);
  if (result == AAX_SUCCESS && keepsChunks()) ++*count;
  return result;
}

AAX_Result VOV2UVO_Parameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const {
  int32_t baseCount = 0;
  AAX_CEffectParameters::GetNumberOfChunks(&baseCount);
  // The effect's chunk follows the base class's: if the base reports one chunk, index 1 is the
  // effect's.
  if (index == baseCount && chunkId) {
    *chunkId = effectChunkId();
    return AAX_SUCCESS;
  }
  return AAX_CEffectParameters::GetChunkIDFromIndex(index, chunkId);
}

AAX_Result VOV2UVO_Parameters::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) const {
  if (chunkId != effectChunkId() || !effect) return AAX_CEffectParameters::GetChunkSize(chunkId, size);
  if (!keepsChunks()) return AAX_ERROR_INVALID_CHUNK_ID;
  if (!size) return AAX_ERROR_NULL_OBJECT;
  void* data = nullptr;
  // Index 0 asks for the whole bank and not a single program. The effect keeps ownership of the
  // memory it points data at.
  const VstIntPtr length = dispatchEffect(effect, effGetChunk, 0, 0, &data);
  if (length < 0 || length > kAAX_MaxChunkSize || (length > 0 && !data)) return AAX_ERROR_INVALID_CHUNK_ID;
  // Remembered as the limit for the GetChunk call that follows.
  effectChunkSize = (int32_t)length;
  *size = (uint32_t)length;
  return AAX_SUCCESS;
}

// Asks the effect for its data again instead of keeping a copy from GetChunkSize. That method must
// run first: effectChunkSize starts at -1, which refuses every length, even 0. After an answer of
// 100, lengths of 100 or 80 pass and 120 is refused.
AAX_Result VOV2UVO_Parameters::GetChunk(AAX_CTypeID chunkId, AAX_ChunkRecord* chunk) const {
  if (chunkId != effectChunkId() || !effect) return AAX_CEffectParameters::GetChunk(chunkId, chunk);
  if (!keepsChunks()) return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk) return AAX_ERROR_NULL_OBJECT;
  void* data = nullptr;
  const VstIntPtr length = dispatchEffect(effect, effGetChunk, 0, 0, &data);
  // The host's record holds what GetChunkSize answered; a chunk that grew since does not fit.
  if (length < 0 || length > effectChunkSize || (length > 0 && !data)) return AAX_ERROR_INVALID_CHUNK_ID;
  if (length > 0) std::memcpy(chunk->fData, data, (size_t)length);
  std::memset(chunk->fName, 0, sizeof(chunk->fName));
  std::strncpy(chunk->fName, kEffectChunkName, sizeof(chunk->fName) - 1);
  chunk->fSize = (int32_t)length;
  chunk->fChunkID = (int32_t)chunkId;
  return AAX_SUCCESS;
}

// Expects a non-null chunk and an existing effect, both of which SetChunk checks before either
// call.
AAX_Result VOV2UVO_Parameters::setEffectChunk(const AAX_ChunkRecord* chunk, bool inPlainValueMode) {
  if (chunk->fSize <= 0 || chunk->fSize > kAAX_MaxChunkSize) return AAX_ERROR_INVALID_CHUNK_ID;
  // The record is const while the dispatcher takes a writable pointer, so the effect gets its own
  // copy, valid for the length of the call.
  std::vector<unsigned char> copy(chunk->fData, chunk->fData + chunk->fSize);
  if (inPlainValueMode) dispatchEffect(effect, effVendorSpecific, kTarnwellPlainValueOn);
  const VstIntPtr taken = dispatchEffect(effect, effSetChunk, 0, chunk->fSize, copy.data());
  // Switched off before the result is looked at, so a refused chunk does not leave the effect in
  // plain-value mode.
  if (inPlainValueMode) dispatchEffect(effect, effVendorSpecific, kTarnwellPlainValueOff);
  // An effect that refuses the data keeps its state; the host must hear of it.
  return taken ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_ID;
}

// Works in two passes, plain values first and normalised ones second, then reads the results back
// into the host's parameters. Entries that cannot be placed or read are skipped, and the call
// still succeeds.
AAX_Result VOV2UVO_Parameters::restoreParameterChunk(const AAX_ChunkRecord* chunk, VstInt32 firstIndex) {
  ChunkDataParser parser;
  parser.readChunk(chunk);
  // An entry named after one of our parameters ("ctl<index>", as the base
  // class writes them) goes to that parameter; any other entry goes to the
  // parameter at firstIndex plus its position. Integer and double entries
  // are plain values, taken in plain-value mode; float entries are the
  // parameters' own normalised values, taken after it.
  std::vector<std::pair<VstInt32, float>> normalised;
  std::vector<VstInt32> restored;
  dispatchEffect(effect, effVendorSpecific, kTarnwellPlainValueOn);
  for (size_t k = 0; k < parser.size(); ++k) {
    VstInt32 index = ownParameterIndex(parser.entryNames()[k]);
    // The position counts all entries, named ones included: with firstIndex 2, an unnamed first
    // entry goes to parameter 2 and an unnamed third one to parameter 4.
    if (index < 0) index = firstIndex + (VstInt32)k;
    double value = 0;
    // The lower bound holds for named entries too, so with firstIndex 2 both "ctl0" and "ctl1" are
    // ignored.
    if (index < firstIndex || index >= effect->numParams || !parser.entryValue(k, &value)) continue;
    if (parser.entryTypes()[k] == ChunkDataParser::kFloat)
      normalised.emplace_back(index, (float)value);
    else
      effect->setParameter(effect, index, (float)value);
    restored.push_back(index);
  }
  dispatchEffect(effect, effVendorSpecific, kTarnwellPlainValueOff);
  // Must follow the switch back, or these values would be read as plain ones. If a parameter has
  // both kinds of entry, the float one wins wherever it stood.
  for (const auto& entry : normalised) effect->setParameter(effect, entry.first, entry.second);
  // The host's parameters show what the effect now holds.
  for (VstInt32 index : restored) {
    AAX_CString identifier;
    if (GetParameterIDFromIndex(index, &identifier) != AAX_SUCCESS) continue;
    if (AAX_IParameter* parameter = mParameterManager.GetParameterByID(identifier.Get())) {
      // Read back from the effect because a plain value is not on the 0 to 1 scale the host's
      // parameter uses.
      parameter->SetNormalizedValue((double)effect->getParameter(effect, index));
      SetDirty(parameter);
    }
  }
  if (!restored.empty()) ++mNumPlugInChanges;
  return AAX_SUCCESS;
}

// Picks one of three routes by chunk identifier, style and product: entry-by-entry restore, a
// whole chunk under kAllChunkID, or the effect's own chunk. The first two also need a matching
// product identifier, and a chunk that misses them is judged by its identifier alone.
AAX_Result VOV2UVO_Parameters::SetChunk(AAX_CTypeID chunkId, const AAX_ChunkRecord* chunk) {
  if (!chunk) return AAX_ERROR_NULL_OBJECT;
  const AdapterChunkStyle style = adapterPluginTraits().chunkStyle;
  const bool ownParameterRestore =
      style == AdapterChunkStyle::kFromThirdParameter || style == AdapterChunkStyle::kFromFirstParameter;
  const uint32_t uniqueId = effect ? (uint32_t)effect->uniqueID : 0;

  if (chunkId == kAAX_ParameterChunkID && ownParameterRestore && effect &&
      (uint32_t)chunk->fProductID == effectChunkId() && chunk->fSize > 0) {
    if (chunk->fSize > kAAX_MaxChunkSize) return AAX_ERROR_INVALID_CHUNK_ID;
    return restoreParameterChunk(chunk, style == AdapterChunkStyle::kFromFirstParameter ? 0 : 2);
  }
  // The product is compared in reversed byte order: an effect with uniqueID 0x41626364 accepts
  // 0x64636241 here.
  if (chunkId == kAllChunkID && !ownParameterRestore && effect &&
      (uint32_t)chunk->fProductID == reversedBytes(uniqueId) && chunk->fSize > 0)
    return setEffectChunk(chunk, style == AdapterChunkStyle::kAllInPlainValueMode);
  // Without an effect there is no chunk of its own to serve.
  if (chunkId != effectChunkId() || !effect) return AAX_CEffectParameters::SetChunk(chunkId, chunk);
  if (!keepsChunks()) return AAX_ERROR_INVALID_CHUNK_ID;
  return setEffectChunk(chunk, false);
}
