// The VST layer as a host sees it: the record's layout and values, the
// dispatcher's routing to the operations an effect overrides, and the calls
// that reach the host.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "AEffEditor.h"
#include "AudioEffectX.h"

namespace {

// What the last host callback received.
struct HostRecord {
  // One "opcode:index:value:opt" entry per call, in call order. The list is shared by all tests in
  // this file, so a test that compares it must clear it first.
  std::vector<std::string> calls;
  VstTimeInfo time = {};
} host;

// Answers as a host would for the version, the time and the product name. Anything else gets 1,
// which is why the edit and display calls of an effect report success.
VstIntPtr VSTCALLBACK recordingHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                    float opt) {
  host.calls.push_back(std::to_string(opcode) + ":" + std::to_string(index) + ":" + std::to_string(value) + ":" +
                       std::to_string(opt));
  if (opcode == audioMasterVersion) return 2400;
  // The address travels as an integer of pointer size; the effect reads the record in place, so a
  // tempo changed here is visible to it.
  if (opcode == audioMasterGetTime) return (VstIntPtr)&host.time;
  if (opcode == audioMasterGetProductString && ptr) std::strcpy((char*)ptr, "Recorder");
  return 1;
}

// The log and the deleted flag belong to the test and must outlive the editor, so that they can
// still be read after its destruction.
class RecordingEditor : public AEffEditor {
 public:
  RecordingEditor(AudioEffect* effect, std::string* log, bool* deleted) : AEffEditor(effect), log(log), deleted(deleted) {
    // The order is top, left, bottom, right, so this is 300 wide and 200 high.
    rect = {0, 0, 200, 300};
  }
  ~RecordingEditor() override { *deleted = true; }
  bool getRect(ERect** r) override {
    *r = &rect;
    return true;
  }
  bool open(void* ptr) override {
    *log += "open;";
    // The base class gets the window first, but its result is discarded: the expression is true
    // either way.
    return AEffEditor::open(ptr) || true;
  }
  void close() override { *log += "close;"; }
  void idle() override { *log += "idle;"; }
  ERect rect;
  std::string* log;
  bool* deleted;
};

// Overrides the operations that the dispatcher can reach and notes the calls in one string, so a
// single comparison checks routing, arguments and order. It has 3 programs and 4 parameters.
class RecordingEffect : public AudioEffectX {
 public:
  explicit RecordingEffect(audioMasterCallback master) : AudioEffectX(master, 3, 4) {}
  std::string log;

  void open() override { log += "open;"; }
  void close() override { log += "close;"; }
  void setSampleRate(float rate) override { log += "rate " + std::to_string((int)rate) + ";"; }
  void setBlockSize(VstInt32 size) override { log += "block " + std::to_string(size) + ";"; }
  void suspend() override { log += "suspend;"; }
  void resume() override { log += "resume;"; }
  // Also stores the number in curProgram, which is what effGetProgram answers with later.
  void setProgram(VstInt32 p) override { log += "program " + std::to_string(p) + ";"; curProgram = p; }
  void setProgramName(char* name) override { log += std::string("program name ") + name + ";"; }
  void getProgramName(char* name) override { std::strcpy(name, "Current"); }
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override {
    std::sprintf(text, "Program %d", index);
    return true;
  }
  void getParameterName(VstInt32 index, char* text) override { std::sprintf(text, "Name%d", index); }
  void getParameterLabel(VstInt32 index, char* text) override { std::sprintf(text, "Lab%d", index); }
  void getParameterDisplay(VstInt32 index, char* text) override { std::sprintf(text, "Dsp%d", index); }
  // The mask keeps the index inside the four values: 5 would land on 1.
  void setParameter(VstInt32 index, float value) override { values[index & 3] = value; }
  float getParameter(VstInt32 index) override { return values[index & 3]; }
  // Hands out the address of a member and its size, so the data is valid only as long as the
  // effect lives.
  VstInt32 getChunk(void** data, bool isPreset) override {
    log += isPreset ? "get preset chunk;" : "get bank chunk;";
    *data = chunk;
    return sizeof chunk;
  }
  VstInt32 setChunk(void* data, VstInt32 size, bool isPreset) override {
    log += std::string(isPreset ? "set preset chunk " : "set bank chunk ") + std::to_string(size) + ";";
    return 1;
  }
  // strcpy returns its destination, which is not null here, so the comparison just turns the copy
  // into a true result.
  bool getEffectName(char* name) override { return std::strcpy(name, "Recorder FX") != nullptr; }
  bool getVendorString(char* text) override { return std::strcpy(text, "Tarnwell") != nullptr; }
  bool getProductString(char* text) override { return std::strcpy(text, "Recorder") != nullptr; }
  VstInt32 getVendorVersion() override { return 5100; }
  // 1 means yes and -1 a definite no; the SDK default of 0 makes no statement.
  VstInt32 canDo(char* text) override { return std::strcmp(text, "2in2out") == 0 ? 1 : -1; }
  VstPlugCategory getPlugCategory() override { return kPlugCategEffect; }
  VstInt32 getGetTailSize() override { return 1; }
  VstIntPtr vendorSpecific(VstInt32 a, VstIntPtr b, void* p, float f) override {
    log += "vendor " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string((int)f) + ";";
    return 7;
  }
  bool getOutputProperties(VstInt32 index, VstPinProperties* p) override {
    std::strcpy(p->label, index ? "Right" : "Left");
    p->flags = kVstPinIsActive | kVstPinIsStereo;
    return true;
  }
  bool setBypass(bool on) override {
    log += on ? "bypass on;" : "bypass off;";
    return true;
  }
  VstInt32 processEvents(VstEvents* events) override {
    log += "events " + std::to_string(events->numEvents) + ";";
    return 1;
  }
  // Doubles the first channel only, enough to see that the audio buffers and the frame count
  // arrive.
  void processReplacing(float** in, float** out, VstInt32 frames) override {
    for (VstInt32 i = 0; i < frames; ++i) out[0][i] = in[0][i] * 2.f;
  }
  float values[4] = {0, 0, 0, 0};
  // 11 characters and the terminator: the 12 bytes that the chunk calls report.
  char chunk[12] = "chunk bytes";
};

