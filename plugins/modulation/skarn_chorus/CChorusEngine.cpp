/*
 * Turns a stereo input into two sections of two modulated voices, mixes and filters them, and
 * passes the sum through equalisers, panner and limiter. process does this for one frame, and
 * processBlock does the same work stage by stage over stretches of up to 256 frames, so a change
 * to one needs the same change in the other. Filter designs cross to the audio side through a
 * sequence counter: designPair publishes them and pickUpDesign copies complete ones into the
 * filter sections. The low-pass setters have to run before a section can be heard, because its
 * filters start with zero coefficients.
 */
#include "CChorusEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "FloatLanes.h"

namespace {

constexpr double kLn2 = 0.6931471805599453;

// Falls back to 44100 for zero, negative and NaN, and for rates at or above the largest float that
// still converts to int32_t, so the integer casts in the constructor stay in range.
float usableRate(float fs) { return fs > 0.f && fs < 2147483520.f ? fs : 44100.f; }

// A zero or denormal result becomes 0.
float flushTiny(float y) {
  // Tests the exponent bits: all clear means zero or denormal, so -0 also becomes +0. Both tick
  // paths apply it before y is stored, which keeps a decaying filter tail from circulating
  // denormals, slow on many processors.
  uint32_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  return (bits & 0x7f800000u) == 0 ? 0.f : y;
}

}  // namespace

