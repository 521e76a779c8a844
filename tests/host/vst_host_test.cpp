// The host library on our test effects: what it reads, what it records of the
// effect's calls, the transport it reports, the OS layer bridge, and the
// ways a load can fail.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ChannelBuffers.h"
#include "Dialogs.h"
#include "InputState.h"
#include "OsProbeRequests.h"
#include "Shell.h"
#include "SystemClock.h"
#include "SystemFolders.h"
#include "TempFolder.h"
#include "VstHost.h"

namespace {

std::string testEffect(const char* name) { return std::string(TARNWELL_TEST_EFFECTS_DIR) + "/" + name; }

TEST(VstHostLoad, ReadsWhatAHostReadsFromTheGainEffect) {
  VstHost host;
  std::string error;
  // The reason for a failed load comes back in error, and the assertion keeps the calls below from
  // running on a host without an effect.
  ASSERT_TRUE(host.load(testEffect("TestGain.so"), error)) << error;
  host.open();
  EXPECT_EQ(host.getEffectName(), "Test Gain");
  EXPECT_EQ(host.getVendorString(), "Tarnwell");
  EXPECT_EQ(host.getProductString(), "Test Gain");
  EXPECT_EQ(host.getVendorVersion(), 5100);
  EXPECT_EQ(host.getUniqueIdText(), "Tgan");
  EXPECT_EQ(host.getNumParams(), 1);
  EXPECT_EQ(host.getParameterName(0), "Gain");
  EXPECT_EQ(host.getParameterLabel(0), "x");
  EXPECT_EQ(host.getParameterDisplay(0), "0.500");
  EXPECT_EQ(host.getParameterName(1), "") << "out of range is not asked";
  EXPECT_EQ(host.getProgramNameIndexed(0), "Default");
  EXPECT_EQ(host.canDo("2in2out"), 1);
  EXPECT_EQ(host.canDo("bypass"), -1);
  EXPECT_EQ(host.dispatch(effGetVstVersion), 2400);
  EXPECT_EQ(host.getChunk().size(), sizeof(float));
}

TEST(VstHostCallback, AnswersWhatEffectsAskOfTheirHost) {
  VstHost host;
  std::string error;
  ASSERT_TRUE(host.load(testEffect("TestGain.so"), error)) << error;
  host.open();
  host.setSampleRate(48000);
  host.setBlockSize(256);
  // hostCallback is static and is called here the way an effect would call it. This pointer is
  // what the effect passes along, and the answers must still be the 48000 and 256 set on this
  // host.
  AEffect* e = host.getEffect();
  struct Case {
    VstInt32 opcode;
    const char* text;  // written into the pointer argument, or asked with canDo
    VstIntPtr expected;
    const char* written;
  };
  // A null written means the text buffer is not checked afterwards. audioMasterUpdateDisplay
  // appears in exactly one row, which is why the count after the loop is 1; a second such row
  // would change it.
  const Case cases[] = {
      {audioMasterVersion, nullptr, 2400, nullptr},
      {audioMasterCurrentId, nullptr, CCONST('T', 'g', 'a', 'n'), nullptr},
      {audioMasterGetSampleRate, nullptr, 48000, nullptr},
      {audioMasterGetBlockSize, nullptr, 256, nullptr},
      {audioMasterGetVendorString, "", 1, "Tarnwell"},
      {audioMasterGetProductString, "", 1, "tarnwell-host"},
      {audioMasterGetVendorVersion, nullptr, 5100, nullptr},
      {audioMasterCanDo, "sendVstTimeInfo", 1, nullptr},
      {audioMasterCanDo, "acceptIOChanges", 1, nullptr},
      {audioMasterCanDo, "offline", 0, nullptr},
      {audioMasterCanDo, "receiveVstMidiEvent", 0, nullptr},
      {audioMasterUpdateDisplay, nullptr, 1, nullptr},
      {audioMasterGetCurrentProcessLevel, nullptr, 0, nullptr},
      {audioMasterWantMidi, nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    // The text goes into a fresh buffer for each case because the vendor and product answers are
    // written through the pointer, and a string literal must not be modified.
    char text[kVstMaxVendorStrLen] = {0};
    if (c.text) std::snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(VstHost::hostCallback(e, c.opcode, 0, 0, c.text ? text : nullptr, 0), c.expected) << c.opcode;
    if (c.written) {
      EXPECT_STREQ(text, c.written);
    }
  }
  // VST effects commonly ask for the version inside their entry function, when they have no effect
  // pointer to pass yet, so the callback must cope with null.
  EXPECT_EQ(VstHost::hostCallback(nullptr, audioMasterVersion, 0, 0, nullptr, 0), 2400)
      << "asked before the effect exists";
  EXPECT_EQ(host.getUpdateDisplayCount(), 1);
}

TEST(VstHostLoad, BareFileNameMeansTheCurrentFolder) {
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  // dlopen searches the library path, not the current folder, for a name without a slash. The host
  // therefore has to turn a bare name into a path for this load to work.
  ASSERT_EQ(chdir(TARNWELL_TEST_EFFECTS_DIR), 0);
  VstHost host;
  std::string error;
  bool loaded = host.load("TestGain.so", error);
  // The working folder belongs to the whole process, so it is put back before the result is
  // checked; otherwise later tests would run in the wrong place.
  ASSERT_EQ(chdir(before), 0);
  EXPECT_TRUE(loaded) << error;
}

TEST(VstHostLoad, FailuresGiveOneLineReasons) {
  TempFolder temp;
  TempFolder::writeFile(temp / "notes.so", "this is text, not a shared library\n");
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {temp / "notes.so", "cannot load"},
      {temp / "missing.so", "cannot load"},
      {testEffect("TestNoEntry.so"), "has no VST 2.4 entry"},
      {testEffect("TestNullEntry.so"), "the entry returned no effect"},
  };
  for (const Case& c : cases) {
    // A new host for each case, so that isLoaded below speaks only of this load.
    VstHost host;
    std::string error;
    EXPECT_FALSE(host.load(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The command line prints one line for each failure, so the reason may not contain a line
    // break, even when it includes the system loader's own text.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_FALSE(host.isLoaded());
  }
}

VstIntPtr VSTCALLBACK answersVersion(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float, VstIntPtr version) {
  return opcode == audioMasterVersion ? version : 0;
}
VstIntPtr VSTCALLBACK oldHost(AEffect* e, VstInt32 op, VstInt32 i, VstIntPtr v, void* p, float o) {
  return answersVersion(e, op, i, v, p, o, 0);
}
VstIntPtr VSTCALLBACK currentHost(AEffect* e, VstInt32 op, VstInt32 i, VstIntPtr v, void* p, float o) {
  return answersVersion(e, op, i, v, p, o, 2400);
}

TEST(VstEntry, BothEntryNamesRefuseAHostAnsweringVersionZero) {
  // The library is opened directly instead of through VstHost, because the test has to pass its
  // own callbacks to the entry functions.
  void* library = dlopen(testEffect("TestGain.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  typedef AEffect* (*Entry)(audioMasterCallback);
  for (const char* symbol : {"VSTPluginMain", "main"}) {
    Entry entry = (Entry)dlsym(library, symbol);
    ASSERT_NE(entry, nullptr) << symbol;
    EXPECT_EQ(entry(oldHost), nullptr) << symbol;
    // A missing callback must be refused like version 0, without being called.
    EXPECT_EQ(entry(nullptr), nullptr) << symbol;
    AEffect* effect = entry(currentHost);
    ASSERT_NE(effect, nullptr) << symbol;
    EXPECT_EQ(effect->magic, kEffectMagic);
    // The effect is closed before the library is unloaded, since its dispatcher lives in that
    // library. The pointer is not used after this call.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
  }
  dlclose(library);
}

TEST(VstHostProcess, ChunkSetsTheGainThatProcessingApplies) {
  VstHost host;
  std::string error;
  ASSERT_TRUE(host.load(testEffect("TestGain.so"), error)) << error;
  host.open();
  host.setBlockSize(64);
  host.resume();
  // 0 is included to show that it is taken as a real gain that silences the output, not as "no
  // value given".
  const float gains[] = {0.25f, 1.f, 0.f};
  for (float gain : gains) {
    std::vector<uint8_t> chunk(sizeof gain);
    std::memcpy(chunk.data(), &gain, sizeof gain);
    ASSERT_TRUE(host.setChunk(chunk));
    EXPECT_EQ(host.getChunk(), chunk) << "round trip byte for byte";
    EXPECT_EQ(host.getParameter(0), gain);
    ChannelBuffers in(2, 64), out(2, 64);
    for (int i = 0; i < 64; ++i) {
      // The channels get different slopes and opposite signs, so crossed channels would show at
      // the gains other than 0.
      in.channel(0)[i] = 0.01f * i;
      in.channel(1)[i] = -0.02f * i;
    }
    host.process(in.data(), out.data(), 64);
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ(out.channel(0)[i], in.channel(0)[i] * gain);
      EXPECT_EQ(out.channel(1)[i], in.channel(1)[i] * gain);
    }
  }
  // A gain chunk is the four bytes of a float, so three bytes cannot be one.
  EXPECT_FALSE(host.setChunk(std::vector<uint8_t>(3))) << "the effect refuses a chunk of the wrong size";
}

// Loads and opens TestOsProbe.so for each test. The tests then have the effect itself make the
// calls under study and look at what reached the host or the OS layer.
class OsProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host.load(testEffect("TestOsProbe.so"), error)) << error;
    host.open();
  }
  // These settings are static and outlive the test, so each one goes back to its normal source
  // here. The responder matters most: it is a local variable of its test, already gone by now, and
  // the stored pointer to it must not stay.
  void TearDown() override {
    Dialogs::setResponder(nullptr);
    SystemFolders::useSystemFolders();
    InputState::useHostState();
    SystemClock::useSystemTickCount();
    Shell::clearOpenedDocuments();
  }
  // Sends the request number as the index of a vendor-specific dispatch. The return value is the
  // effect's own answer, so what each request returns is settled in TestOsProbe.so.
  VstIntPtr probe(OsProbeRequest request, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.f) {
    return host.dispatch(effVendorSpecific, request, value, ptr, opt);
  }
  VstHost host;
};

TEST_F(OsProbeTest, TransportReachesTheEffectAsSet) {
  struct Case {
    double tempo;
    int numerator, denominator;
    double position, ppq, barStart;
  };
  // The host's rate is not set, so these numbers rely on a default of 44100. In the first row 3
  // seconds at 120 make 6 quarters, and with bars of 4 the current one began at 4. In the last row
  // a 6/8 bar is 6 * 4 / 8 = 3 quarters, so position 7 lies in the third bar, which began at 6.
  const Case cases[] = {
      // ppq = seconds * tempo / 60; bars are numerator * 4 / denominator quarters long.
      {120, 4, 4, 44100 * 3, 6.0, 4.0},
      {90, 3, 4, 44100 * 3, 4.5, 3.0},
      {60, 6, 8, 44100 * 7, 7.0, 6.0},
  };
  for (const Case& c : cases) {
    host.setTempo(c.tempo);
    host.setTimeSignature(c.numerator, c.denominator);
    host.setSamplePosition(c.position);
    VstTimeInfo time = {};
    ASSERT_EQ(probe(kProbeTime, 0, &time), 1);
    EXPECT_EQ(time.tempo, c.tempo);
    EXPECT_EQ(time.timeSigNumerator, c.numerator);
    EXPECT_EQ(time.timeSigDenominator, c.denominator);
    EXPECT_EQ(time.samplePos, c.position);
    EXPECT_DOUBLE_EQ(time.ppqPos, c.ppq);
    EXPECT_DOUBLE_EQ(time.barStartPos, c.barStart);
    const VstInt32 valid = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid | kVstTransportPlaying;
    // The flags are masked first, so other bits may be set as well without failing the check.
    EXPECT_EQ(time.flags & valid, valid);
    EXPECT_TRUE(time.flags & kVstTransportChanged) << "first look after a change";
    // Nothing was set since the last look, so the changed flag must be gone: reading the time
    // clears it.
    ASSERT_EQ(probe(kProbeTime, 0, &time), 1);
    EXPECT_FALSE(time.flags & kVstTransportChanged);
  }
  host.resume();
  ChannelBuffers in(2, 100), out(2, 100);
  host.setSamplePosition(0);
  host.process(in.data(), out.data(), 100);
  VstTimeInfo time = {};
  probe(kProbeTime, 0, &time);
  EXPECT_EQ(time.samplePos, 100.0) << "the position follows the processed frames";
}

TEST_F(OsProbeTest, AutomationAndEditGesturesAreRecorded) {
  // Drops whatever was recorded while the effect was loaded and opened, so the counts below belong
  // to the two probes alone.
  host.clearRecords();
  probe(kProbeAutomate, 1, nullptr, 0.75f);
  probe(kProbeAutomate, 0, nullptr, 0.125f);
  ASSERT_EQ(host.getAutomation().size(), 2u);
  EXPECT_EQ(host.getAutomation()[0].index, 1);
  EXPECT_EQ(host.getAutomation()[0].value, 0.75f);
  EXPECT_EQ(host.getAutomation()[1].index, 0);
  EXPECT_EQ(host.getAutomation()[1].value, 0.125f);
  EXPECT_EQ(host.getParameter(1), 0.75f) << "setParameterAutomated sets the effect too";
  // Each probe must open and close its own edit, so both lists hold the indices in the order of
  // the calls, 1 and then 0.
  EXPECT_EQ(host.getBeginEdits(), (std::vector<VstInt32>{1, 0}));
  EXPECT_EQ(host.getEndEdits(), (std::vector<VstInt32>{1, 0}));
  EXPECT_EQ(host.getUpdateDisplayCount(), 2);
}

// Takes the place of a user: it says yes to each message box, gives a fixed name to each text
// prompt and keeps what was shown, in order. The name is too long on purpose, and snprintf cuts it
// to the size it is given.
class ScriptedResponder : public OsResponder {
 public:
  std::vector<std::string> shown;
  DialogAnswer messageBox(const char* caption, const char* text, MessageBoxButtons, MessageBoxIcon) override {
    shown.push_back(std::string(caption) + ": " + text);
    return kAnswerYes;
  }
  bool askText(const char* title, const char* prompt, char* text, size_t size) override {
    shown.push_back(std::string(title) + ": " + prompt);
    std::snprintf(text, size, "%s", "A preset name much longer than thirty-one characters");
    return true;
  }
};

TEST_F(OsProbeTest, OsCallsInsideTheEffectAreAnsweredByTheHostProcess) {
  ScriptedResponder responder;
  Dialogs::setResponder(&responder);
  char question[] = "Overwrite?";
  EXPECT_EQ(probe(kProbeQuestion, 0, question), 1);
  char name[32] = "old";
  // The size passed on is 32, so 31 characters and the closing zero fit. The result therefore ends
  // in the space after "than".
  EXPECT_EQ(probe(kProbePresetName, sizeof name, name), 1);
  EXPECT_STREQ(name, "A preset name much longer than ") << "cut to the effect's buffer";
  EXPECT_EQ(responder.shown, (std::vector<std::string>{"Warning: Overwrite?", "Save Preset As: Enter preset name:"}));

  TempFolder temp;
  char folder[256] = "";
  SystemFolders::overrideDocumentsFolder(temp.path().c_str());
  EXPECT_EQ(probe(kProbeDocuments, sizeof folder, folder), 1);
  EXPECT_EQ(std::string(folder), temp.path());
  char small[8] = "small";
  // A path that does not fit must be refused whole. The buffer keeps its old text instead of
  // receiving a cut path, which could name a different folder.
  EXPECT_EQ(probe(kProbeDocuments, sizeof small, small), 0) << "does not fit";
  EXPECT_STREQ(small, "small");
  // Null stands for a system without a documents folder. It does not return to the real one;
  // useSystemFolders in TearDown does that.
  SystemFolders::overrideDocumentsFolder(nullptr);
  EXPECT_EQ(probe(kProbeDocuments, sizeof folder, folder), 0) << "missing folder";

  InputState::set(kInputAlt | kInputRightButton);
  EXPECT_EQ(probe(kProbeInputState), kInputAlt | kInputRightButton);
  // Clearing the state and asking again shows that the effect gets the current value each time and
  // not a remembered one.
  InputState::set(0);
  EXPECT_EQ(probe(kProbeInputState), 0);

  SystemClock::setTickCount(123456);
  EXPECT_EQ(probe(kProbeTicks), 123456);

  // An array and not a literal, because probe takes a pointer to non-const data.
  char address[] = "https://example.invalid/updates";
  probe(kProbeOpen, 0, address);
  // Comparing the whole list also shows that the address was handed over exactly once and
  // unchanged.
  EXPECT_EQ(Shell::openedDocuments(), (std::vector<std::string>{address}));
}

}  // namespace
