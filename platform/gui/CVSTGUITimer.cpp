/*
 * Keeps a process-wide list of timers and a clock that moves only through advanceTime. Timers add
 * themselves on construction and leave on destruction; start sets the next due time from the
 * shared clock. advanceTime then steps from one due time to the next, notifying targets on the
 * calling thread. A mutex guards the list and the clock.
 */
#include "CVSTGUITimer.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct TimerRegistry {
  std::mutex lock;
  std::vector<CVSTGUITimer*> timers;
  unsigned long long now = 0;
};

TimerRegistry& registry() {
  static TimerRegistry r;
  return r;
}

}  // namespace

const char* const CVSTGUITimer::kMsgTimer = "timer fired";

// A period of at least 1 makes nextFire grow with each firing, without which advanceTime could
// loop forever.
CVSTGUITimer::CVSTGUITimer(CBaseObject* timerObject, int fireTime)
    : timerObject(timerObject), fireTime(fireTime > 0 ? fireTime : 1), owner(std::this_thread::get_id()) {
  TimerRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.timers.push_back(this);
}

CVSTGUITimer::~CVSTGUITimer() {
  TimerRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.timers.erase(std::remove(r.timers.begin(), r.timers.end(), this), r.timers.end());
}

bool CVSTGUITimer::start() {
  if (running) return true;
  TimerRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  nextFire = r.now + static_cast<unsigned long long>(fireTime);
  running = true;
  return true;
}

bool CVSTGUITimer::stop() {
  running = false;
  return true;
}

bool CVSTGUITimer::setFireTime(int newFireTime) {
  if (newFireTime <= 0) return false;
  TimerRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  fireTime = newFireTime;
  nextFire = r.now + static_cast<unsigned long long>(fireTime);
  return true;
}

void CVSTGUITimer::forget() {
  stop();
  CBaseObject::forget();
}

unsigned long long CVSTGUITimer::currentTime() {
  TimerRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.now;
}

void CVSTGUITimer::advanceTime(unsigned long milliseconds) {
  TimerRegistry& r = registry();
  const std::thread::id self = std::this_thread::get_id();
  unsigned long long target;
  {
    std::lock_guard<std::mutex> guard(r.lock);
    target = r.now + milliseconds;
  }
  for (;;) {
    // The earliest due timer of this thread; its notification may start,
    // stop or free timers, so look again after each one.
    CVSTGUITimer* due = nullptr;
    {
      std::lock_guard<std::mutex> guard(r.lock);
      // On equal due times the strict comparison favours the timer registered first.
      for (CVSTGUITimer* t : r.timers)
        if (t->running && t->owner == self && t->nextFire <= target && (!due || t->nextFire < due->nextFire))
          due = t;
      if (!due) {
        r.now = std::max(r.now, target);
        return;
      }
      // The clock shows the due time during the notification. A 100 ms timer started at 0 and
      // advanced by 250 fires at 100 and 200; the clock ends at 250. max keeps it from running
      // backwards after a nested call.
      r.now = std::max(r.now, due->nextFire);
      due->nextFire += static_cast<unsigned long long>(due->fireTime);
      due->remember();
    }
    // Called without the lock, because the target may start or free timers, which takes the same
    // mutex.
    if (due->running && due->timerObject) due->timerObject->notify(due, kMsgTimer);
    // The base version only gives back the reference taken above; the override would also stop the
    // timer.
    due->CBaseObject::forget();
  }
}
