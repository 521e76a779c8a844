/*
 * Limits a stereo block by dividing a delayed copy of the driven signal by a smoothed reduction.
 * prepareBlock turns settings and rate into terms for the block; the sample loop then goes from
 * the louder channel's level through two release stages to a need, its maximum over the window, a
 * bell-weighted sliding average and the divisor. The envelope feeds back: what one sample settles
 * on is what the next releases from. The histories share one write position, and a changed
 * look-ahead makes the first sample rebuild the sliding sums from them. delayOnly shares the delay
 * length but keeps its own rings.
 */
#include "CTapeCompressor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaults[CTapeCompressor::kNumParams] = {0.5, 0.02, 0.509, 0.0, 0.25,
                                                          0.022, 0.022, 0.123, 0.15, 0.2};
// The rate over 44100 Hz, as the stage scales its sample counts.
constexpr double kPerRate = 2.2675737e-5;
constexpr double kShapeExponent = 1.53;
constexpr double kUnshapeExponent = 0.6535947712418301;
constexpr double kStage1Speed = 0.9988454217380303;  // 2^-0.0016666666666664831
constexpr double kWindowPole = 0.998550135;
constexpr double kReleasePole = 0.998;
constexpr double kFloor = 0.0009765625;  // 2^-10
constexpr float kRingBias = 1e-30f;
// The five-point difference that turns five exponential paths into a bell.
constexpr double kBell[5] = {1.0, -4.0, 6.0, -4.0, 1.0};

// pow, skipping the call where the base is 1 (the result is then 1 for any
// exponent): most samples below full scale have a need of exactly 1.
double powerOf(RememberedPow& pow, double x, double y) { return x == 1.0 ? 1.0 : pow(x, y); }

// Exponential setting: 0.5 gives 1 and every 0.06 more doubles it, so 0.56 gives 2 and 0.44 gives
// 0.5.
double curve(double setting) { return std::pow(2.0, (setting - 0.5) * 100.0 / 6.0); }

float usableRate(float rate) {
  if (!(rate >= 44100.f)) return 44100.f;
  return rate > CTapeCompressor::kHighestRate ? CTapeCompressor::kHighestRate : rate;
}

// weights[m] = kBell[m] / poles[m], normalised to sum 1; the sum of the
// nearly cancelling terms is compensated.
void bellWeights(const double* poles, double* weights) {
  double sum = 0.0, carry = 0.0;
  for (int m = 0; m < 5; ++m) {
    const double term = kBell[m] / poles[m] - carry;
    const double next = sum + term;
    // The carry is the rounding error of the last addition, taken off the next term; it folds to 0
    // if the compiler may reorder floating-point sums.
    carry = (next - sum) - term;
    sum = next;
  }
  const double scale = 1.0 / sum;
  // Dividing by its pole cancels the pole in each path's first step, so those steps add up in
  // proportion to 1 - 4 + 6 - 4 + 1 = 0 and the response starts from nothing.
  for (int m = 0; m < 5; ++m) weights[m] = kBell[m] * scale / poles[m];
}

// Release poles 1 - a * 0.998^m from a = max(1 - speed * 0.5 / b, 0.001).
void releasePoles(double speed, double b, double* poles) {
  // At b = 1 and speed 1, a is 0.5 and the poles run from 0.5 to about 0.504; a higher rate or a
  // lower speed shrinks the poles and slows the release.
  const double a = std::max(1.0 - speed * 0.5 / b, 0.001);
  double power = 1.0;
  for (int m = 0; m < 5; ++m, power *= kReleasePole) poles[m] = 1.0 - a * power;
}

int wrapHistory(int index) { return index < 0 ? index + CTapeCompressor::kHistory : index; }

}  // namespace

struct CTapeCompressor::BlockTerms {
  int N, M;
  double au;
  double q[5], w[5];
  double r[5], v[5];  // release stage 1
  double s[5], u[5];  // release stage 2
  double p1, p2;
  int h0, h1, cycle;
  double d;
};

CTapeCompressor::CTapeCompressor(float rate)
    : sampleRate(usableRate(rate)),
      historyLeft(kHistory),
      historyRight(kHistory),
      historyNeed(kHistory),
      historyShaped(kHistory),
      ringLeft(kRing),
      ringRight(kRing) {
  std::copy(kDefaults, kDefaults + kNumParams, settings);
  reset();
}

