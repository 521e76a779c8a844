// The frame marks the second press of a double click with kDoubleClick.
#include <gtest/gtest.h>

#include <vector>

#include "KitTestSupport.h"
#include "SystemClock.h"

namespace {

// Covers the frame and keeps the button bits of each press as they arrive, including any
// double-click bit the frame added.
struct PressRecorder : CView {
  explicit PressRecorder(const CRect& r) : CView(r) {}
  std::vector<long> presses;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override {
    presses.push_back(buttons);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override { return kMouseEventHandled; }
};

struct Press {
  unsigned time;
  CCoord x, y;
  long buttons;
  // What the frame is expected to report, not part of the simulated input.
  bool doubleClick;
};

class DoubleClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CFrame(CRect(0, 0, 200, 100), nullptr, nullptr);
    recorder = new PressRecorder(CRect(0, 0, 200, 100));
    frame->addView(recorder);
    mouse.frame = frame;
  }
  // The recorder goes with the frame. The clock must return to the system's, or later tests would
  // run with the last tick count set here.
  void TearDown() override {
    delete frame;
    SystemClock::useSystemTickCount();
  }
  void run(const std::vector<Press>& presses) {
    for (const Press& p : presses) {
      SystemClock::setTickCount(p.time);
      mouse.down(p.x, p.y, p.buttons);
      mouse.up(p.x, p.y);
    }
    // Stops before the loop if a press was lost or doubled, since the two lists are compared index
    // by index.
    ASSERT_EQ(recorder->presses.size(), presses.size());
    for (size_t i = 0; i < presses.size(); ++i)
      EXPECT_EQ((recorder->presses[i] & kDoubleClick) != 0, presses[i].doubleClick) << "press " << i;
  }
  CFrame* frame = nullptr;
  PressRecorder* recorder = nullptr;
  Mouse mouse{nullptr};
};

TEST_F(DoubleClickTest, SecondQuickNearbyPressOfTheSameButtonIsADoubleClick) {
  // One tick past the limit, so slow - 1 in the cases is exactly the longest gap that still
  // counts. For distance, 4 px each way is accepted and 5 px is not. In the wrapping case unsigned
  // subtraction gives 20 - 0xFFFFFFF0 = 36 ticks.
  const unsigned slow = SystemClock::getDoubleClickTime() + 1;
  struct Case {
    const char* what;
    std::vector<Press> presses;
  } cases[] = {
      {"quick", {{1000, 50, 50, kLButton, false}, {1100, 52, 49, kLButton, true}}},
      {"at the limit", {{1000, 50, 50, kLButton, false}, {1000 + slow - 1, 54, 46, kLButton, true}}},
      {"slow", {{1000, 50, 50, kLButton, false}, {1000 + slow, 50, 50, kLButton, false}}},
      {"far", {{1000, 50, 50, kLButton, false}, {1100, 55, 50, kLButton, false}}},
      {"other button", {{1000, 50, 50, kLButton, false}, {1100, 50, 50, kRButton, false}}},
      {"modifiers kept", {{1000, 50, 50, kLButton | kShift, false}, {1100, 50, 50, kLButton | kShift, true}}},
      {"third press starts over",
       {{1000, 50, 50, kLButton, false}, {1100, 50, 50, kLButton, true}, {1200, 50, 50, kLButton, false},
        {1300, 50, 50, kLButton, true}}},
      {"clock wraps", {{0xFFFFFFF0u, 50, 50, kLButton, false}, {20, 50, 50, kLButton, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new frame per case, so no earlier press can pair with the first one. The fixture's own
    // TearDown then matches the last SetUp.
    TearDown();
    SetUp();
    run(c.presses);
  }
}

// The third press comes only 50 ticks after the marked one, yet stays single: the marked press has
// used up the pair.
TEST_F(DoubleClickTest, BitFromTheWindowSystemIsKeptAndEndsThePair) {
  run({{1000, 50, 50, kLButton, false},
       {1100, 50, 50, kLButton | kDoubleClick, true},
       {1150, 50, 50, kLButton, false}});
}

}  // namespace