TEST(VstRecord, LayoutMagicAndFlagValuesAreTheBinaryOnes) {
  EXPECT_EQ(kEffectMagic, 0x56737450);  // 'VstP'
  struct Field {
    const char* name;
    size_t offset, expected;
  };
  // A host built separately reads these records by position, so a moved field breaks it without a
  // compile error. The numbers hold for 64-bit builds: magic takes 4 bytes, 4 bytes of padding
  // follow, and the dispatcher pointer starts at 8.
  const Field fields[] = {
      {"magic", offsetof(AEffect, magic), 0},
      {"dispatcher", offsetof(AEffect, dispatcher), 8},
      {"process", offsetof(AEffect, process), 16},
      {"setParameter", offsetof(AEffect, setParameter), 24},
      {"getParameter", offsetof(AEffect, getParameter), 32},
      {"numPrograms", offsetof(AEffect, numPrograms), 40},
      {"numParams", offsetof(AEffect, numParams), 44},
      {"numInputs", offsetof(AEffect, numInputs), 48},
      {"numOutputs", offsetof(AEffect, numOutputs), 52},
      {"flags", offsetof(AEffect, flags), 56},
      {"initialDelay", offsetof(AEffect, initialDelay), 80},
      {"object", offsetof(AEffect, object), 96},
      {"user", offsetof(AEffect, user), 104},
      {"uniqueID", offsetof(AEffect, uniqueID), 112},
      {"version", offsetof(AEffect, version), 116},
      {"processReplacing", offsetof(AEffect, processReplacing), 120},
      {"processDoubleReplacing", offsetof(AEffect, processDoubleReplacing), 128},
      {"VstTimeInfo.tempo", offsetof(VstTimeInfo, tempo), 32},
      {"VstTimeInfo.timeSigNumerator", offsetof(VstTimeInfo, timeSigNumerator), 64},
      {"VstTimeInfo.flags", offsetof(VstTimeInfo, flags), 84},
      {"VstEvents.events", offsetof(VstEvents, events), 16},
      {"VstPinProperties.flags", offsetof(VstPinProperties, flags), 64},
      {"VstPinProperties.shortLabel", offsetof(VstPinProperties, shortLabel), 72},
  };
  for (const Field& f : fields) EXPECT_EQ(f.offset, f.expected) << f.name;
  // The last named pointer ends at 136, so 56 more bytes must remain behind it to reach 192.
  EXPECT_EQ(sizeof(AEffect), 192u);
  EXPECT_EQ(sizeof(VstPinProperties), 128u);

  // Opcodes and flags cross the plug-in boundary as plain numbers, so inserting or reordering enum
  // entries would change their meaning for the other side.
  const std::pair<int, int> values[] = {
      {effFlagsHasEditor, 1},       {effFlagsCanReplacing, 0x10}, {effFlagsProgramChunks, 0x20},
      {effFlagsIsSynth, 0x100},     {effFlagsNoSoundInStop, 0x200}, {effFlagsCanDoubleReplacing, 0x1000},
      {effGetChunk, 23},            {effSetChunk, 24},            {effProcessEvents, 25},
      {effGetPlugCategory, 35},     {effSetBypass, 44},           {effGetEffectName, 45},
      {effGetVendorString, 47},     {effVendorSpecific, 50},      {effCanDo, 51},
      {effGetTailSize, 52},         {effGetVstVersion, 58},       {effStartProcess, 71},
      {audioMasterGetTime, 7},      {audioMasterIOChanged, 13},   {audioMasterSizeWindow, 15},
      {audioMasterGetCurrentProcessLevel, 23}, {audioMasterGetVendorString, 32}, {audioMasterCanDo, 37},
      {audioMasterUpdateDisplay, 42}, {audioMasterBeginEdit, 43}, {audioMasterEndEdit, 44},
      {kVstTransportPlaying, 2},    {kVstTempoValid, 0x400},      {kVstTimeSigValid, 0x2000},
  };
  for (const auto& v : values) EXPECT_EQ(v.first, v.second);
}

