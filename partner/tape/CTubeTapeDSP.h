// One channel of tube or tape saturation: an asymmetric square-root shaper
// (steeper for negative samples) whose scale wobbles slowly with a sine of
// 0.01 radians per sample, followed by a DC blocker. Drive and bias set the
// shaper's curve.
#pragma once

class CTubeTapeDSP {
 public:
  explicit CTubeTapeDSP(double sampleRate);
  virtual ~CTubeTapeDSP() = default;

  // type 0: drive D = 9.9x + 0.1; type 1: bias B = 20x - 10; then the
  // coefficients follow. Other types, and a NaN, change nothing.
  void setParam(int type, float x);
  // At least 44100 Hz; restarts the oscillator and the blocker.
  void setSampleRate(double rate);
  void reset();
  void process(float x, float& out);

  double getSampleRate() const { return sampleRate; }
  float getDrive() const { return drive; }
  float getBias() const { return bias; }
  float getScale() const { return scale; }

 private:
  void restart();
  void recompute();

  double sampleRate;
  int newer = 0;
  double wave[2] = {0.0, 0.0};
  double twoCos = 0.0;
  float fPrev = 0.f;
  float yPrev = 0.f;
  float k = 0.f, G = 0.f, g = 0.f, h2 = 0.f, v = 0.f, u = 0.f, h3 = 0.f, c84 = 0.f, m1 = 0.f, m = 0.f;
  float hp = 0.f;
  float scale = 0.f;
  float bias = 0.f;
  float drive = 0.f;
};
