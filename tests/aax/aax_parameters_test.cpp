// The adapter's parameters object and host callback on the probe effect, in
// process: what the effect's requests become, the try-lock, the master
// bypass and an instance whose effect could not be created.
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <thread>

#include "AdapterDescription.h"
#include "AdapterHostCallback.h"
#include "AdapterTestSupport.h"
#include "VOV2UVO_DisplayDelegate.h"

namespace {

class AdapterParametersTest : public ::testing::Test {
 protected:
  // The setup is shared by the tests and outlives each of them, so it is reset first; otherwise a
  // change such as createEffects = false would carry over into the next test. Twelve parameters
  // give "ctl0" to "ctl11" and put the master bypass at index 12.
  void SetUp() override {
    adapterTestSetup() = AdapterTestSetup();
    adapterTestSetup().config.numParams = 12;
  }
};

// The effect pointer is null throughout, as when an effect asks before its instance exists.
// Feature names must match exactly: a different case or a trailing space gets 0, and so do
// requests that need an instance.
TEST_F(AdapterParametersTest, HostCallbackAnswersWithoutAnInstance) {
  struct Case {
    VstInt32 opcode;
    const char* text;  // pointer argument, when the request takes one
    VstIntPtr answer;
  };
  const Case cases[] = {
      {audioMasterVersion, nullptr, 2048},
      {audioMasterWantMidi, nullptr, 0},
      {audioMasterGetCurrentProcessLevel, nullptr, 0},
      {audioMasterUpdateDisplay, nullptr, 0},
      {audioMasterCanDo, "sendVstEvents", 1},
      {audioMasterCanDo, "sendVstMidiEvent", 1},
      {audioMasterCanDo, "sendVstTimeInfo", 1},
      {audioMasterCanDo, "receiveVstEvents", 1},
      {audioMasterCanDo, "receiveVstMidiEvent", 1},
      {audioMasterCanDo, "acceptIOChanges", 1},
      {audioMasterCanDo, "reportConnectionChanges", 1},
      {audioMasterCanDo, "SendVstEvents", 0},
      {audioMasterCanDo, "sendVstEvents ", 0},
      {audioMasterCanDo, "offline", 0},
      {audioMasterCanDo, "", 0},
      {audioMasterGetTime, nullptr, 0},
      {audioMasterAutomate, nullptr, 0},
      {audioMasterSizeWindow, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opcode);
    // The callback takes a writable pointer, so the literal is copied into a zeroed buffer. The
    // longest name, 23 characters, fits easily.
    char text[64] = {};
    if (c.text) std::strcpy(text, c.text);
    EXPECT_EQ(adapterHostCallback(nullptr, c.opcode, 0, 0, c.text ? text : nullptr, 0.f), c.answer);
  }
  char vendor[64];
  // Filled with 'x' and no terminator, so the string comparison passes only if the callback writes
  // the closing zero itself. The vendor name arrives although the answer is 0.
  std::memset(vendor, 'x', sizeof(vendor));
  EXPECT_EQ(adapterHostCallback(nullptr, audioMasterGetVendorString, 0, 0, vendor, 0.f), 0);
  EXPECT_STREQ(vendor, "VOV2UVO");
}

TEST_F(AdapterParametersTest, EffectRequestsReachTheHostParameters) {
  InProcessInstance instance;
  AaxProbeEffect* probe = instance.probe();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->getMasterVersion(), 2048);

  // One edit gesture: beginEdit, the automated value and endEdit must reach the host as touch, set
  // and release, in that order.
  probe->beginEdit(2);
  probe->setParameterAutomated(2, 0.75f);
  probe->endEdit(2);
  // Out of range: the master bypass index and below zero.
  probe->setParameterAutomated(12, 1.f);
  probe->setParameterAutomated(-1, 1.f);
  probe->beginEdit(12);

  const auto requests = instance.host->requests();
  // Six calls were made; the three with an index outside 0 to 11 are dropped without a trace.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].kind, AaxHostInstance::Request::kTouch);
  EXPECT_EQ(requests[1].kind, AaxHostInstance::Request::kSetValue);
  EXPECT_EQ(requests[2].kind, AaxHostInstance::Request::kRelease);
  for (const auto& request : requests) EXPECT_EQ(request.parameterId, "ctl2");
  // 0.75 is exact in both float and double, so no tolerance is needed.
  EXPECT_EQ(requests[1].value, 0.75);
  EXPECT_EQ(instance.host->normalizedValue("ctl2"), 0.75);
  EXPECT_EQ(instance.host->normalizedValue(""), 0.0);
  // The automated value must reach the effect itself too, not only the host's parameter.
  EXPECT_EQ(probe->getParameter(2), 0.75f);
}