TEST(VstRecord, ConstructorFillsTheRecordAndSettersReachIt) {
  // Created with new and never deleted here, because the effClose at the end of the test destroys
  // it.
  RecordingEffect* effect = new RecordingEffect(recordingHost);
  AEffect* e = effect->getAeffect();
  EXPECT_EQ(e->magic, kEffectMagic);
  EXPECT_EQ(e->object, effect);
  EXPECT_EQ(e->numPrograms, 3);
  EXPECT_EQ(e->numParams, 4);
  ASSERT_NE(e->dispatcher, nullptr);
  ASSERT_NE(e->processReplacing, nullptr);
  effect->setNumInputs(2);
  effect->setNumOutputs(2);
  // The first character goes into the highest byte: 'T' 0x54, 'r' 0x72, 'e' 0x65, 'c' 0x63.
  effect->setUniqueID(CCONST('T', 'r', 'e', 'c'));
  effect->canProcessReplacing(true);
  effect->programsAreChunks(true);
  effect->isSynth(false);
  effect->setInitialDelay(64);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(e->uniqueID, 0x54726563);
  // Compares the whole word, 0x10 | 0x20 = 0x30, so a stray bit, such as one set by
  // isSynth(false), would fail too.
  EXPECT_EQ(e->flags, effFlagsCanReplacing | effFlagsProgramChunks);
  EXPECT_EQ(e->initialDelay, 64);
  // Switching one property off has to clear just its own bit and keep the replacing flag.
  effect->programsAreChunks(false);
  EXPECT_EQ(e->flags, effFlagsCanReplacing);
  // Neither the effect nor its record may be touched after this call.
  e->dispatcher(e, effClose, 0, 0, nullptr, 0);
}

