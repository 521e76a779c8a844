// Every deliverable processing on an audio thread while the host's thread
// sets parameters, restores chunks, changes the program, turns plain-value
// mode on and off, suspends and resumes, and opens, idles and closes the editor on a headless window, as a
// host may. Built with TARNWELL_TSAN, ThreadSanitizer reports any access the
// two threads share without handing it over, and the test fails with it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "BundleDrive.h"
#include "Dialogs.h"
#include "EditorWindow.h"
#include "SystemClock.h"
#include "TarnwellVendorCodes.h"

using namespace bundledrive;

namespace {

#if defined(TARNWELL_TSAN_BUILD)
const int kHostRounds = 300;
#else
const int kHostRounds = 120;
#endif

class QuietUser : public OsResponder {
 public:
  DialogAnswer messageBox(const char*, const char*, MessageBoxButtons buttons, MessageBoxIcon) override {
    return buttons == kButtonsYesNo ? kAnswerNo : kAnswerOk;
  }
  bool askText(const char*, const char*, char*, size_t) override { return false; }
};

// The editor on a headless window the host declares, with its timers run
// by hand.
class HeadlessEditor {
 public:
  explicit HeadlessEditor(VstHost& vst) : vst(vst) {
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  ~HeadlessEditor() {
    close();
    retractEditorWindow(window);
  }
  void open() {
    if (opened || !(vst.getEffect()->flags & effFlagsHasEditor)) return;
    ERect* rect = nullptr;
    vst.dispatch(effEditGetRect, 0, 0, &rect);
    vst.dispatch(effEditOpen, 0, 0, &window);
    opened = true;
  }
  void idle() {
    if (!opened) return;
    clock += 25;
    SystemClock::setTickCount(clock);
    if (window.advanceTime && window.frame) window.advanceTime(window.frame, 25);
    vst.dispatch(effEditIdle);
  }
  void close() {
    if (opened) vst.dispatch(effEditClose);
    opened = false;
  }

 private:
  VstHost& vst;
  EditorWindow window;
  bool opened = false;
  uint32_t clock = 1000;
};

class BundleThreads : public ::testing::TestWithParam<Deliverable> {
 protected:
  void SetUp() override { Dialogs::setResponder(&user); }
  void TearDown() override { Dialogs::setResponder(nullptr); }
  QuietUser user;
};

TEST_P(BundleThreads, HostCallsWhileTheAudioThreadProcesses) {
  Rig rig(GetParam().path);
  ASSERT_TRUE(rig.ok()) << rig.error();
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < Rig::kMaxBlock; ++i) rig.in(c)[i] = signal(i, c);
  const std::vector<uint8_t> chunk = rig.vst().getChunk();
  HeadlessEditor editor(rig.vst());
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::atomic<bool> finite{true};
  std::thread audio([&] {
    while (!stop.load(std::memory_order_acquire)) {
      rig.process(256);
      if (!rig.finite(256)) finite.store(false);
      blocks.fetch_add(1, std::memory_order_relaxed);
    }
  });

  std::mt19937 random(seedFor(GetParam().product, 3));
  const VstInt32 n = rig.numParams();
  editor.open();
  for (int round = 0; round < kHostRounds; ++round) {
    if (n > 0) {
      const VstInt32 index = (VstInt32)(random() % (uint32_t)n);
      rig.vst().setParameter(index, (float)(random() % 1001) / 1000.f);
      rig.vst().getParameter(index);
      rig.vst().getParameterDisplay(index);
    }
    switch (round % 16) {
      case 3: rig.vst().setChunk(chunk); break;
      case 5: rig.vst().dispatch(effVendorSpecific, kTarnwellPlainValueOn); break;
      case 7: rig.vst().dispatch(effSetProgram, 0, 0); break;
      case 9: rig.vst().dispatch(effVendorSpecific, kTarnwellPlainValueOff); break;
      case 11:
        rig.vst().suspend();
        rig.vst().resume();
        break;
      case 13:
        if (round % 64 == 13) {
          editor.close();
          editor.open();
        }
        break;
      default: break;
    }
    editor.idle();
    // Let the audio thread run between the host's calls, as it would.
    if (round % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  editor.close();
  stop.store(true, std::memory_order_release);
  audio.join();
  EXPECT_GT(blocks.load(), 0);
  EXPECT_TRUE(finite.load());
}

INSTANTIATE_TEST_SUITE_P(Bundle, BundleThreads, ::testing::ValuesIn(deliverables()),
                         [](const ::testing::TestParamInfo<Deliverable>& info) { return testName(info.param); });

}  // namespace
