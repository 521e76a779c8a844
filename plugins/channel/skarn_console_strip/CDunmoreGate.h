// Linked noise gate: a peak follower drives a closed / attack / hold /
// release machine whose gain ramps linearly between 0 and 1.
#pragma once

class CDunmoreGate {
 public:
  enum State { kClosed = 1, kAttack, kHold, kRelease };

  explicit CDunmoreGate(double sampleRate);
  virtual ~CDunmoreGate() = default;

  // Closes the machine and clears the follower; the gain stays.
  virtual void reset();
  // The steps follow at the next setParam; the hold length keeps the
  // constructor's rate.
  virtual void setSampleRate(double rate);
  // type 0 attack 0.2*2000^x ms, 1 release 50*40^x ms, 2 threshold
  // 10^(-3(1-x)).
  virtual void setParam(int type, double x);
  virtual double process(float x, float* out);
  // Detects the larger signed sample of the pair.
  virtual double processStereo(float left, float right, float* outLeft, float* outRight);
  // processStereo over n samples in place, with the same bits; returns the
  // last sample's gain (n > 0).
  double processBlockStereo(float* left, float* right, int n);

  double gain() const { return g; }
  double envelope() const { return e; }
  double thresholdLevel() const { return threshold; }
  double attackStep() const { return attack; }
  double releaseStep() const { return release; }
  double holdLength() const { return hold; }
  int state() const { return machine; }

 private:
  double step(double v);

  double rate;
  double e = 0.0;
  double threshold = 0.0;
  double g = 0.0;
  double release = 0.0;
  double attack = 0.0;
  double hold;
  int machine = kClosed;
  int holdCounter = 0;
};