// The callback below runs inside the first request, while the adapter holds its lock. From there
// one request comes from the same thread and two from another, and the recorded list shows which
// of them got through.
TEST_F(AdapterParametersTest, RequestFromAnotherThreadIsDroppedWhileTheLockIsHeld) {
  InProcessInstance instance;
  AaxProbeEffect* probe = instance.probe();
  ASSERT_NE(probe, nullptr);
  const std::thread::id first = std::this_thread::get_id();
  std::promise<void> otherDone;
  bool nested = false;
  instance.host->onRequest = [&](const AaxHostInstance::Request& request) {
    // The callback also runs for the requests it causes. The nested touch of "ctl3" is turned away
    // by its identifier, the later thread's request by its thread, and the flag keeps the body
    // from running twice.
    if (std::this_thread::get_id() != first || request.parameterId != "ctl0" || nested) return;
    nested = true;
    // Still inside the first request: the same thread may come back in...
    probe->beginEdit(3);
    // ...another thread may not, and is not made to wait.
    std::thread other([&] {
      probe->setParameterAutomated(1, 0.9f);
      probe->beginEdit(1);
      otherDone.set_value();
    });
    // The wait takes place while the first request is still open. If the adapter blocked instead
    // of giving up on the lock, this would hang, since the lock could not be released until the
    // callback returns.
    otherDone.get_future().wait();
    other.join();
  };
  probe->setParameterAutomated(0, 0.1f);

  const auto requests = instance.host->requests();
  ASSERT_EQ(requests.size(), 2u);
  // The nested touch comes first: the outer request is recorded only after its callback has
  // returned.
  EXPECT_EQ(requests[0].kind, AaxHostInstance::Request::kTouch);
  EXPECT_EQ(requests[0].parameterId, "ctl3");
  EXPECT_EQ(requests[1].kind, AaxHostInstance::Request::kSetValue);
  EXPECT_EQ(requests[1].parameterId, "ctl0");
  EXPECT_NE(instance.host->normalizedValue("ctl1"), 0.9f);

  // Free again once the first request is done.
  std::thread later([&] { probe->setParameterAutomated(1, 0.9f); });
  later.join();
  // The host value is narrowed to float for the comparison, because 0.9 has no exact binary form
  // and the float and double versions differ.
  EXPECT_EQ((float)instance.host->normalizedValue("ctl1"), 0.9f);
}

TEST_F(AdapterParametersTest, TimeRequestAndLatencyChangeReachTheInstance) {
  InProcessInstance instance;
  AaxProbeEffect* probe = instance.probe();
  ASSERT_NE(probe, nullptr);
  // The effect is handed the address of the instance's own structure, so both look at the same
  // data.
  EXPECT_EQ(probe->getTimeInfo(0), &instance.parameters()->timeInfo);
  EXPECT_EQ(instance.host->latency(), 0);
  // The effect changes its delay and then calls ioChanged(), which makes the adapter pass the new
  // value to the host.
  probe->setInitialDelay(220);
  probe->ioChanged();
  EXPECT_EQ(instance.host->latency(), 220);
  // One report from creation, with latency 0, and one from ioChanged().
  EXPECT_EQ(instance.host->latencyReports(), 2);
}

TEST_F(AdapterParametersTest, HostChangeGoesToSetParameterExceptTheMasterBypass) {
  InProcessInstance instance;
  AaxProbeEffect* probe = instance.probe();
  ASSERT_NE(probe, nullptr);
  // Forgets what was set while the instance was being made, so the size checked below counts only
  // the changes that follow.
  probe->parameterSets.clear();
  EXPECT_EQ(instance.host->setParameter("ctl5", 0.125), AAX_SUCCESS);
  EXPECT_EQ(instance.host->setParameter("", 1.0), AAX_SUCCESS);
  EXPECT_EQ(instance.host->setParameter("ctl99", 1.0), AAX_ERROR_INVALID_PARAMETER_ID);
  // Three changes were tried and one reached the effect: the master bypass is accepted but kept
  // from setParameter, and the unknown identifier is refused.
  ASSERT_EQ(probe->parameterSets.size(), 1u);
  EXPECT_EQ(probe->parameterSets[0].index, 5);
  EXPECT_EQ(probe->parameterSets[0].value, 0.125f);
}

TEST_F(AdapterParametersTest, EffectInitOpensAndAnnouncesTheEffect) {
  InProcessInstance instance(48000.f);
  AaxProbeEffect* probe = instance.probe();
  ASSERT_NE(probe, nullptr);
  std::vector<AaxProbeEffect::Call> announced;
  // Other opcodes are left out, so the test fixes the order of these four kinds without forbidding
  // further calls between them.
  for (const auto& call : probe->calls)
    if (call.opcode == effOpen || call.opcode == effMainsChanged || call.opcode == effSetSampleRate ||
        call.opcode == effSetBlockSize)
      announced.push_back(call);
  // Open, off, sample rate, block size, on: the rate and block size are announced while the effect
  // is switched off. The 1024 frames are announced before any block has arrived.
  ASSERT_EQ(announced.size(), 5u);
  EXPECT_EQ(announced[0].opcode, effOpen);
  EXPECT_EQ(announced[1].opcode, effMainsChanged);
  EXPECT_EQ(announced[1].value, 0);
  EXPECT_EQ(announced[2].opcode, effSetSampleRate);
  EXPECT_EQ(announced[2].opt, 48000.f);
  EXPECT_EQ(announced[3].opcode, effSetBlockSize);
  EXPECT_EQ(announced[3].value, 1024);
  EXPECT_EQ(announced[4].opcode, effMainsChanged);
  EXPECT_EQ(announced[4].value, 1);
  EXPECT_EQ(probe->getSampleRate(), 48000.f);
}

