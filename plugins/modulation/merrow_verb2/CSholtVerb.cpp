/*
 * Implements the reverb engine, one sample at a time in process and by stretches in processBlock.
 * The setters store values and, where the combs depend on them, call update, which passes feedback
 * and damping to all the combs. Audio is summed to mono and goes through pre-delay and filters
 * into the combs, whose sums run through each channel's all-passes before the width mix. The
 * equaliser sits at one end of that path or the other and shares channel 0's state between both
 * places. The two process methods must stay in step: a change to one stage needs the same change
 * in the other.
 */
#include "CSholtVerb.h"

#include "DspCommon.h"

// Lengths in samples at 44100 Hz. The second channel's lines are each 23 samples longer, so the
// two sides differ although both get the same mono feed.
const int32_t CSholtVerb::kCombTuning[2][kCombs] = {
    {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617},
    {1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640},
};
const int32_t CSholtVerb::kAllPassTuning[2][kAllPasses] = {
    {556, 441, 341, 225},
    {579, 464, 364, 248},
};

namespace {

constexpr double kTuningRate = 44100.0;
constexpr float kAllPassFeedback = 0.5f;

// Written so that a not-a-number rate also falls back to 44100.
double atLeastLowestRate(double rate) { return rate >= 44100.0 ? rate : 44100.0; }

int32_t scaledLength(double factor, int32_t length) {
  const double scaled = factor * (double)length;
  // The negated test also catches not-a-number. At 192000 Hz, 1640 becomes 7140 and fits; at
  // 384000 Hz it would be 14280 and is held to 7168.
  if (!(scaled < (double)CSholtVerb::kBufferSize)) return CSholtVerb::kBufferSize;
  return scaled < 1.0 ? 1 : (int32_t)scaled;
}

}  // namespace

CSholtVerb::CSholtVerb(double rate)
    : preDelayLine(wholeSampleRate(atLeastLowestRate(rate))), equalizer(wholeSampleRate(atLeastLowestRate(rate))) {
  for (CCombFilter& c : combs) c.reset();
  for (CAllPassFilter& a : allPasses) a.reset();
  // bufferSpace has no initialiser of its own, so it is cleared before any filter is pointed at
  // it.
  for (auto& buffer : bufferSpace)
    for (float& v : buffer) v = 0.f;
  sampleRate = atLeastLowestRate(rate);
  setSampleRate(sampleRate);
  preDelayLine.setDelay(wholeSampleRate(sampleRate) + 10);
  preDelayLine.setSampleRate((float)sampleRate);
  roomValue = 0.f;
  roomType = 0.f;
  setRoomSize(0.5f);
  setRoomType(0.f);
  setDamp(0.5f);
  setWidth(1.f);
  setMode(0.f);
  setWet(0.33333334f);
  setDry(0.f);
  setMode(0.f);
  preDelayOn = 0.f;
  preDelaySamples = 0;
  highPassCoefficient = 0.0;
  lowPassCoefficient = 0.0;
  eqPosition = 0.f;
  eqOn = 0.f;
  setLowCut(0.f);
  setHighCut(1.f);
  mute();
}

CSholtVerb::~CSholtVerb() = default;

// Lengths are recomputed inside the fixed bufferSpace. preDelaySamples is left as it was, so
// setPreDelay has to be called again after a rate change; the effect does that in every block.
void CSholtVerb::setSampleRate(double rate) {
  sampleRate = atLeastLowestRate(rate);
  equalizer.setSampleRate(wholeSampleRate(sampleRate));
  const double factor = sampleRate / kTuningRate;
  for (int ch = 0; ch < 2; ++ch) {
    for (int k = 0; k < kCombs; ++k)
      combs[ch * kCombs + k].setBuffer(bufferSpace[ch * kCombs + k], scaledLength(factor, kCombTuning[ch][k]));
    for (int k = 0; k < kAllPasses; ++k) {
      CAllPassFilter& a = allPasses[ch * kAllPasses + k];
      // Rows 0 to 15 belong to the combs and 16 to 23 to the all-passes: right all-pass 2 uses row
      // 16 + 4 + 2 = 22.
      a.setBuffer(bufferSpace[2 * kCombs + ch * kAllPasses + k], scaledLength(factor, kAllPassTuning[ch][k]));
      a.setFeedback(kAllPassFeedback);
    }
  }
}

