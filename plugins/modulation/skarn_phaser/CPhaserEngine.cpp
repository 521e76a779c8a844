/*
 * Sweeps two all-pass chains with one LFO and mixes their tapped outputs with the dry input. The
 * setters turn normalized values into the coefficients that process and processBlock read. These
 * two hold the same arithmetic, one per frame and one per block, so a change to either, or to
 * runChain, must be made in the other as well.
 */
#include "CPhaserEngine.h"

#include <cmath>

namespace {

constexpr float kFlush = 1e-18f;
// Added at the chain input and taken off at the tap: keeps the recursions
// clear of denormals without a lasting offset.
constexpr float kBias = 1e-24f;
constexpr float kPole = 0.98f;
constexpr int kStageCounts[4] = {4, 6, 8, 12};

int wholeRate(float rate) { return rate >= 1.0f && rate < 2147483520.0f ? static_cast<int>(rate) : 44100; }

}  // namespace

CPhaserEngine::CPhaserEngine(float sampleRate)
    : LFO(wholeRate(sampleRate), FreeStep::kFixed96k),
      engineRate(sampleRate),
      limiters{CSimplePeakLimiter(wholeRate(sampleRate)), CSimplePeakLimiter(wholeRate(sampleRate))} {}

CPhaserEngine::~CPhaserEngine() = default;

// Written as a negated comparison so that a NaN also falls back to 44100.
void CPhaserEngine::setSampleRate(float r) {
  if (!(r >= 22050.0f)) r = 44100.0f;
  engineRate = r;
  limiters[0].setSampleRate(r);
  limiters[1].setSampleRate(r);
  LFO::setSampleRate(r);
}

void CPhaserEngine::reset() {
  chains[0] = Chain();
  chains[1] = Chain();
  limiters[0].reset();
  limiters[1].reset();
  phase[0] = phase[1] = 0.0;
  increment[0] = increment[1] = 0.0;
}

void CPhaserEngine::setWave(float x) {
  // Truncates to a wave number: 0.5 gives 2. Anything outside the five waves selects wave 0.
  const float w = 4.0f * x;
  LFO::setWave(w >= 0.0f && w < 5.0f ? static_cast<float>(static_cast<int>(w)) : 0.0f);
}

void CPhaserEngine::setStages(float x) {
  // 0.5 gives 1.5, so selector 1 and six stages. A value out of range or NaN keeps the previous
  // choice, so selector is always a valid index for stageCount.
  const float s = 3.0f * x;
  if (s >= 0.0f && s < 4.0f) selector = static_cast<float>(static_cast<int>(s));
}

int CPhaserEngine::stageCount() const { return kStageCounts[static_cast<int>(selector)]; }

void CPhaserEngine::setResonance(float x) {
  float r = 2.0f * x - 1.0f;
  if (std::isnan(r)) r = 0.0f;
  // All-pass stages pass every frequency at unit gain, so the feedback alone sets the loop gain.
  // Holding it within 0.95 either way keeps the loop decaying.
  if (r < -0.95f) r = -0.95f;
  if (r > 0.95f) r = 0.95f;
  feedback = r;
}

void CPhaserEngine::setSweepRange(float x) {
  // The sweep ends are stored as fractions of half the sample rate: at 48000 Hz an x of 0 gives
  // 240 / 24000 = 0.01. setSampleRate does not renew them, so a new rate takes effect here only at
  // the next call.
  const float k = 1.0f / (0.5f * engineRate);
  sweepMin = k * (240.0f + 800.0f * x);
  sweepMax = k * (3800.0f + 6000.0f * x);
}

void CPhaserEngine::setMix(float x) {
  if (!(x >= 0.0f)) x = 0.0f;
  if (x > 1.0f) x = 1.0f;
  mix = x;
  wet = std::sqrt(x);
  dry = std::sqrt(1.0f - x);
}