TEST(VstDispatcher, RoutesEveryOpcodeToItsOperation) {
  RecordingEffect* effect = new RecordingEffect(recordingHost);
  AEffect* e = effect->getAeffect();
  auto call = [&](VstInt32 op, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return e->dispatcher(e, op, index, value, ptr, opt);
  };
  struct TextCase {
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr result;
    const char* text;
  };
  // The parameter texts and the current program name answer 0 although the text was written, since
  // their operations return nothing. The others pass on the bool of the override as 1.
  const TextCase texts[] = {
      {effGetParamName, 2, 0, "Name2"},        {effGetParamLabel, 1, 0, "Lab1"},
      {effGetParamDisplay, 3, 0, "Dsp3"},      {effGetProgramName, 0, 0, "Current"},
      {effGetProgramNameIndexed, 2, 1, "Program 2"}, {effGetEffectName, 0, 1, "Recorder FX"},
      {effGetVendorString, 0, 1, "Tarnwell"},  {effGetProductString, 0, 1, "Recorder"},
  };
  for (const TextCase& t : texts) {
    char text[256] = {0};
    EXPECT_EQ(call(t.opcode, t.index, 0, text, 0), t.result) << t.opcode;
    EXPECT_STREQ(text, t.text) << t.opcode;
  }

  struct ValueCase {
    VstInt32 opcode;
    VstIntPtr expected;
  };
  const ValueCase answers[] = {
      {effGetVendorVersion, 5100}, {effGetPlugCategory, kPlugCategEffect}, {effGetTailSize, 1},
      {effGetVstVersion, 2400},
  };
  for (const ValueCase& v : answers) EXPECT_EQ(call(v.opcode, 0, 0, nullptr, 0), v.expected) << v.opcode;
  char yes[] = "2in2out", no[] = "bypass";
  EXPECT_EQ(call(effCanDo, 0, 0, yes, 0), 1);
  EXPECT_EQ(call(effCanDo, 0, 0, no, 0), -1);

  // The calls from here on are checked together by the log comparison below, so adding, removing
  // or moving one means changing the expected string.
  call(effOpen, 0, 0, nullptr, 0);
  // The sample rate travels in the float argument, the block size in the integer value.
  call(effSetSampleRate, 0, 0, nullptr, 48000.f);
  call(effSetBlockSize, 0, 256, nullptr, 0);
  // One opcode covers both directions: value 1 resumes, value 0 suspends.
  call(effMainsChanged, 0, 1, nullptr, 0);
  call(effMainsChanged, 0, 0, nullptr, 0);
  call(effSetProgram, 0, 2, nullptr, 0);
  call(effSetProgram, 0, 3, nullptr, 0);  // beyond the program count: ignored
  char name[] = "Renamed";
  call(effSetProgramName, 0, 0, name, 0);
  void* data = nullptr;
  // The index selects the kind of chunk: 0 is the whole bank, 1 the current preset. The result is
  // the size in bytes, and the address arrives through the pointer.
  EXPECT_EQ(call(effGetChunk, 0, 0, &data, 0), 12);
  EXPECT_STREQ((const char*)data, "chunk bytes");
  EXPECT_EQ(call(effGetChunk, 1, 0, &data, 0), 12);
  EXPECT_EQ(call(effSetChunk, 0, 12, data, 0), 1);
  EXPECT_EQ(call(effSetChunk, 1, 12, data, 0), 1);
  EXPECT_EQ(call(effVendorSpecific, 9, 3, nullptr, 258.f), 7);
  EXPECT_EQ(call(effSetBypass, 0, 1, nullptr, 0), 1);
  VstEvents events = {};
  events.numEvents = 1;
  EXPECT_EQ(call(effProcessEvents, 0, 0, &events, 0), 1);
  // Has to be read before effClose destroys the effect. There is no "program 3", which shows that
  // the number was stopped before it reached the override.
  EXPECT_EQ(effect->log,
            "open;rate 48000;block 256;resume;suspend;program 2;program name Renamed;get bank chunk;"
            "get preset chunk;set bank chunk 12;set preset chunk 12;vendor 9 3 258;bypass on;events 1;");
  // Still 2, since the rejected program change left curProgram alone.
  EXPECT_EQ(call(effGetProgram, 0, 0, nullptr, 0), 2);

  VstPinProperties pin = {};
  EXPECT_EQ(call(effGetOutputProperties, 1, 0, &pin, 0), 1);
  EXPECT_STREQ(pin.label, "Right");
  EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);

  // Parameters and audio use their own function pointers in the record and do not pass through the
  // dispatcher.
  e->setParameter(e, 1, 0.25f);
  EXPECT_EQ(e->getParameter(e, 1), 0.25f);
  float inData[4] = {1, 2, 3, 4}, outData[4] = {0};
  float* in[1] = {inData};
  float* out[1] = {outData};
  e->processReplacing(e, in, out, 4);
  EXPECT_EQ(outData[3], 8.f);
  e->dispatcher(e, effClose, 0, 0, nullptr, 0);
}