// The result is the comb feedback. For x from 0 to 1 it spans 0.05 to 0.7 in a small room, 0.7 to
// 0.9 in a medium and 0.9 to 0.99 in a large one, staying below 1 so that the tail dies away.
void CSholtVerb::setRoomSize(float x) {
  roomValue = x;
  if (roomType == 1.0f)
    roomSize = 0.9f + 0.09000003f * x;
  else if (roomType == 0.5f)
    roomSize = 0.7f + 0.19999999f * x;
  else
    roomSize = 0.05f + 0.65f * x;
  update();
}

void CSholtVerb::setRoomType(float t) {
  roomType = t;
  // The raw value is kept in roomValue so that it can be mapped again onto the new room's range.
  setRoomSize(roomValue);
}

void CSholtVerb::setDamp(float x) {
  damping = 0.4f * x;
  update();
}

void CSholtVerb::setWidth(float x) {
  width = x;
  update();
}

void CSholtVerb::setMode(float x) {
  mode = x;
  update();
}

void CSholtVerb::setWet(float x) {
  wet = x;
  update();
}

// Truncated to whole samples: 25 ms is x = 0.125, which at 44100 Hz gives 1102.5 and so 1102.
void CSholtVerb::setPreDelay(float x) { preDelaySamples = (int32_t)(sampleRate * 0.001 * 200.0 * (double)x); }

// Maps 0 to 1 onto 0.001 to 0.999, which keeps the one-pole step above 0 and below 1.
void CSholtVerb::setLowCut(float x) { highPassCoefficient = (double)(x * 0.998f + 0.001f); }

void CSholtVerb::setHighCut(float x) { lowPassCoefficient = (double)(x * 0.998f + 0.001f); }

void CSholtVerb::update() {
  if (mode < 0.5f) {
    inputGain = kInputGain;
    combFeedback = roomSize;
    combDamping = damping;
  } else {
    // Frozen: with no new input, full feedback and no damping, the combs repeat what they hold
    // without decay.
    inputGain = 0.f;
    combFeedback = 1.f;
    combDamping = 0.f;
  }
  for (CCombFilter& c : combs) {
    c.setFeedback(combFeedback);
    c.setDamp(combDamping);
  }
}

void CSholtVerb::mute() {
  if (mode >= 0.5f) return;
  for (CCombFilter& c : combs) c.mute();
  for (CAllPassFilter& a : allPasses) a.mute();
  preDelayLine.clear();
  for (auto& pair : filterStates) pair[0] = pair[1] = 0.0;
  equalizer.reset();
}

void CSholtVerb::placeEqualizer() {
  const int place = equalizerPlace(eqOn, eqPosition);
  // The effect sets switch and position in every block, so without this return the equaliser's
  // states would be wiped each time.
  if (place == eqPlace) return;
  eqPlace = place;
  equalizer.reset();
}

double CSholtVerb::inputFilter(double k, double* s, float input, bool highPass) {
  const float x = flushDenormal(input);
  s[0] = flushDenormal(s[0] + k * ((double)x - s[0]));
  s[1] = flushDenormal(s[1] + k * (s[0] - s[1]));
  const double y = flushDenormal(s[1]);
  return highPass ? (double)x - y : y;
}

void CSholtVerb::process(float inL, float inR, float* outL, float* outR) {
  float feed = (inL + inR) * inputGain;
  if (eqOn != 0.f && eqPosition < 0.5f) feed = equalizer.process(0, feed, &feed);

  // Written even while the pre-delay is off, so that switching it on finds the recent feed in the
  // line.
  preDelayLine.write(feed);
  if (preDelayOn > 0.f) feed = preDelayLine.tap(preDelaySamples);

  if (filtersOn > 0.5f) {
    if (highPassCoefficient > 0.001) feed = (float)inputFilter(highPassCoefficient, filterStates[0], feed, true);
    if ((float)lowPassCoefficient < 0.999f) feed = (float)inputFilter(lowPassCoefficient, filterStates[1], feed, false);
  }

  float sL = 0.f;
  float sR = 0.f;
  for (int k = 0; k < kCombs; ++k) {
    sL += combs[k].process(feed);
    sR += combs[kCombs + k].process(feed);
  }
  for (int k = 0; k < kAllPasses; ++k) {
    sL = allPasses[k].process(sL);
    sR = allPasses[kAllPasses + k].process(sR);
  }

  if (eqOn != 0.f && eqPosition > 0.5f) {
    sL = equalizer.process(0, sL, &sL);
    sR = equalizer.process(1, sR, &sR);
  }

  const float wL = wet * sL;
  const float wR = wet * sR;
  // Width 1 keeps the sides apart, 0.5 mixes them 0.75 to 0.25, and 0 gives both the same
  // half-and-half mix.
  const float u = 1.f - width;
  *outL = (1.f - u / 2.f) * wL + (u / 2.f) * wR + dry * inL;
  *outR = (1.f - u / 2.f) * wR + (u / 2.f) * wL + dry * inR;
}