TEST_F(AdapterParametersTest, MasterBypassPassesThroughOrTellsTheEffect) {
  struct Case {
    bool canBypass;
    bool bypass;
    bool passThrough;
    // The bypass calls the effect should have received: {true} is a single call, and an empty list
    // means it was not told anything, which includes bypass being off from the start.
    std::vector<bool> effectTold;
  };
  const Case cases[] = {
      {false, false, false, {}},
      {false, true, true, {}},
      {true, false, false, {}},
      {true, true, false, {true}},
  };
  for (const Case& c : cases) {
    // Gives the row number of the table: true and true make 1 * 2 + 1 = 3.
    SCOPED_TRACE(c.canBypass * 2 + c.bypass);
    // Must be set before the instance is made, which picks the capability up into
    // parameters->canBypass.
    adapterTestSetup().config.canBypass = c.canBypass;
    InProcessInstance instance;
    VOV2UVO_Parameters* parameters = instance.parameters();
    EXPECT_EQ(parameters->canBypass, c.canBypass);
    EXPECT_FALSE(parameters->receivesEvents);
    instance.host->setParameter("", c.bypass ? 1.0 : 0.0);
    // A true answer means the input has to be passed through on the effect's behalf. With
    // canBypass the effect is told instead and the answer stays false, so it keeps processing.
    EXPECT_EQ(parameters->updateMasterBypass(), c.passThrough);
    // Asking again sends nothing new.
    EXPECT_EQ(parameters->updateMasterBypass(), c.passThrough);
    EXPECT_EQ(instance.probe()->bypassCalls, c.effectTold);
  }
}

TEST_F(AdapterParametersTest, DisplayShowsTheEffectsCurrentValueWhateverIsAsked) {
  InProcessInstance instance;
  AaxProbeEffect* probe = instance.probe();
  ASSERT_NE(probe, nullptr);
  probe->setParameter(4, 0.5f);
  VOV2UVO_DisplayDelegate delegate(instance.parameters()->effect, 4);
  std::unique_ptr<AAX_IDisplayDelegate<float>> clone(delegate.Clone());
  // None of the asked values is 0.5, so the text "0.500" can only come from the effect's current
  // value.
  for (float asked : {0.f, 0.25f, 1.f}) {
    AAX_CString text, limited, cloned;
    EXPECT_TRUE(delegate.ValueToString(asked, &text));
    // The limit of 2 characters is not applied; the full five-character text comes back, as from
    // the other overload.
    EXPECT_TRUE(delegate.ValueToString(asked, 2, &limited));
    EXPECT_TRUE(clone->ValueToString(asked, &cloned));
    EXPECT_STREQ(text.Get(), "0.500");
    EXPECT_STREQ(limited.Get(), "0.500");
    EXPECT_STREQ(cloned.Get(), "0.500");
  }
  float value = 0;
  // Conversion goes one way only: text is refused as input.
  EXPECT_FALSE(delegate.StringToValue(AAX_CString("0.5"), &value));
}

TEST_F(AdapterParametersTest, InstanceWithoutEffectAnswersWithErrorsAndTouchesNothing) {
  // Has to precede createEffectParameters(), which still returns an object, only with a null
  // effect inside.
  adapterTestSetup().createEffects = false;
  std::unique_ptr<AAX_IEffectParameters> made(createEffectParameters());
  ASSERT_NE(made, nullptr);
  VOV2UVO_Parameters* parameters = static_cast<VOV2UVO_Parameters*>(made.get());
  EXPECT_EQ(parameters->effect, nullptr);
  AaxHostInstance host(nullptr, nullptr);
  EXPECT_EQ(made->Initialize(&host), AAX_ERROR_NULL_OBJECT);
  // Starts at -1 so that the 0 below proves the call wrote an answer.
  int32_t count = -1;
  made->GetNumberOfParameters(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(made->UpdateParameterNormalizedValue("ctl0", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
  // The failed Initialize() must not have reported a latency to the host.
  EXPECT_EQ(host.latencyReports(), 0);
  EXPECT_FALSE(parameters->updateMasterBypass());
  uint32_t size = 0;
  EXPECT_EQ(made->GetChunkSize(0, &size), AAX_ERROR_INVALID_CHUNK_ID);
  int32_t chunks = 0;
  made->GetNumberOfChunks(&chunks);
  // The chunk is still counted although asking for its size fails, so a caller has to check the
  // result of GetChunkSize().
  EXPECT_EQ(chunks, 1);
}

}  // namespace