float CPhaserEngine::runChain(Chain& c, float x, float a, int tap) {
  // The feedback is the tapped output of the previous frame, as the stages have not yet run for
  // this one.
  c.input = feedback * c.y1[tap] + x + kBias;
  float u = c.input;
  // All twelve stages run whatever the tap, so the later ones hold current state when a higher
  // stage count is chosen. Each stage reads its old input and output before overwriting them.
  for (int s = 0; s < kStages; ++s) {
    const float y = (u + c.y1[s]) * a - c.x1[s];
    c.x1[s] = u;
    c.y1[s] = y;
    u = y;
  }
  return c.y1[tap] - kBias;
}

void CPhaserEngine::process(float inL, float inR, float* outL, float* outR) {
  const float v = nextValue(0);
  lastLfo = v;
  const float d = sweepMax - sweepMin;
  const float wL = sweepMin + d * v;
  // The right channel moves from the left's sweep to its mirror image as width grows. With an LFO
  // value of 0.25, width 0 puts it at 0.25, width 0.5 at 0.5 and width 1 at 0.75 of the range.
  const float wMirror = sweepMin + d * (1.0f - v);
  const float wR = wL + width * (wMirror - wL);
  // All-pass coefficient for the sweep position: 0.01 gives 0.97 / 0.99, about 0.98, and higher
  // positions give smaller values.
  const float aL = (kPole - wL) / (wL + kPole);
  const float aR = (kPole - wR) / (wR + kPole);
  const float xL = inL + kFlush - kFlush;
  const float xR = inR + kFlush - kFlush;
  const int tap = stageCount() - 1;
  float pL = runChain(chains[0], xL, aL, tap);
  float pR = runChain(chains[1], xR, aR, tap);
  if (limiterSwitch > 0.5f) {
    limiters[0].process(pL, &pL);
    limiters[1].process(pR, &pR);
  }
  *outL = pL * wet * outputGain + xL * dry;
  *outR = pR * wet * outputGain + xR * dry;
}

void CPhaserEngine::processBlock(const float* inL, const float* inR, float* outL, float* outR, int n) {
  constexpr int kStretch = 256;
  float values[kStretch];
  const int tap = stageCount() - 1;
  const bool limit = limiterSwitch > 0.5f;
  // Settings are read once, so a change made during the call is heard from the next block on.
  const float fb = feedback, lo = sweepMin, d = sweepMax - sweepMin, share = width;
  const float wetGain = wet, gain = outputGain, dryGain = dry;
  Chain& left = chains[0];
  Chain& right = chains[1];
  for (int start = 0; start < n; start += kStretch) {
    const int m = n - start < kStretch ? n - start : kStretch;
    nextValues(0, values, m);
    // Published once per stretch, with the value of its last frame; m is at least 1 here.
    lastLfo = values[m - 1];
    for (int i = 0; i < m; ++i) {
      const float v = values[i];
      const float wL = lo + d * v;
      const float wMirror = lo + d * (1.0f - v);
      const float wR = wL + share * (wMirror - wL);
      const float aL = (kPole - wL) / (wL + kPole);
      const float aR = (kPole - wR) / (wR + kPole);
      // Both inputs are read before either output is written, which is what lets the buffers be
      // shared.
      const float xL = inL[start + i] + kFlush - kFlush;
      const float xR = inR[start + i] + kFlush - kFlush;
      // runChain on both chains, stage by stage.
      left.input = fb * left.y1[tap] + xL + kBias;
      right.input = fb * right.y1[tap] + xR + kBias;
      float uL = left.input, uR = right.input;
      for (int s = 0; s < kStages; ++s) {
        const float yL = (uL + left.y1[s]) * aL - left.x1[s];
        const float yR = (uR + right.y1[s]) * aR - right.x1[s];
        left.x1[s] = uL;
        right.x1[s] = uR;
        left.y1[s] = yL;
        right.y1[s] = yR;
        uL = yL;
        uR = yR;
      }
      float pL = left.y1[tap] - kBias;
      float pR = right.y1[tap] - kBias;
      if (limit) {
        limiters[0].process(pL, &pL);
        limiters[1].process(pR, &pR);
      }
      outL[start + i] = pL * wetGain * gain + xL * dryGain;
      outR[start + i] = pR * wetGain * gain + xR * dryGain;
    }
  }
}