void CSholtVerb::processBlock(const float* inL, const float* inR, float* outL, float* outR, int32_t frames) {
  // Well below the shortest comb, 1116 samples at the lowest rate, so processBank can read a whole
  // stretch before writing any of it back.
  constexpr int32_t kStretch = 256;
  float feed[kStretch], sL[kStretch], sR[kStretch];
  const bool eqPre = eqOn != 0.f && eqPosition < 0.5f;
  const bool eqPost = eqOn != 0.f && eqPosition > 0.5f;
  const bool tapPreDelay = preDelayOn > 0.f;
  const bool highPass = filtersOn > 0.5f && highPassCoefficient > 0.001;
  const bool lowPass = filtersOn > 0.5f && (float)lowPassCoefficient < 0.999f;
  const float u = 1.f - width;
  const float own = 1.f - u / 2.f, other = u / 2.f;
  // Each comb next to its other channel's, so the sums keep their order.
  CCombFilter* const bank[2 * kCombs] = {&combs[0], &combs[kCombs + 0], &combs[1], &combs[kCombs + 1],
                                         &combs[2], &combs[kCombs + 2], &combs[3], &combs[kCombs + 3],
                                         &combs[4], &combs[kCombs + 4], &combs[5], &combs[kCombs + 5],
                                         &combs[6], &combs[kCombs + 6], &combs[7], &combs[kCombs + 7]};
  // Entry j is the sum for comb j, so left and right alternate just as in bank. Each side adds its
  // combs in rising order as process does; another order could round differently.
  float* const sums[2 * kCombs] = {sL, sR, sL, sR, sL, sR, sL, sR, sL, sR, sL, sR, sL, sR, sL, sR};
  CAllPassFilter* const leftChain[kAllPasses] = {&allPasses[0], &allPasses[1], &allPasses[2], &allPasses[3]};
  CAllPassFilter* const rightChain[kAllPasses] = {&allPasses[4], &allPasses[5], &allPasses[6], &allPasses[7]};
  for (int32_t start = 0; start < frames; start += kStretch) {
    const int32_t n = frames - start < kStretch ? frames - start : kStretch;
    const float* l = inL + start;
    const float* r = inR + start;
    for (int32_t i = 0; i < n; ++i) feed[i] = (l[i] + r[i]) * inputGain;
    if (eqPre) equalizer.processBlock(0, feed, n);
    preDelayLine.writeBlock(feed, n, tapPreDelay, preDelaySamples);
    // processBank adds to the sums, so they start each stretch at zero.
    for (int32_t i = 0; i < n; ++i) {
      sL[i] = 0.f;
      sR[i] = 0.f;
    }
    if (highPass || lowPass) {
      // The filter states in locals over the stretch.
      double hs[2] = {filterStates[0][0], filterStates[0][1]};
      double ls[2] = {filterStates[1][0], filterStates[1][1]};
      const double hk = highPassCoefficient, lk = lowPassCoefficient;
      for (int32_t i = 0; i < n; ++i) {
        float f = feed[i];
        if (highPass) f = (float)inputFilter(hk, hs, f, true);
        if (lowPass) f = (float)inputFilter(lk, ls, f, false);
        feed[i] = f;
      }
      filterStates[0][0] = hs[0];
      filterStates[0][1] = hs[1];
      filterStates[1][0] = ls[0];
      filterStates[1][1] = ls[1];
    }
    CCombFilter::processBank(bank, 2 * kCombs, feed, sums, n);
    CAllPassFilter::processChain(leftChain, kAllPasses, sL, n);
    CAllPassFilter::processChain(rightChain, kAllPasses, sR, n);
    if (eqPost) equalizer.processBlockStereo(sL, sR, n);
    float* oL = outL + start;
    float* oR = outR + start;
    for (int32_t i = 0; i < n; ++i) {
      const float wL = wet * sL[i];
      const float wR = wet * sR[i];
      // The dry parts are taken before either output is written, because outL and outR may be the
      // input buffers.
      const float dl = dry * l[i], dr = dry * r[i];
      oL[i] = own * wL + other * wR + dl;
      oR[i] = own * wR + other * wL + dr;
    }
  }
}
