/*
 * Loads a VST 2.4 effect from a shared library, drives it through its dispatcher and answers the
 * calls it makes back. The expected order is load, open, resume, process, then unload, which
 * suspends and closes as needed. Calls into the effect go through its record, while calls from it
 * arrive at the static hostCallback, which finds the right host and passes the request to
 * answer(). Both directions share the stored sample rate, block size and transport state, so what
 * the effect is told and what it asks for agree.
 */
#include "VstHost.h"

#include <dlfcn.h>

#include <cmath>
#include <cstring>

const char* const VstHost::kVendor = "Tarnwell";
const char* const VstHost::kProduct = "tarnwell-host";
// The closing nullptr ends the search loop in hostCallback, so new entries go before it.
const char* const VstHost::kCapabilities[] = {
    "sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo", "acceptIOChanges", "sizeWindow", "startStopProcess",
    nullptr,
};

namespace {

// The host whose entry call is running: the effect's record does not exist yet.
thread_local VstHost* loadingHost = nullptr;

// Effects write names longer than the official limits; give them room.
const size_t kTextRoom = 512;

// Upper bound for the channel counts load() accepts, so that a broken record cannot make callers
// allocate huge buffers.
const VstInt32 kMaxChannels = 64;

}  // namespace

VstHost::VstHost() { std::memset(&timeInfo, 0, sizeof timeInfo); }

VstHost::~VstHost() { unload(); }

bool VstHost::load(const std::string& libraryPath, std::string& error) {
  // A host can be reused: whatever it held is closed before the next library is opened.
  unload();
  path = libraryPath;
  // Clears any older error, so that the text read after a failed dlopen belongs to that call.
  dlerror();
  // A bare file name would send dlopen through the library search path
  // instead of the current folder.
  std::string openPath = libraryPath.find('/') == std::string::npos ? "./" + libraryPath : libraryPath;
  // RTLD_NOW makes unresolved symbols fail here instead of during processing. RTLD_LOCAL keeps one
  // effect's symbols from being used to resolve those of libraries loaded later.
  library = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error = "cannot load " + libraryPath + " as a shared library: " + (why ? why : "unknown reason");
    return false;
  }
  typedef AEffect* (*Entry)(audioMasterCallback);
  Entry entry = (Entry)dlsym(library, "VSTPluginMain");
  if (!entry) entry = (Entry)dlsym(library, "main");
  if (!entry) {
    error = libraryPath + " has no VST 2.4 entry (neither VSTPluginMain nor main)";
    unload();
    return false;
  }
  // The previous value is put back afterwards, so a load that happens inside another effect's
  // entry call does not lose the outer host.
  VstHost* outer = loadingHost;
  loadingHost = this;
  AEffect* created = entry(hostCallback);
  loadingHost = outer;
  if (!created) {
    error = libraryPath + ": the entry returned no effect";
    unload();
    return false;
  }
  // The effect member is still null here, so unload() only closes the library and does not call
  // through a record that is not a valid one.
  if (created->magic != kEffectMagic || !created->dispatcher) {
    error = libraryPath + ": the entry returned no VST 2.4 effect record";
    unload();
    return false;
  }
  if (created->numInputs < 0 || created->numInputs > kMaxChannels || created->numOutputs < 0 ||
      created->numOutputs > kMaxChannels || created->numParams < 0 || created->numPrograms < 0) {
    error = libraryPath + ": the effect declares impossible channel, parameter or program counts";
    // This record did pass the magic and dispatcher checks, so it is stored first to let unload()
    // send effClose and free the effect.
    effect = created;
    unload();
    return false;
  }
  effect = created;
  // From here on hostCallback finds this host through the record. The host must therefore stay at
  // the same address while the effect is loaded.
  effect->resvd1 = (VstIntPtr)this;
  return true;
}

// The order matters: stop processing, close the effect, then unmap the library, which holds the
// code that effClose runs. Calling it again, or with nothing loaded, does nothing.
void VstHost::unload() {
  if (effect) {
    if (resumed) suspend();
    // effClose deletes the effect; the record is gone afterwards.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
    effect = nullptr;
  }
  opened = false;
  resumed = false;
  if (library) {
    dlclose(library);
    library = nullptr;
  }
}

// With no effect loaded the answer is 0, so the getters built on this return 0 or empty text
// without checks of their own.
VstIntPtr VstHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return effect ? effect->dispatcher(effect, opcode, index, value, ptr, opt) : 0;
}

void VstHost::open() {
  if (!effect || opened) return;
  dispatch(effOpen);
  opened = true;
  // Values set before opening were stored as well as sent; they are sent again because effOpen may
  // reset the effect's state.
  setSampleRate(sampleRate);
  setBlockSize(blockSize);
}

void VstHost::setSampleRate(double rate) {
  sampleRate = rate;
  dispatch(effSetSampleRate, 0, 0, nullptr, (float)rate);
}

void VstHost::setBlockSize(VstInt32 frames) {
  blockSize = frames;
  dispatch(effSetBlockSize, 0, frames);
}

