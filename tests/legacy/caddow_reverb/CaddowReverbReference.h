// Caddow Reverb's network written out from its laws, in double precision,
// over whole signals: each stage keeps the full history of what it stored,
// indexed by time, instead of a ring. The tests hold the plug-in's DSP to
// these responses.
#pragma once

#include <cmath>
#include <vector>

#include "FilterResponse.h"

namespace caddow_ref {

using Signal = std::vector<double>;

// Comb lengths of the tail in samples: trunc(rate x seconds), with the
// seconds of the table given in units of 0.1 ms so the product is exact.
inline std::vector<int> combLengths(int count, int rate) {
  static const std::vector<int> tables[] = {
      {338, 367, 343, 372},
      {253, 276, 338, 258, 295, 343},
      {253, 290, 322, 368, 259, 295, 328, 359},
      {172, 215, 253, 290, 338, 368, 178, 221, 259, 295, 328, 359},
      {253, 269, 290, 307, 322, 338, 353, 368, 259, 275, 295, 313, 328, 344, 359, 372},
      {172, 215, 253, 269, 290, 307, 322, 338, 353, 368, 383, 398,
       178, 221, 259, 275, 295, 313, 328, 344, 359, 372, 386, 401},
  };
  const int counts[] = {4, 6, 8, 12, 16, 24};
  std::vector<int> out;
  for (int t = 0; t < 6; ++t)
    if (counts[t] == count)
      for (int tenths : tables[t]) out.push_back((int)((long long)rate * tenths / 10000));
  return out;
}

// Schroeder all-pass of length L and gain g: v[n] = x[n] - g v[n-L],
// y[n] = g v[n] + v[n-L].
inline Signal allPass(const Signal& x, int length, double g) {
  Signal v(x.size(), 0.0), y(x.size(), 0.0);
  for (size_t n = 0; n < x.size(); ++n) {
    const double old = n >= (size_t)length ? v[n - length] : 0.0;
    v[n] = x[n] - g * old;
    y[n] = g * v[n] + old;
  }
  return y;
}

// Where one channel of the ambience network reads and delays.
struct AmbienceChannel {
  int inputLength;
  int taps[4];
  int outputs[3];
};

// One channel of the ambience network: the input all-pass, the damped
// line (w[n] = w[n-1] + c (x[n] - w[n-1])) read at four taps with signs
// + - + -, the tap level, three all-passes in series; every all-pass with
// the gain g.
inline Signal ambience(const Signal& x, const AmbienceChannel& geometry, double g, double damping, double tapLevel) {
  const Signal a = allPass(x, geometry.inputLength, g);
  Signal w(x.size(), 0.0), s(x.size(), 0.0);
  double state = 0.0;
  for (size_t n = 0; n < x.size(); ++n) {
    state += damping * (a[n] - state);
    w[n] = state;
  }
  for (size_t n = 0; n < x.size(); ++n) {
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) {
      const double v = n >= (size_t)geometry.taps[k] ? w[n - geometry.taps[k]] : 0.0;
      sum += (k % 2 == 0 ? v : -v);
    }
    s[n] = sum * tapLevel;
  }
  Signal y = s;
  for (int length : geometry.outputs) y = allPass(y, length, g);
  return y;
}

// A damped feedback comb: out[n] = m[n-L], state[n] = (1 - d) out[n] +
// d state[n-1], m[n] = feedback state[n] + x[n] / 4.
inline Signal comb(const Signal& x, int length, double feedback, double d) {
  Signal m(x.size(), 0.0), out(x.size(), 0.0);
  double state = 0.0;
  for (size_t n = 0; n < x.size(); ++n) {
    out[n] = n >= (size_t)length ? m[n - length] : 0.0;
    state = (1.0 - d) * out[n] + d * state;
    m[n] = feedback * state + 0.25 * x[n];
  }
  return out;
}

// The sum of the combs first .. last - 1 of a count.
inline Signal combBank(const Signal& x, const std::vector<int>& lengths, int first, int last, double feedback,
                       double d) {
  Signal sum(x.size(), 0.0);
  for (int i = first; i < last; ++i) {
    const Signal y = comb(x, lengths[i], feedback, d);
    for (size_t n = 0; n < x.size(); ++n) sum[n] += y[n];
  }
  return sum;
}

// A biquad in direct form I from raw coefficients.
inline Signal biquad(const Signal& x, const filter_response::Cookbook& c) {
  Signal y(x.size(), 0.0);
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t n = 0; n < x.size(); ++n) {
    const double v = (c.b0 * x[n] + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2) / c.a0;
    x2 = x1;
    x1 = x[n];
    y2 = y1;
    y1 = v;
    y[n] = v;
  }
  return y;
}

// The level laws of "Input Level" and "Output Level".
inline double levelGain(double x) {
  const double db = std::pow(x, 0.26262626) * 144.0 - 120.0;
  return db > -90.0 ? std::pow(10.0, db / 20.0) : 0.0;
}

inline Signal delayed(const Signal& x, int samples) {
  Signal y(x.size(), 0.0);
  for (size_t n = (size_t)samples; n < x.size(); ++n) y[n] = x[n - samples];
  return y;
}

}  // namespace caddow_ref