float CChorusEngine::FilterSection::tick(float x) {
  float y = b0 * x + b1 * x1 + b2 * x2 + c2 * y2 + c1 * y1;
  y = flushTiny(y);
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

// Works on locals and writes the histories back at the end, so tick and tickBlock can follow each
// other. The terms are summed in the same order as in tick because float rounding depends on the
// order, and processBlock has to match process bit for bit.
void CChorusEngine::FilterSection::tickBlock(float* x, int n) {
  float s1 = x1, s2 = x2, t1 = y1, t2 = y2;
  const float k1 = c1, k2 = c2, a0 = b0, a1 = b1, a2 = b2;
  for (int i = 0; i < n; ++i) {
    const float in = x[i];
    float y = a0 * in + a1 * s1 + a2 * s2 + k2 * t2 + k1 * t1;
    y = flushTiny(y);
    s2 = s1;
    s1 = in;
    t2 = t1;
    t1 = y;
    x[i] = y;
  }
  x1 = s1;
  x2 = s2;
  y1 = t1;
  y2 = t2;
}

// The members built before sampleRate call usableRate(fs) themselves, since initialisation follows
// declaration order and sampleRate comes after them. The delay scales stay at 0 until setDelayA
// and setDelayB are called, which gives the voices a delay of 0; the 100 samples given here are
// replaced before a voice's first tick.
CChorusEngine::CChorusEngine(float fs)
    : limiterLeft((int)usableRate(fs)),
      limiterRight((int)usableRate(fs)),
      lfoA((int32_t)usableRate(fs)),
      lfoB((int32_t)usableRate(fs)),
      lfoPanner((int32_t)usableRate(fs)),
      voice{{100.f, kVoiceLength}, {100.f, kVoiceLength}, {100.f, kVoiceLength}, {100.f, kVoiceLength}},
      eqLeft((int)usableRate(fs)),
      eqRight((int)usableRate(fs)),
      sampleRate(usableRate(fs)) {
  computeDelays();
  setMixA(1.f);
  setMixB(1.f);
}

// Turns the rate into the two control-ring delays in samples: at 44100 the product is 5292000,
// giving 17093 and 2261 after truncation. The lower limit of 1 covers very low rates, where
// truncation would give 0.
void CChorusEngine::computeDelays() {
  const float scaled = sampleRate * 120.f;
  longDelay = (int32_t)(scaled * 0.003229974f);
  shortDelay = (int32_t)(scaled * 0.00042735043f);
  // Rates above about 495 kHz would outgrow the control rings.
  if (longDelay > DelayB::kSize) longDelay = DelayB::kSize;
  if (longDelay < 1) longDelay = 1;
  if (shortDelay < 1) shortDelay = 1;
}

void CChorusEngine::setSampleRate(float fs) {
  // computeDelays reads sampleRate, so this assignment comes first, and the parts below receive
  // the checked rate rather than fs.
  sampleRate = usableRate(fs);
  computeDelays();
  limiterLeft.setSampleRate(sampleRate);
  limiterRight.setSampleRate(sampleRate);
  lfoA.setSampleRate(sampleRate);
  lfoB.setSampleRate(sampleRate);
  lfoPanner.setSampleRate(sampleRate);
  // Fresh equalisers at the new rate, rebuilt in place so a block running on
  // the audio thread never sees a freed object.
  eqLeft = CSimpleEQ((int)sampleRate);
  eqRight = CSimpleEQ((int)sampleRate);
}

float CChorusEngine::getLfoValue(int which) const {
  if (which == 1) return lfoValueB;
  if (which == 2) return lfoValuePanner;
  return lfoValueA;
}

// At 44100 and scale 1 the range is about 75.3 to 225.8 samples; a delay setting of 1 makes the
// scale 2 and doubles both ends. At 192000 and scale 2 the top is about 1966, above kVoiceLength,
// and CFractionalDelay::setDelay then holds the delay at 1922.
void CChorusEngine::delayRange(bool sectionB, float* m, float* M) const {
  const float scale = sectionB ? delayScaleB : delayScaleA;
  *m = scale * sampleRate * 0.0017066702f;
  *M = scale * sampleRate * 0.0051200003f;
}

// A v of -1 gives m, 0 the midpoint and 1 gives M, and v is not clamped. At 44100 and scale 1, v =
// 0.5 gives about 188.2 samples.
float CChorusEngine::voiceDelay(bool sectionB, float v) const {
  float m, M;
  delayRange(sectionB, &m, &M);
  return delayBetween(m, M, v);
}

// Equals 400 * 40^x, so equal steps of x are equal frequency ratios: 0 gives 400 Hz, 0.5 about
// 2530 and 1 about 16000.
float CChorusEngine::lowPassHz(float x) {
  return 400.f * std::pow(2.f, std::log(40.f) * x / std::log(2.f));
}

// Equals 22 * 309.0909^x: 22 Hz at 0, about 387 at 0.5 and about 6800 at 1.
float CChorusEngine::highPassHz(float x) {
  return 22.f * std::pow(2.f, std::log(309.0909f) * x / std::log(2.f));
}

// Designs a biquad of one octave bandwidth at hz and publishes it for the filters left and left +
// 1. left must be the even, left-channel index of a pair, since left / 2 picks the design slot:
// kHighPassAL is 4 and maps to slot 2.
void CChorusEngine::designPair(int left, float hz, bool highPass) {
  const float w = (float)(6.283185307179586 * (double)hz / (double)sampleRate);
  const float s = std::sin(w), cw = std::cos(w);
  const float k = (float)((double)s * std::sinh((double)w * kLn2 * 0.5 / (double)s));
  const float n = 1.f / (k + 1.f);
  float c[5];
  c[0] = 2.f * cw * n;
  c[1] = (k - 1.f) * n;
  if (highPass) {
    c[3] = -(cw + 1.f) * n;
    c[2] = (cw + 1.f) * n * 0.5f;
  } else {
    c[3] = (1.f - cw) * n;
    c[2] = (1.f - cw) * n * 0.5f;
  }
  c[4] = c[2];
  PublishedDesign& d = designs[left / 2];
  // The relaxed load relies on one thread publishing at a time; two overlapping writers could take
  // the same start value. The release fence keeps the odd count ahead of the coefficients, and the
  // release store keeps the even count behind them.
  const uint32_t start = d.sequence.load(std::memory_order_relaxed);
  d.sequence.store(start + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  for (int i = 0; i < 5; ++i) d.coefficient[i].store(c[i], std::memory_order_relaxed);
  d.sequence.store(start + 2, std::memory_order_release);
}

// Tries once and does not wait: if nothing is new, a write is under way, or the count changed
// during the copy, it returns with the old coefficients and a later call tries again. The filter
// histories are left alone, so a running filter changes without a restart.
void CChorusEngine::pickUpDesign(int pair) {
  PublishedDesign& d = designs[pair];
  const uint32_t seen = d.sequence.load(std::memory_order_acquire);
  if (seen == d.taken || (seen & 1u)) return;
  float c[5];
  for (int i = 0; i < 5; ++i) c[i] = d.coefficient[i].load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  // The fence keeps the coefficient loads ahead of this second look at the count. If 6 was seen
  // first and 7 is found now, a writer has started and the copy may mix two designs, so it is
  // dropped.
  if (d.sequence.load(std::memory_order_relaxed) != seen) return;
  for (int s = 2 * pair; s < 2 * pair + 2; ++s) {
    sections[s].c1 = c[0];
    sections[s].c2 = c[1];
    sections[s].b0 = c[2];
    sections[s].b1 = c[3];
    sections[s].b2 = c[4];
  }
  d.taken = seen;
}

// The raw x is kept because the audio path compares it: exactly 1 skips the low-pass, whereas the
// high-pass is skipped at exactly 0. A skipped filter keeps its old history.
void CChorusEngine::setLowPassA(float x) {
  lowPassA = x;
  designPair(kLowPassAL, lowPassHz(x), false);
}
void CChorusEngine::setLowPassB(float x) {
  lowPassB = x;
  designPair(kLowPassBL, lowPassHz(x), false);
}
void CChorusEngine::setHighPassA(float x) {
  highPassA = x;
  designPair(kHighPassAL, highPassHz(x), true);
}
void CChorusEngine::setHighPassB(float x) {
  highPassB = x;
  designPair(kHighPassBL, highPassHz(x), true);
}

// Equal-power mix: the squares of wet and dry add up to 1, so m = 0.25 gives 0.5 and about 0.866.
// m must lie in 0..1, as one of the square roots is NaN outside it.
void CChorusEngine::setMixA(float m) {
  wetA = std::sqrt(m);
  dryA = std::sqrt(1.f - m);
}
void CChorusEngine::setMixB(float m) {
  wetB = std::sqrt(m);
  dryB = std::sqrt(1.f - m);
}

void CChorusEngine::setLowEqOn(float x) {
  eqLeft.setParam(0, x);
  eqRight.setParam(0, x);
}
void CChorusEngine::setLowEqGain(float x) {
  eqLeft.setParam(1, x);
  eqRight.setParam(1, x);
}
void CChorusEngine::setHighEqOn(float x) {
  eqLeft.setParam(4, x);
  eqRight.setParam(4, x);
}
void CChorusEngine::setHighEqGain(float x) {
  eqLeft.setParam(5, x);
  eqRight.setParam(5, x);
}

void CChorusEngine::balance(float q, float l, float r, float* outL, float* outR) {
  if (q > 0.5f) {
    *outL = (1.f - q) * 2.f * l;
    *outR = (q - 0.5f) * 2.f * l + r;
  } else {
    *outL = (0.5f - q) * 2.f * r + l;
    *outR = q * 2.f * r;
  }
}

void CChorusEngine::process(float inLeft, float inRight, float* outLeft, float* outRight) {
  for (int pair = 0; pair < 4; ++pair) pickUpDesign(pair);
  const bool aOn = chorusAOn > 0.5f, bOn = chorusBOn > 0.5f, pOn = pannerOn > 0.5f;
  // The LFOs advance before sumFrame and finishFrame, which read these fields. An LFO whose switch
  // is off is not stepped, and its value rests at 0.5.
  lfoValueA = aOn ? lfoA.nextValue(0) : 0.5f;
  lfoValueB = bOn ? lfoB.nextValue(0) : 0.5f;
  lfoValuePanner = pOn ? lfoPanner.nextValue(0) : 0.5f;
  float sL, sR, eL, eR;
  sumFrame(inLeft, inRight, &sL, &sR, aOn, bOn);
  eqLeft.process(0, sL, &eL);
  eqRight.process(0, sR, &eR);
  finishFrame(inLeft, inRight, eL, eR, outLeft, outRight, aOn, bOn, pOn);
}

// The steps of process stage after stage over a stretch: the LFOs, the
// control rings and the voice delays, each voice, the sections with their
// filters, the equalisers, the end stage and the limiters. Each stage keeps
// its own order of operations, so the bits are those of process; the stages
// without a recursion run four frames at a time.
__attribute__((flatten)) void CChorusEngine::processBlock(const float* inLeft, const float* inRight,
                                                          float* outLeft, float* outRight, int n) {
  // The scratch for one stretch lives on the stack, 19 arrays of 1024 bytes. A block of 600 frames
  // runs as 256, 256 and 88, and an n of 0 or less does nothing.
  constexpr int kStretch = 256;
  float valuesA[kStretch], valuesB[kStretch], valuesPanner[kStretch];
  float ring[2][kStretch], delays[4][kStretch], scaled[2][kStretch], voiced[4][kStretch];
  float uL[kStretch], uR[kStretch], wL[kStretch], wR[kStretch];
  const bool aOn = chorusAOn > 0.5f, bOn = chorusBOn > 0.5f, pOn = pannerOn > 0.5f;
  // Either section on, counted with >= as finishFrame does.
  const bool eitherOn = chorusAOn >= 0.5f || chorusBOn >= 0.5f;
  float mA, MA, mB, MB;
  delayRange(false, &mA, &MA);
  delayRange(true, &mB, &MB);
  const float pa = panA, pb = panB, wa = wetA, da = dryA, wb = wetB, db = dryB;
  const float gainA = sumGainA, gainB = sumGainB;
  const int32_t longRing = longDelay, shortRing = shortDelay;
  for (int start = 0; start < n; start += kStretch) {
    const int m = n - start < kStretch ? n - start : kStretch;
    const float* const xL = inLeft + start;
    const float* const xR = inRight + start;
    float* const yL = outLeft + start;
    float* const yR = outRight + start;
    if (aOn)
      lfoA.nextValues(0, valuesA, m);
    else
      std::fill(valuesA, valuesA + m, 0.5f);
    if (bOn)
      lfoB.nextValues(0, valuesB, m);
    else
      std::fill(valuesB, valuesB + m, 0.5f);
    // valuesPanner stays unfilled while the panner is off, so its later reads have to remain
    // guarded by pOn.
    if (pOn) lfoPanner.nextValues(0, valuesPanner, m);
    // A filter design published by the host thread is taken up once a
    // stretch, not at every frame.
    for (int pair = 0; pair < 4; ++pair) pickUpDesign(pair);

    lanes::forEachQuad(m, [&](int i, auto lane) {
      using T = decltype(lane);
      lanes::store(ring[1] + i, 1.f - lanes::load<T>(valuesA + i));
    });
    controlDelay[0].stepBlock(valuesA, ring[0], m, longRing);
    controlDelay[1].stepBlock(ring[1], ring[1], m, shortRing);
    lanes::forEachQuad(m, [&](int i, auto lane) {
      using T = decltype(lane);
      lanes::store(delays[0] + i, delayBetween(mA, MA, lanes::load<T>(ring[0] + i) + lanes::load<T>(ring[1] + i)));
      lanes::store(delays[1] + i, delayBetween(mA, MA, lanes::load<T>(valuesA + i)));
      // Reuses ring[1] for section B, so it has to stay after the line above that loads section
      // A's control from it.
      lanes::store(ring[1] + i, 1.f - lanes::load<T>(valuesB + i));
    });
    controlDelay[2].stepBlock(valuesB, ring[0], m, shortRing);
    controlDelay[3].stepBlock(ring[1], ring[1], m, longRing);
    lanes::forEachQuad(m, [&](int i, auto lane) {
      using T = decltype(lane);
      lanes::store(delays[2] + i, delayBetween(mB, MB, lanes::load<T>(valuesB + i)));
      lanes::store(delays[3] + i, delayBetween(mB, MB, lanes::load<T>(ring[1] + i) + lanes::load<T>(ring[0] + i)));
      lanes::store(scaled[0] + i, 1.2f * lanes::load<T>(xL + i));
      lanes::store(scaled[1] + i, 1.2f * lanes::load<T>(xR + i));
    });
    // The voices run even when their section is off, so their rings already hold recent input when
    // it is switched on.
    voice[0].tickBlock(delays[0], scaled[0], voiced[0], m);
    voice[1].tickBlock(delays[1], scaled[1], voiced[1], m);
    voice[2].tickBlock(delays[2], scaled[0], voiced[2], m);
    voice[3].tickBlock(delays[3], scaled[1], voiced[3], m);

    if (aOn) {
      lanes::forEachQuad(m, [&](int i, auto lane) {
        using T = decltype(lane);
        T l, r;
        balanceOf(pa, wa * lanes::load<T>(voiced[0] + i) + da * lanes::load<T>(xL + i),
                  wa * lanes::load<T>(voiced[1] + i) + da * lanes::load<T>(xR + i), &l, &r);
        lanes::store(uL + i, l);
        lanes::store(uR + i, r);
      });
      if (lowPassA != 1.0f) {
        sections[kLowPassAL].tickBlock(uL, m);
        sections[kLowPassAR].tickBlock(uR, m);
      }
      if (highPassA != 0.0f) {
        sections[kHighPassAL].tickBlock(uL, m);
        sections[kHighPassAR].tickBlock(uR, m);
      }
    } else {
      std::fill(uL, uL + m, 0.f);
      std::fill(uR, uR + m, 0.f);
    }
    if (bOn) {
      lanes::forEachQuad(m, [&](int i, auto lane) {
        using T = decltype(lane);
        T l, r;
        balanceOf(pb, wb * lanes::load<T>(voiced[2] + i) + db * lanes::load<T>(xL + i),
                  wb * lanes::load<T>(voiced[3] + i) + db * lanes::load<T>(xR + i), &l, &r);
        lanes::store(wL + i, l);
        lanes::store(wR + i, r);
      });
      if (lowPassB != 1.0f) {
        sections[kLowPassBL].tickBlock(wL, m);
        sections[kLowPassBR].tickBlock(wR, m);
      }
      if (highPassB != 0.0f) {
        sections[kHighPassBL].tickBlock(wL, m);
        sections[kHighPassBR].tickBlock(wR, m);
      }
    } else {
      std::fill(wL, wL + m, 0.f);
      std::fill(wR, wR + m, 0.f);
    }
    // The sums, then the equalisers, in place.
    lanes::forEachQuad(m, [&](int i, auto lane) {
      using T = decltype(lane);
      lanes::store(uL + i, gainA * lanes::load<T>(uL + i) + gainB * lanes::load<T>(wL + i));
      lanes::store(uR + i, gainA * lanes::load<T>(uR + i) + gainB * lanes::load<T>(wR + i));
    });
    CSimpleEQ::processBlocks(eqLeft, uL, eqRight, uR, m);

    // The first stage to write the outputs. It loads a quad from both inputs before storing that
    // quad, which lets the outputs share the inputs' buffers.
    lanes::forEachQuad(m, [&](int i, auto lane) {
      using T = decltype(lane);
      T L, R;
      if (aOn && bOn) {
        L = 0.85f * lanes::load<T>(uL + i);
        R = 0.85f * lanes::load<T>(uR + i);
      } else if (eitherOn) {
        L = lanes::load<T>(uL + i);
        R = lanes::load<T>(uR + i);
      } else {
        L = 1.2f * lanes::load<T>(xL + i);
        R = 1.2f * lanes::load<T>(xR + i);
      }
      if (pOn) balanceOf(lanes::load<T>(valuesPanner + i), L, R, &L, &R);
      lanes::store(yL + i, L);
      lanes::store(yR + i, R);
    });
    if (limiterOn > 0.5f) CSimplePeakLimiter::processBlocks(limiterLeft, yL, limiterRight, yR, m);
    // Leaves the values process would leave after the stretch's last frame, for getLfoValue to
    // read. m is at least 1 here.
    lfoValueA = aOn ? valuesA[m - 1] : 0.5f;
    lfoValueB = bOn ? valuesB[m - 1] : 0.5f;
    lfoValuePanner = pOn ? valuesPanner[m - 1] : 0.5f;
  }
}

inline void CChorusEngine::sumFrame(float inLeft, float inRight, float* sumLeft, float* sumRight, bool aOn,
                                    bool bOn) {
  const float a = lfoValueA, b = lfoValueB;

  const float a1 = controlDelay[0].step(a, longDelay);
  const float a2 = controlDelay[1].step(1.f - a, shortDelay);
  const float b1 = controlDelay[2].step(b, shortDelay);
  const float b2 = controlDelay[3].step(1.f - b, longDelay);

  // setDelay comes before tick because it places the read head relative to the slot tick is about
  // to write. With that slot at 10, a delay of 2.25 reads 0.25 of slot 7 plus 0.75 of slot 8.
  voice[0].setDelay(voiceDelay(false, a1 + a2));
  voice[1].setDelay(voiceDelay(false, a));
  voice[2].setDelay(voiceDelay(true, b));
  voice[3].setDelay(voiceDelay(true, b2 + b1));
  const float vAL = voice[0].tick(1.2f * inLeft);
  const float vAR = voice[1].tick(1.2f * inRight);
  const float vBL = voice[2].tick(1.2f * inLeft);
  const float vBR = voice[3].tick(1.2f * inRight);

  float uL = 0.f, uR = 0.f, wL = 0.f, wR = 0.f;
  if (aOn) {
    balance(panA, wetA * vAL + dryA * inLeft, wetA * vAR + dryA * inRight, &uL, &uR);
    if (lowPassA != 1.0f) {
      uL = sections[kLowPassAL].tick(uL);
      uR = sections[kLowPassAR].tick(uR);
    }
    if (highPassA != 0.0f) {
      uL = sections[kHighPassAL].tick(uL);
      uR = sections[kHighPassAR].tick(uR);
    }
  }
  if (bOn) {
    balance(panB, wetB * vBL + dryB * inLeft, wetB * vBR + dryB * inRight, &wL, &wR);
    if (lowPassB != 1.0f) {
      wL = sections[kLowPassBL].tick(wL);
      wR = sections[kLowPassBR].tick(wR);
    }
    if (highPassB != 0.0f) {
      wL = sections[kHighPassBL].tick(wL);
      wR = sections[kHighPassBR].tick(wR);
    }
  }

  *sumLeft = sumGainA * uL + sumGainB * wL;
  *sumRight = sumGainA * uR + sumGainB * wR;
}

inline void CChorusEngine::finishFrame(float inLeft, float inRight, float eL, float eR, float* outLeft,
                                       float* outRight, bool aOn, bool bOn, bool pOn) {
  float L, R;
  // Two sections together are lowered to 0.85. In the last branch the equalised signal is dropped
  // and the input passes at 1.2, the same gain the voices are fed with.
  if (aOn && bOn) {
    L = 0.85f * eL;
    R = 0.85f * eR;
  } else if (chorusAOn >= 0.5f || chorusBOn >= 0.5f) {
    L = eL;
    R = eR;
  } else {
    L = 1.2f * inLeft;
    R = 1.2f * inRight;
  }

  if (pOn)
    balance(lfoValuePanner, L, R, outLeft, outRight);
  else {
    *outLeft = L;
    *outRight = R;
  }

  // Works in place and after the panner, since the balance can add one side to the other and raise
  // its level.
  if (limiterOn > 0.5f) {
    limiterLeft.process(*outLeft, outLeft);
    limiterRight.process(*outRight, outRight);
  }
}

void CChorusEngine::clearSignal() {
  for (CFractionalDelay& v : voice) v.clear();
  for (FilterSection& f : sections) f.x1 = f.x2 = f.y1 = f.y2 = 0.f;
  eqLeft.reset();
  eqRight.reset();
  limiterLeft.reset();
  limiterRight.reset();
}