// Power goes on before processing starts, and suspend() undoes the two in reverse. The resumed
// flag makes repeated calls harmless.
void VstHost::resume() {
  if (!effect || resumed) return;
  dispatch(effMainsChanged, 0, 1);
  dispatch(effStartProcess);
  resumed = true;
}

void VstHost::suspend() {
  if (!effect || !resumed) return;
  dispatch(effStopProcess);
  dispatch(effMainsChanged, 0, 0);
  resumed = false;
}

std::string VstHost::dispatchText(VstInt32 opcode, VstInt32 index) {
  char text[kTextRoom];
  // Zeroing gives an empty string when the effect writes nothing, and the forced last byte ends a
  // text that fills the buffer.
  std::memset(text, 0, sizeof text);
  dispatch(opcode, index, 0, text);
  text[sizeof text - 1] = 0;
  return text;
}

std::string VstHost::getEffectName() { return dispatchText(effGetEffectName, 0); }
std::string VstHost::getVendorString() { return dispatchText(effGetVendorString, 0); }
std::string VstHost::getProductString() { return dispatchText(effGetProductString, 0); }
VstInt32 VstHost::getVendorVersion() { return (VstInt32)dispatch(effGetVendorVersion); }

std::string VstHost::getUniqueIdText() const {
  std::string id;
  if (!effect) return id;
  // Takes the bytes from the highest down: 0x41420143 gives "AB.C", with the control byte 0x01
  // shown as a dot. Bytes from 0x80 up also become dots, whether char is signed or not.
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = (char)((effect->uniqueID >> shift) & 0xff);
    id += (c >= 32 && c < 127) ? c : '.';
  }
  return id;
}

VstInt32 VstHost::canDo(const char* capability) {
  // The effect gets its own copy: the dispatcher's pointer is not const.
  char text[kTextRoom];
  std::strncpy(text, capability, sizeof text - 1);
  text[sizeof text - 1] = 0;
  return (VstInt32)dispatch(effCanDo, 0, 0, text);
}

std::string VstHost::getParameterName(VstInt32 index) {
  return isParameterIndex(index) ? dispatchText(effGetParamName, index) : std::string();
}
std::string VstHost::getParameterLabel(VstInt32 index) {
  return isParameterIndex(index) ? dispatchText(effGetParamLabel, index) : std::string();
}
std::string VstHost::getParameterDisplay(VstInt32 index) {
  return isParameterIndex(index) ? dispatchText(effGetParamDisplay, index) : std::string();
}

float VstHost::getParameter(VstInt32 index) {
  return isParameterIndex(index) && effect->getParameter ? effect->getParameter(effect, index) : 0.f;
}

void VstHost::setParameter(VstInt32 index, float value) {
  if (isParameterIndex(index) && effect->setParameter) effect->setParameter(effect, index, value);
}

VstInt32 VstHost::getProgram() { return (VstInt32)dispatch(effGetProgram); }

std::string VstHost::getProgramName() { return dispatchText(effGetProgramName, 0); }

std::string VstHost::getProgramNameIndexed(VstInt32 index) {
  char text[kTextRoom];
  std::memset(text, 0, sizeof text);
  // An effect that returns 0 here does not support the query. Its current program can still be
  // named through effGetProgramName; for other indexes the result is empty, as the program is not
  // switched to find out.
  if (dispatch(effGetProgramNameIndexed, index, -1, text)) {
    text[sizeof text - 1] = 0;
    return text;
  }
  return index == getProgram() ? getProgramName() : std::string();
}

std::vector<uint8_t> VstHost::getChunk(bool isPreset) {
  void* data = nullptr;
  VstIntPtr size = dispatch(effGetChunk, isPreset ? 1 : 0, 0, &data);
  if (size <= 0 || !data) return {};
  const uint8_t* bytes = (const uint8_t*)data;
  // The memory belongs to the effect, which may reuse or free it on a later call, so the caller
  // gets a copy.
  return std::vector<uint8_t>(bytes, bytes + size);
}

bool VstHost::setChunk(const std::vector<uint8_t>& data, bool isPreset) {
  // The copy is a member so that the pointer handed over stays valid after the call, until the
  // next setChunk().
  chunkBuffer = data;
  if (chunkBuffer.empty()) chunkBuffer.push_back(0);  // a valid pointer even for an empty chunk
  // The size comes from data, not from the buffer, so an empty chunk is still announced as 0 bytes
  // despite the padding byte.
  return dispatch(effSetChunk, isPreset ? 1 : 0, (VstIntPtr)data.size(), chunkBuffer.data()) != 0;
}

void VstHost::process(float** inputs, float** outputs, VstInt32 frames) {
  if (!effect || frames <= 0) return;
  if ((effect->flags & effFlagsCanReplacing) && effect->processReplacing) {
    effect->processReplacing(effect, inputs, outputs, frames);
  } else if (effect->process) {
    // The older process call adds to the output buffers instead of replacing their contents, so
    // they must start at silence.
    for (VstInt32 c = 0; c < effect->numOutputs; ++c) std::memset(outputs[c], 0, sizeof(float) * frames);
    effect->process(effect, inputs, outputs, frames);
  }
  // The position moves after the call, so a time request made during processing gets the start of
  // the block. It stands still while the transport is stopped.
  if (playing) samplePosition += frames;
}

