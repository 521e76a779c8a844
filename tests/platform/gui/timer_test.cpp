// The kit's timer on its own clock: fires once per period elapsed while
// started, never while stopped, only on the thread that made it.
#include <gtest/gtest.h>

#include <thread>

#include "CVSTGUITimer.h"

namespace {

// Moves the kit's timer clock by hand and checks how many notifications arrive, so no test has to
// wait in real time. Targets receive the timer's message through notify, and this one can also
// stop a timer from inside that call. The clock is advanced through a static function rather than
// per timer, so each test releases its timers before it ends, while their targets still exist.
struct CountingTarget : CBaseObject {
  int fired = 0;
  int otherMessages = 0;
  CVSTGUITimer* stopAfterFirst = nullptr;
  CMessageResult notify(CBaseObject* sender, const char* message) override {
    // This compares addresses, not characters, so the sender has to pass kMsgTimer itself to be
    // counted as a firing.
    if (message != CVSTGUITimer::kMsgTimer) {
      ++otherMessages;
      return kMessageUnknown;
    }
    ++fired;
    if (stopAfterFirst) stopAfterFirst->stop();
    return kMessageNotified;
  }
};

TEST(KitTimer, FiresOncePerPeriodOnlyWhileStarted) {
  CountingTarget target;
  CVSTGUITimer* timer = new CVSTGUITimer(&target, 75);
  EXPECT_STREQ(CVSTGUITimer::kMsgTimer, "timer fired");
  // The totals run on from step to step. Stopping discards the 74 ms already elapsed, so after the
  // restart another 74 ms fire nothing and 1 ms more does. The final 750 ms hold ten periods,
  // taking 4 to 14.
  struct Step {
    enum { kAdvance, kStart, kStop } action;
    unsigned long ms;
    int firedSoFar;
  } steps[] = {
      {Step::kAdvance, 500, 0},  // never started
      {Step::kStart, 0, 0},     {Step::kAdvance, 74, 0}, {Step::kAdvance, 1, 1},
      {Step::kAdvance, 150, 3}, {Step::kAdvance, 74, 3}, {Step::kStop, 0, 3},
      {Step::kAdvance, 1000, 3}, {Step::kStart, 0, 3},   // a new start counts from now
      {Step::kAdvance, 74, 3},  {Step::kAdvance, 1, 4},  {Step::kAdvance, 750, 14},
  };
  for (const Step& s : steps) {
    if (s.action == Step::kStart) {
      EXPECT_TRUE(timer->start());
    }
    if (s.action == Step::kStop) {
      EXPECT_TRUE(timer->stop());
    }
    if (s.action == Step::kAdvance) CVSTGUITimer::advanceTime(s.ms);
    EXPECT_EQ(target.fired, s.firedSoFar);
  }
  EXPECT_EQ(target.otherMessages, 0);
  timer->forget();
}

TEST(KitTimer, ReleasingStopsAndATimerStoppedInItsOwnNotificationFiresNoMore) {
  CountingTarget target;
  CVSTGUITimer* timer = new CVSTGUITimer(&target, 10);
  target.stopAfterFirst = timer;
  timer->start();
  // 100 ms hold ten periods, so a stop during the first notification has to cancel the remaining
  // nine within the same advance.
  CVSTGUITimer::advanceTime(100);
  EXPECT_EQ(target.fired, 1);

  CountingTarget second;
  CVSTGUITimer* released = new CVSTGUITimer(&second, 10);
  released->start();
  released->remember();  // someone else still holds it
  released->forget();    // ...but a release stops it
  CVSTGUITimer::advanceTime(100);
  EXPECT_EQ(second.fired, 0);
  EXPECT_FALSE(released->isRunning());
  released->forget();
  timer->forget();
}

TEST(KitTimer, NewPeriodCountsFromNowAndTimersFireInTimeOrder) {
  struct OrderTarget : CBaseObject {
    std::vector<int>* log;
    int id;
    CMessageResult notify(CBaseObject*, const char*) override {
      log->push_back(id);
      return kMessageNotified;
    }
  };
  std::vector<int> log;
  OrderTarget a, b;
  a.log = b.log = &log;
  a.id = 1;
  b.id = 2;
  CVSTGUITimer* ta = new CVSTGUITimer(&a, 30);
  CVSTGUITimer* tb = new CVSTGUITimer(&b, 20);
  ta->start();
  tb->start();
  CVSTGUITimer::advanceTime(60);  // b at 20, a at 30, b at 40, a at 60 and b at 60
  // At 60 both timers are due, and a is logged before b.
  EXPECT_EQ(log, (std::vector<int>{2, 1, 2, 1, 2}));
  log.clear();
  EXPECT_TRUE(ta->setFireTime(5));
  EXPECT_FALSE(ta->setFireTime(0));
  // The period of 5 starts at 60, so a fires at 65 and 70, while b is not due again until 80. The
  // refused 0 leaves the period of 5 in force.
  CVSTGUITimer::advanceTime(10);
  EXPECT_EQ(log, (std::vector<int>{1, 1}));
  ta->forget();
  tb->forget();
}

TEST(KitTimer, FiresOnlyOnTheThreadThatMadeIt) {
  CountingTarget target;
  CVSTGUITimer* timer = new CVSTGUITimer(&target, 10);
  timer->start();
  std::thread other([] { CVSTGUITimer::advanceTime(100); });
  // Joining first means the other thread is finished before the count is read.
  other.join();
  EXPECT_EQ(target.fired, 0);
  CVSTGUITimer::advanceTime(10);  // the clock moved on; due periods fire here
  // Only a minimum is checked, which leaves open how many of the periods that passed on the other
  // thread are made up here.
  EXPECT_GE(target.fired, 1);
  timer->forget();
}

}  // namespace
