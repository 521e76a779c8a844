// One cookbook high-pass or low-pass section of the valve drive, in double,
// direct form I.
#pragma once

struct DriverSection {
  double w, sinW, cosW, alpha;
  double a0, a1, a2, b0, b1, b2;
  double nb0, nb1, nb2, na1, na2;  // divided by a0
  double lastInput, x1, x2, lastOutput, y1, y2;

  void designHighPass(double frequency, double sampleRate, double q);
  void designLowPass(double frequency, double sampleRate, double q);
  double tick(double v);

 private:
  void prepare(double frequency, double sampleRate, double q);
  void normalise();
};
