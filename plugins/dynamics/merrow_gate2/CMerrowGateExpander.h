// Four-state gate (closed, opening, holding, closing) on an RMS or peak
// envelope of the louder sidechain sample. Returns its opening, which ramps
// linearly from 0 to 1 over the attack time and back over the release time.
#pragma once

class CMerrowGateExpander {
 public:
  enum Param { kMode = 0, kAttack = 1, kRelease = 2, kThreshold = 3, kHold = 5 };
  enum State { kClosed = 1, kOpening = 2, kHolding = 3, kClosing = 4 };

  explicit CMerrowGateExpander(double sampleRate);
  virtual ~CMerrowGateExpander() = default;

  // Closed, hold counter and envelope 0; the opening keeps its value.
  virtual void reset();
  // Stores the rate only; the owner sends attack, release and hold again.
  virtual void setSampleRate(double rate);
  // x is normalised; types other than those of Param do nothing.
  virtual void setParam(int type, double x);
  // One frame of the two sidechain samples; the opening 0..1.
  virtual double process(float a, float b);

  // Read access for tests.
  double sampleRate() const { return sampleRate_; }
  float envelope() const { return envelope_; }
  float threshold() const { return threshold_; }
  float opening() const { return opening_; }
  float attackStep() const { return attackStep_; }
  float releaseStep() const { return releaseStep_; }
  float holdLength() const { return holdLength_; }
  int state() const { return state_; }
  int holdCounter() const { return holdCounter_; }

 private:
  double sampleRate_;
  double mode_ = 0.0;
  float envelope_ = 0.f;
  float threshold_ = 0.f;
  float opening_ = 0.f;
  float releaseStep_ = 0.f;
  float attackStep_ = 0.f;
  float holdLength_ = 0.f;
  int state_ = kClosed;
  int holdCounter_ = 0;
};
