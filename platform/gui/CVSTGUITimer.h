// A periodic timer that sends kMsgTimer to its target. The kit keeps its own
// clock: a headless host (through its editor window record) and tests move it
// on with advanceTime, and an open native editor window moves it on with the
// system's tick count. A timer fires only on the thread that created it.
#pragma once

#include <thread>

#include "CBaseObject.h"

class CVSTGUITimer : public CBaseObject {
 public:
  static const char* const kMsgTimer;  // "timer fired"

  CVSTGUITimer(CBaseObject* timerObject, int fireTime = 100);
  ~CVSTGUITimer() override;

  bool start();
  bool stop();
  bool isRunning() const { return running; }
  // A new period takes effect from now.
  bool setFireTime(int newFireTime);
  int getFireTime() const { return fireTime; }
  // Releasing a timer stops it first, so a freed target is never notified.
  void forget() override;

  // Moves the kit's clock on by milliseconds and fires, in time order, every
  // started timer of the calling thread that falls due on the way (one
  // notification per period elapsed).
  static void advanceTime(unsigned long milliseconds);
  static unsigned long long currentTime();

 private:
  CBaseObject* timerObject;
  int fireTime;
  bool running = false;
  unsigned long long nextFire = 0;
  std::thread::id owner;
};
