// What the FERRIN II tests share: the effect without its editor on the fake
// host, stereo signals, block runs and the parameter values that set each
// stage on or off.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <vector>

#include "CBrelk_Ferrin2_Effect.h"
#include "FakeHost.h"
#include "Ferrin2Tables.h"

namespace ferrin2test {

using namespace ferrin2;
constexpr double kPi = 3.141592653589793;

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(size_t n = 0, float v = 0.f) : left(n, v), right(n, v) {}
  size_t size() const { return left.size(); }
};

// The normalised value of an integer parameter's step (lo .. hi).
inline float step(int value, int lo, int hi) { return float(value - lo) / float(hi - lo); }
inline float reelSpeed(int speed) { return step(speed, 1, 6); }
inline float model(int number) { return step(number, 1, 10); }
// Ceiling in dB, -32 .. 0.
inline float ceiling(double dB) { return float((dB + 32.0) / 32.0); }

struct Effect {
  explicit Effect(float rate = 44100.f) {
    fakehost::reset();
    const CBrelk_Ferrin2_Effect::EditorFactory editor = CBrelk_Ferrin2_Effect::editorFactory;
    CBrelk_Ferrin2_Effect::editorFactory = nullptr;
    effect.reset(new CBrelk_Ferrin2_Effect(fakehost::callback));
    CBrelk_Ferrin2_Effect::editorFactory = editor;
    effect->setSampleRate(rate);
    effect->resume();
  }
  CBrelk_Ferrin2_Effect* operator->() { return effect.get(); }
  void set(VstInt32 index, float value) { effect->setParameter(index, value); }

  // Everything before the model off or flat: no equalisers, saturation or
  // colour, Boost off, 0 dB ceiling, wow and flutter at a steady 4 samples.
  void plain() {
    set(kLowsOn, 0.f);
    set(kHighsOn, 0.f);
    set(kSaturation, 0.f);
    set(kTapeColor, 0.f);
    set(kBoost, 0.f);
    set(kCeiling, 1.f);
    set(kWowFlutter, 0.f);
  }

  Stereo run(const Stereo& in, size_t block = 512) {
    Stereo out(in.size());
    Stereo copy = in;
    for (size_t at = 0; at < in.size(); at += block) {
      const VstInt32 n = VstInt32(std::min(block, in.size() - at));
      float* i[2] = {&copy.left[at], &copy.right[at]};
      float* o[2] = {&out.left[at], &out.right[at]};
      effect->processReplacing(i, o, n);
    }
    return out;
  }

  std::unique_ptr<CBrelk_Ferrin2_Effect> effect;
};

inline Stereo sine(size_t n, double hz, double amplitude, double rate = 44100.0) {
  Stereo s(n);
  for (size_t i = 0; i < n; ++i) s.left[i] = s.right[i] = float(amplitude * std::sin(2 * kPi * hz * double(i) / rate));
  return s;
}

// The amplitude of a tone at hz over [from, to), by its DFT.
inline double amplitudeAt(const std::vector<float>& x, double hz, size_t from, size_t to, double rate = 44100.0) {
  std::complex<double> sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += double(x[i]) * std::polar(1.0, -2 * kPi * hz * double(i) / rate);
  return 2.0 * std::abs(sum) / double(to - from);
}

inline bool finiteAndNormal(const Stereo& s, size_t from = 0) {
  for (const auto* c : {&s.left, &s.right})
    for (size_t i = from; i < c->size(); ++i) {
      const float v = (*c)[i];
      if (!std::isfinite(v) || (v != 0.f && std::fabs(v) < std::numeric_limits<float>::min())) return false;
    }
  return true;
}

// The soft clip's smoothing taps and its cubic, written out from its law.
constexpr double kOuterTap = 0.0208577, kCentreTap = 1.0232077;
inline double cubic(double y) { return 1.5 * y - 0.5 * y * y * y; }
inline std::vector<double> softClip(const std::vector<double>& x) {
  std::vector<double> out(x.size());
  for (size_t n = 0; n < x.size(); ++n) {
    const double x1 = n >= 1 ? x[n - 1] : 0.0, x2 = n >= 2 ? x[n - 2] : 0.0;
    out[n] = cubic(0.75 * ((x[n] + x2) * kOuterTap + x1 * kCentreTap));
  }
  return out;
}
// Its small-signal gain at hz.
inline double softClipGain(double hz, double rate = 44100.0) {
  const double w = 2 * kPi * hz / rate;
  return 1.125 * std::fabs(kCentreTap + 2.0 * kOuterTap * std::cos(w));
}

inline double dB(double ratio) { return 20.0 * std::log10(ratio); }

}  // namespace ferrin2test