void VstHost::setTempo(double bpm) {
  tempo = bpm;
  transportChanged = true;
}

void VstHost::setTimeSignature(VstInt32 numerator, VstInt32 denominator) {
  signatureNumerator = numerator;
  signatureDenominator = denominator;
  transportChanged = true;
}

void VstHost::setSamplePosition(double position) {
  samplePosition = position;
  transportChanged = true;
}

void VstHost::setPlaying(bool state) {
  playing = state;
  transportChanged = true;
}

// Empties only the log of what the effect reported; tempo, position and other transport state stay
// as they are.
void VstHost::clearRecords() {
  automation.clear();
  beginEdits.clear();
  endEdits.clear();
  updateDisplayCount = 0;
  ioChangedCount = 0;
  timeRequestCount = 0;
}

void VstHost::refreshTimeInfo() {
  timeInfo.samplePos = samplePosition;
  timeInfo.sampleRate = sampleRate;
  timeInfo.nanoSeconds = samplePosition / sampleRate * 1e9;
  timeInfo.tempo = tempo;
  // Seconds times beats per second: 132300 samples at 44100 Hz are 3 s, which at 120 BPM is
  // quarter note 6.
  timeInfo.ppqPos = samplePosition / sampleRate * tempo / 60.0;
  double quartersPerBar =
      signatureDenominator > 0 ? 4.0 * signatureNumerator / signatureDenominator : 4.0;
  // Rounds down to the start of the current bar: in 4/4 quarter 6 gives 4, in 3/4 it gives 6. The
  // test avoids dividing by a bar of no length.
  timeInfo.barStartPos = quartersPerBar > 0 ? std::floor(timeInfo.ppqPos / quartersPerBar) * quartersPerBar : 0.0;
  timeInfo.cycleStartPos = 0;
  timeInfo.cycleEndPos = 0;
  timeInfo.timeSigNumerator = signatureNumerator;
  timeInfo.timeSigDenominator = signatureDenominator;
  timeInfo.smpteOffset = 0;
  timeInfo.smpteFrameRate = 0;
  timeInfo.samplesToNextClock = 0;
  timeInfo.flags = kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
  if (playing) timeInfo.flags |= kVstTransportPlaying;
  if (transportChanged) timeInfo.flags |= kVstTransportChanged;
  // The change is reported once, to the first time request after it.
  transportChanged = false;
}

VstIntPtr VstHost::answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  switch (opcode) {
    case audioMasterAutomate:
      // Automation is only recorded; the value is not sent back to the effect.
      automation.push_back({index, opt});
      return 0;
    case audioMasterGetTime:
      ++timeRequestCount;
      refreshTimeInfo();
      // Points at a member of this host, so the next request overwrites what the effect sees
      // there.
      return (VstIntPtr)&timeInfo;
    case audioMasterIOChanged: ++ioChangedCount; return 1;
    // The integer result drops any fraction of the rate.
    case audioMasterGetSampleRate: return (VstIntPtr)sampleRate;
    case audioMasterGetBlockSize: return blockSize;
    case audioMasterUpdateDisplay: ++updateDisplayCount; return 1;
    case audioMasterBeginEdit: beginEdits.push_back(index); return 1;
    case audioMasterEndEdit: endEdits.push_back(index); return 1;
    default: return 0;
  }
}

VstIntPtr VSTCALLBACK VstHost::hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt) {
  // Answers that need no particular host.
  switch (opcode) {
    case audioMasterVersion: return kVstVersion;
    // During the entry call the effect may pass a null record, which gets 0.
    case audioMasterCurrentId: return effect ? effect->uniqueID : 0;
    case audioMasterGetVendorString:
      if (ptr) std::strcpy((char*)ptr, kVendor);  // within kVstMaxVendorStrLen
      return 1;
    case audioMasterGetProductString:
      if (ptr) std::strcpy((char*)ptr, kProduct);
      return 1;
    case audioMasterGetVendorVersion: return kVendorVersion;
    case audioMasterCanDo:
      if (!ptr) return 0;
      for (const char* const* c = kCapabilities; *c; ++c)
        if (std::strcmp(*c, (const char*)ptr) == 0) return 1;
      return 0;
    case audioMasterGetCurrentProcessLevel: return 0;
    case audioMasterGetAutomationState: return 1;  // off
    case audioMasterGetLanguage: return 1;         // English
    default: break;
  }
  // While the entry runs, resvd1 is not yet set, so loadingHost stands in. Outside a load on this
  // thread it is null, and a record without a host gets 0.
  VstHost* host = effect && effect->resvd1 ? (VstHost*)effect->resvd1 : loadingHost;
  if (!host) return 0;
  return host->answer(opcode, index, value, ptr, opt);
}