void CTapeCompressor::setParam(int type, double value) {
  if (type < 0 || type >= kNumParams || std::isnan(value)) return;
  value = std::clamp(value, 0.0, 1.0);
  settings[type] = std::trunc(value * 1000.0 + 0.5) * 0.001;
  if (type == 1) delay = lookAheadLength();
}

void CTapeCompressor::setSampleRate(float rate) {
  sampleRate = usableRate(rate);
  reset();
}

float CTapeCompressor::lookAheadSamples() const {
  // With the default 0.02 at 44100 Hz this is 23.6 + 0.5 = 24.1, a delay of 24 samples.
  return static_cast<float>((settings[1] * 180.0 + 20.0) * (sampleRate * kPerRate) + 0.5);
}

int CTapeCompressor::lookAheadLength() const { return static_cast<int>(lookAheadSamples()); }

void CTapeCompressor::reset() {
  std::fill(historyLeft.begin(), historyLeft.end(), 0.0);
  std::fill(historyRight.begin(), historyRight.end(), 0.0);
  // A need of 1 means no reduction, so a window rebuilt from the resting history gives a divisor
  // of 1.
  std::fill(historyNeed.begin(), historyNeed.end(), 1.0);
  std::fill(historyShaped.begin(), historyShaped.end(), 1.0);
  std::fill(ringLeft.begin(), ringLeft.end(), 0.f);
  std::fill(ringRight.begin(), ringRight.end(), 0.f);
  env = 1.0;
  windowMax = 1.0;
  windowAge = 0;
  rescan = 0;
  for (int m = 0; m < 5; ++m) {
    x[m] = y[m] = 1.0;
    pathGain[m] = pathTail[m] = pathState[m] = 0.0;
  }
  hold = 0;
  normaliser = 1.0;
  minL = 1.0;
  pos = 0;
  ringWrite = 0;
  storedLookAhead = storedD = storedCw = storedZ = -1.0;
  recompute = true;
  lookAhead = lookAheadLength();
  delay = lookAhead;
}

void CTapeCompressor::prepareBlock(BlockTerms& t) {
  const double b = sampleRate * kPerRate;
  const double la = lookAheadSamples();
  if (la != storedLookAhead) {
    storedLookAhead = la;
    recompute = true;
  }
  // M may reach at most kHistory - 1, so the value leaving the window, M slots back, is never the
  // slot just written.
  t.N = std::min(static_cast<int>(la), kHistory - 2);
  t.M = t.N + 1;
  lookAhead = t.N;
  delay = std::min(t.N, kRing - 1);

  t.au = curve(settings[0]);
  const double aw = std::pow(2.0, (1.0 - settings[2]) * (-100.0) / 6.0);

  // Default look-ahead at 44100 Hz: N = 24 gives c0 = 0.5, d = 9 and cw = 1 - 0.0546 = 0.9454.
  const double c0 = (2.0 * t.N + 2.0) / (100.0 * b);
  const double d = std::trunc(18.0 * c0 + 0.5);
  const double cw = 1.0 - 0.0273 / c0;
  const double z = kWindowPole;
  if (d != storedD || cw != storedCw || z != storedZ) {
    storedD = d;
    storedCw = cw;
    storedZ = z;
    recompute = true;
  }
  t.d = d;
  const double z2 = z * z, z3 = z2 * z, z4 = z3 * z;
  t.q[0] = 1.0 - z4 * cw;
  t.q[1] = 1.0 - z3 * cw;
  t.q[2] = 1.0 - z2 * cw;
  t.q[3] = 1.0 - z * cw;
  t.q[4] = 1.0 - cw;
  bellWeights(t.q, t.w);

  releasePoles(kStage1Speed, b, t.r);
  bellWeights(t.r, t.v);
  releasePoles(aw, b, t.s);
  bellWeights(t.s, t.u);

  t.p1 = curve(settings[7]);
  t.p2 = curve(settings[8]);
  t.h0 = static_cast<int>(b * settings[6] * 1000.0);
  t.h1 = static_cast<int>(b * settings[5] * 1000.0);
  t.cycle = static_cast<int>(settings[9] * 1000.0 * b + 0.5);
}

