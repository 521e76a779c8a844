// The output ceiling: per channel out = (a / (1e-4 a^2 + 1))^r * r * sign(x)
// with a = |x|^(1/r) and r the ceiling as a linear factor. For signals up to
// far above full scale this is the input times r, so the ceiling sets the
// output level; the curve bends only far beyond full scale.
#pragma once

class CClipper {
 public:
  explicit CClipper(float sampleRate = 44100.f) {}
  virtual ~CClipper() = default;

  // r = e^(dB ln 10 / 20); a ceiling that gives no positive finite factor
  // changes nothing.
  void setCeiling(float dB);
  void process(float left, float right, float& outLeft, float& outRight) const;

  float getCeiling() const { return ceiling; }

 private:
  float shape(float x) const;

  float ceiling = 1.f;
};