// Pins down what a host is told when an effect stays silent: 0 for unknown capabilities, vendor
// calls, tail size and indexed names, but 2400 for the VST version. Requests that need a target
// pointer or an editor must return 0 rather than fail.
TEST(VstDispatcher, SdkDefaultsOfAnEffectThatOverridesNothing) {
  struct Plain : AudioEffectX {
    explicit Plain(audioMasterCallback m) : AudioEffectX(m, 1, 1) {}
    void processReplacing(float**, float**, VstInt32) override {}
  };
  Plain* effect = new Plain(recordingHost);
  AEffect* e = effect->getAeffect();
  char text[64] = "untouched";
  char capability[] = "receiveVstTimeInfo";
  EXPECT_EQ(e->dispatcher(e, effGetVstVersion, 0, 0, nullptr, 0), 2400);
  EXPECT_EQ(e->dispatcher(e, effCanDo, 0, 0, capability, 0), 0);
  EXPECT_EQ(e->dispatcher(e, effVendorSpecific, 1, 2, nullptr, 0), 0);
  EXPECT_EQ(e->dispatcher(e, effGetTailSize, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(e->dispatcher(e, effGetProgramNameIndexed, 0, 0, text, 0), 0);
  EXPECT_EQ(e->dispatcher(e, effGetChunk, 0, 0, nullptr, 0), 0) << "no pointer to write the chunk address";
  EXPECT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, nullptr, 0), 0) << "no editor";
  EXPECT_EQ(e->dispatcher(e, effEditOpen, 0, 0, nullptr, 0), 0);
  e->dispatcher(e, effClose, 0, 0, nullptr, 0);
}

TEST(VstDispatcher, EditorOpcodesReachTheEditorWhichTheEffectDeletes) {
  RecordingEffect* effect = new RecordingEffect(recordingHost);
  AEffect* e = effect->getAeffect();
  std::string editorLog;
  bool deleted = false;
  // The effect takes ownership of the editor and sets the editor flag in its record, so the test
  // must not delete it.
  effect->setEditor(new RecordingEditor(effect, &editorLog, &deleted));
  EXPECT_TRUE(e->flags & effFlagsHasEditor);
  ERect* rect = nullptr;
  // The host passes the address of a pointer, which the editor points at its own rectangle;
  // nothing is copied.
  EXPECT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, &rect, 0), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->right, 300);
  // Any non-null address will do as the window, because the recording editor draws nothing.
  int window = 0;
  EXPECT_EQ(e->dispatcher(e, effEditOpen, 0, 0, &window, 0), 1);
  e->dispatcher(e, effEditIdle, 0, 0, nullptr, 0);
  e->dispatcher(e, effEditClose, 0, 0, nullptr, 0);
  // The rectangle request is missing from the log because getRect does not write to it.
  EXPECT_EQ(editorLog, "open;idle;close;");
  // Closing the window keeps the editor object, so a host can open it again; only closing the
  // effect deletes it.
  EXPECT_FALSE(deleted);
  e->dispatcher(e, effClose, 0, 0, nullptr, 0);
  EXPECT_TRUE(deleted);
}

TEST(VstHostCalls, EffectCallsReachTheHostWithTheirOpcodes) {
  // Cleared before the effect is built, so the expected list also shows that construction makes no
  // host calls.
  host.calls.clear();
  RecordingEffect* effect = new RecordingEffect(recordingHost);
  AEffect* e = effect->getAeffect();
  // Sets the effect's own value and then reports it to the host as opcode 0, with the parameter as
  // index and the value in opt.
  effect->setParameterAutomated(2, 0.75f);
  EXPECT_EQ(effect->getParameter(2), 0.75f) << "the effect takes the value too";
  EXPECT_TRUE(effect->beginEdit(3));
  EXPECT_TRUE(effect->endEdit(3));
  EXPECT_TRUE(effect->updateDisplay());
  host.time.tempo = 97.5;
  // The requested flags travel as the value: 0x2E01 is 11777, the number in the expected list.
  VstTimeInfo* time = effect->getTimeInfo(0x2E01);
  ASSERT_EQ(time, &host.time);
  EXPECT_EQ(time->tempo, 97.5);
  char product[64];
  EXPECT_TRUE(effect->getHostProductString(product));
  EXPECT_STREQ(product, "Recorder");
  EXPECT_EQ(effect->getMasterVersion(), 2400);
  // std::to_string prints floats with six decimals, hence 0.750000. The first entry reads as
  // opcode 0, index 2, value 0, opt 0.75.
  const std::vector<std::string> expected = {
      "0:2:0:0.750000", "43:3:0:0.000000", "44:3:0:0.000000", "42:0:0:0.000000",
      "7:0:11777:0.000000", "33:0:0:0.000000", "1:0:0:0.000000",
  };
  EXPECT_EQ(host.calls, expected);
  e->dispatcher(e, effClose, 0, 0, nullptr, 0);
}

}  // namespace