void CTapeCompressor::recomputeWindow(const BlockTerms& t) {
  for (int k = 0; k < 5; ++k) {
    const double q = t.q[k], keep = 1.0 - q;
    pathGain[k] = std::pow(keep, 2.0 * t.d);
    // What an input of 1 still contributes to the path state M samples later: it enters with gain
    // times q times keep, and every further sample multiplies it by keep twice. process subtracts
    // this share, so each path forgets a value as it leaves the window.
    double tail = pathGain[k] * q * keep;
    for (int j = 1; j < t.M; ++j) tail *= keep * keep;
    pathTail[k] = tail;
  }
  // The window's answer to a constant 1 over its whole length, from rest.
  double sum = 0.0;
  for (int k = 0; k < 5; ++k) {
    const double q = t.q[k];
    double state = 0.0, gate = 0.0;
    for (int j = 0; j < t.M; ++j) {
      gate = state + (pathGain[k] - state) * q;
      state = gate * (1.0 - q);
    }
    sum += t.w[k] * gate * (2.0 - q);
  }
  normaliser = sum;
}

void CTapeCompressor::process(float** inputs, float** outputs, int frames) {
  if (frames <= 0) return;
  // A state that stopped being finite restarts from rest.
  if (!std::isfinite(env) || !std::isfinite(windowMax) || !std::isfinite(pathState[0]) || !std::isfinite(minL))
    reset();
  BlockTerms t;
  prepareBlock(t);
  // Setting 1 also switches release stage 1: at 0 the envelope passes unsmoothed, while the window
  // keeps its 20 samples at 44100 Hz.
  const bool stage1 = settings[1] != 0.0;
  const bool compensate = settings[3] != 0.0;

  // The state in locals for the run: the histories' stores cannot then
  // make the compiler reload it every sample.
  const float* inLeft = inputs[0];
  const float* inRight = inputs[1];
  float* outLeftBuffer = outputs[0];
  float* outRightBuffer = outputs[1];
  double* needs = historyNeed.data();
  double* lefts = historyLeft.data();
  double* rights = historyRight.data();
  double* shaped = historyShaped.data();
  double envelope = env, largest = windowMax, lowest = minL, norm = normaliser;
  int at = pos, held = hold, age = windowAge, scan = rescan;
  bool redo = recompute;
  double xs[5], ys[5], states[5], gains[5], tails[5];
  for (int m = 0; m < 5; ++m) {
    xs[m] = x[m];
    ys[m] = y[m];
    states[m] = pathState[m];
    gains[m] = pathGain[m];
    tails[m] = pathTail[m];
  }

  for (int i = 0; i < frames; ++i) {
    float inL = inLeft[i], inR = inRight[i];
    // A sample that is not finite enters as silence.
    if (!std::isfinite(inL)) inL = 0.f;
    if (!std::isfinite(inR)) inR = 0.f;
    const double yL = inL * t.au, yR = inR * t.au;
    const double E = std::max({std::fabs(yL), std::fabs(yR), kFloor});

    // Release stage 1: the envelope, in its curved form, follows a smooth
    // bell of its own recent values but never lags a fall.
    if (stage1) {
      const double F = powerOf(powF, envelope, t.p1);
      double base = 0.0;
      for (int m = 0; m < 5; ++m) {
        xs[m] += (F - xs[m]) * t.r[m];
        xs[m] += (F - xs[m]) * t.r[m];
        base += t.v[m] * xs[m];
      }
      if (F < base) {
        for (double& xm : xs) xm = F;
        base = F;
      }
      envelope = powerOf(powStage1, base, 1.0 / t.p1);
    }

    // The level this sample would have under the old reduction. From here envelope changes
    // meaning: first this level, then the allowed level, and further down the held need.
    const double q = E / envelope;
    envelope = q;
    const double al = std::min(E, 1.0);
    // The old reduction is too small, so it must grow now: E = 2 after a reduction of 1 gives q =
    // 2 > 1, hence a level of 1, a need of 2 and a restarted hold.
    if (q > al) {
      envelope = al;
      held = 0;
    } else {
      // For the first h0 samples the need is just E / al; past h0 it keeps the incoming envelope,
      // and from h1 on stage 2 replaces either.
      if (held < t.h0) envelope = al;
      if (held >= t.h1) {
        const double G = powerOf(powG, E / al, t.p2);
        double base = 0.0;
        for (int m = 0; m < 5; ++m) {
          ys[m] += (G - ys[m]) * t.s[m];
          ys[m] += (G - ys[m]) * t.s[m];
          base += t.u[m] * ys[m];
        }
        if (G > base) {
          for (double& ym : ys) ym = G;
          base = G;
        }
        envelope = E / powerOf(powStage2, base, 1.0 / t.p2);
      }
      if (held < kHistory) ++held;
    }

    const double need = E / envelope;
    needs[at] = need;

    // The largest need over the window, held until it ages out and then
    // searched again at most once per rescan cycle.
    if (need > largest) {
      largest = need;
      age = 0;
      scan = 0;
    } else if (age > t.N && scan == 0) {
      double best = 0.0;
      for (int a = 0; a <= t.N; ++a) best = std::max(best, needs[wrapHistory(at - a)]);
      // The age is not restarted, so further searches depend on the cycle alone until a larger
      // need arrives. The default cycle is about 200 samples at 44100 Hz; a cycle of 0 searches
      // every sample.
      largest = best;
    }
    if (age < kHistory) ++age;
    if (++scan >= t.cycle) scan = 0;
    envelope = largest;

    lefts[at] = yL;
    rights[at] = yR;
    const int back = wrapHistory(at - t.N);
    const double dL = lefts[back], dR = rights[back];

    const double e = powerOf(powShaped, envelope, kShapeExponent);
    shaped[at] = e;
    const double leaving = shaped[wrapHistory(at - t.M)];

    double out[5];
    for (int k = 0; k < 5; ++k) {
      // The leaving value goes out before the path decays again, because tails was worked out for
      // the state as the previous sample left it.
      const double tail = states[k] - leaving * tails[k];
      const double gate = tail + (e * gains[k] - tail) * t.q[k];
      states[k] = gate * (1.0 - t.q[k]);
      out[k] = gate + states[k];
    }
    // Runs after shaped[at] is stored, since the rebuild reads the current value too; it replaces
    // the states and outputs just computed with the old gains and tails.
    if (redo) {
      recomputeWindow(t);
      norm = normaliser;
      for (int k = 0; k < 5; ++k) {
        gains[k] = pathGain[k];
        tails[k] = pathTail[k];
        const double qk = t.q[k];
        double state = 0.0, gate = 0.0;
        for (int a = t.N; a >= 0; --a) {
          gate = state + (gains[k] * shaped[wrapHistory(at - a)] - state) * qk;
          state = gate * (1.0 - qk);
        }
        states[k] = state;
        out[k] = gate + state;
      }
    }

    double windowed = 0.0;
    for (int k = 0; k < 5; ++k) windowed += t.w[k] * out[k];
    double L = powerOf(powUnshaped, windowed / norm, kUnshapeExponent);
    // Rounding can leave the bell a hair below zero; the gain then stays.
    if (!std::isfinite(L) || !(L > 0.0)) L = lowest;
    if (L < lowest) {
      envelope = L;
      lowest = L;
    }

    double outL = dL / L, outR = dR / L;
    if (compensate) {
      outL /= t.au;
      outR /= t.au;
    }
    outLeftBuffer[i] = static_cast<float>(outL);
    outRightBuffer[i] = static_cast<float>(outR);
    redo = false;
    if (++at >= kHistory) at = 0;
  }

  env = envelope;
  windowMax = largest;
  minL = lowest;
  pos = at;
  hold = held;
  windowAge = age;
  rescan = scan;
  recompute = redo;
  for (int m = 0; m < 5; ++m) {
    x[m] = xs[m];
    y[m] = ys[m];
    pathState[m] = states[m];
  }
}

void CTapeCompressor::delayOnly(float left, float right, float& outLeft, float& outRight) {
  if (!std::isfinite(left)) left = 0.f;
  if (!std::isfinite(right)) right = 0.f;
  ringLeft[ringWrite] = left + kRingBias;
  ringRight[ringWrite] = right + kRingBias;
  // The write comes first and delay stays below kRing, so one wrap is enough: write slot 5 with
  // delay 24 reads slot 1005.
  int read = ringWrite - delay;
  if (read < 0) read += kRing;
  outLeft = ringLeft[read];
  outRight = ringRight[read];
  if (++ringWrite >= kRing) ringWrite = 0;
}
