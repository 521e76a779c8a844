// What Caddow Reverb's in-process tests share: the skin's pictures as
// resources, an effect made against the fake host at a rate, stereo runs in
// blocks of any size, and the reference chain of the whole effect built
// from its settings.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BmpCodec.h"
#include "CCaddowReverbEffect.h"
#include "CaddowReverbReference.h"
#include "FakeHost.h"
#include "ResourceTable.h"

namespace caddow_test {

using E = CCaddowReverbEffect;
constexpr VstInt32 P = E::kNumParams;
constexpr VstInt32 M = E::kNumPrograms;
// A stored program takes 56 bytes ahead of its values and then four bytes per parameter: with the
// 20 parameters the editor test reads back from a saved file, 56 + 4 x 20 = 136. The value of
// parameter i therefore starts at byte 56 + 4 i.
constexpr size_t kRecordSize = 56 + 4 * P;

// One plain picture of each size the editor loads.
inline void installSkin() {
  struct Picture {
    long id;
    int width, height;
  };
  // Heights are whole stacks of frames, and the editor test counts on them: 5673 is 93 knob frames
  // of 61, 102 is two of 51, 22 is two of 11 and 30 is two of 15.
  static const Picture kPictures[] = {{128, 800, 440}, {129, 61, 5673}, {130, 31, 102}, {131, 11, 22},
                                      {132, 82, 30},   {200, 4, 91},    {201, 4, 91},   {300, 18, 28},
                                      {301, 18, 28},   {302, 171, 15}};
  // Static because each entry holds a raw pointer into bytes; with local storage the table would
  // be left with dangling pointers once this function returned. The pictures are encoded on the
  // first call and reused after that.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  if (entries.empty()) {
    for (const Picture& p : kPictures)
      bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{20, 40, 60, 255})));
    for (size_t i = 0; i < bytes.size(); ++i)
      entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  }
  // Emptied first, so that a second effect in the same process does not add the same ids twice.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(size_t frames = 0) : left(frames, 0.f), right(frames, 0.f) {}
  // Reads the left channel alone, so both channels must be kept at one length.
  size_t size() const { return left.size(); }
};

// An effect at rate, told the rate and resumed as a host does.
inline std::unique_ptr<E> makeEffect(float rate = 44100.f) {
  // The host is reset before the effect exists, so what the constructor reports to it is kept. The
  // skin goes in before the editor can ask for it, and resume comes last, once rate and block size
  // are known.
  fakehost::reset();
  installSkin();
  std::unique_ptr<E> effect(new E(fakehost::callback));
  effect->setSampleRate(rate);
  effect->setBlockSize(4096);
  effect->resume();
  return effect;
}

// Runs input through the effect in blocks of block frames.
inline Stereo run(E& effect, const Stereo& input, VstInt32 block) {
  Stereo output(input.size());
  // The last block takes what is left: 20000 frames in blocks of 512 give 39 full blocks and one
  // of 32. A block of 0 would never advance, so it must be positive.
  for (size_t start = 0; start < input.size(); start += (size_t)block) {
    const VstInt32 frames = (VstInt32)std::min<size_t>((size_t)block, input.size() - start);
    float* in[2] = {const_cast<float*>(&input.left[start]), const_cast<float*>(&input.right[start])};
    float* out[2] = {&output.left[start], &output.right[start]};
    effect.processReplacing(in, out, frames);
  }
  return output;
}

// A signal with loud and quiet stretches and different channels.
inline Stereo music(size_t frames, double rate = 44100.0) {
  Stereo s(frames);
  for (size_t n = 0; n < frames; ++n) {
    const double t = (double)n / rate;
    // Repeats every 15000 frames as 0.25, 0.8, 0.0, counted in frames and not in seconds. The
    // loudest sum is 0.8 x (0.6 + 0.3) = 0.72, so the signal stays below full scale.
    const double swell = (n / 5000) % 3 == 2 ? 0.0 : ((n / 5000) % 3 == 1 ? 0.8 : 0.25);
    s.left[n] = (float)(swell * (0.6 * std::sin(2 * M_PI * 220 * t) + 0.3 * std::sin(2 * M_PI * 5100 * t)));
    s.right[n] = (float)(swell * (0.5 * std::sin(2 * M_PI * 330 * t + 1.0) + 0.3 * std::sin(2 * M_PI * 900 * t)));
  }
  return s;
}

inline bool finiteAndNormal(const Stereo& s, size_t from = 0) {
  // Zero passes, since it is classed apart from subnormals; NaN and the infinities fail.
  for (size_t n = from; n < s.size(); ++n)
    for (float v : {s.left[n], s.right[n]})
      if (!std::isfinite(v) || std::fpclassify(v) == FP_SUBNORMAL) return false;
  return true;
}

// The whole effect as its laws give it, for settings x (normalised, by
// parameter index) at a rate, on signals in double precision.
struct ReferenceChain {
  std::vector<float> x;
  int rate;

  caddow_ref::AmbienceChannel geometry(int channel) const {
    // Truncated before the shares are applied, and the order shows: at 44100 the product is
    // 4537.89, kept as 4537, and 4537 x 0.27 gives tap 1224, where the untruncated product would
    // give 1225.
    const int spacing = (int)((float)rate * 35.f * 0.00294f);
    const double leftShares[4] = {0.1, 0.164, 0.27, 0.463}, rightShares[4] = {0.087, 0.149, 0.256, 0.44};
    caddow_ref::AmbienceChannel g = channel == 0 ? caddow_ref::AmbienceChannel{2880, {}, {5087, 8935, 9786}}
                                                 : caddow_ref::AmbienceChannel{2880, {}, {4699, 8394, 10715}};
    for (int k = 0; k < 4; ++k) g.taps[k] = (int)(spacing * (channel == 0 ? leftShares[k] : rightShares[k]));
    return g;
  }

  // Both inputs must have one length. The outputs are cleared before the mix reads the inputs, so
  // they must be separate signals.
  void run(const caddow_ref::Signal& inL, const caddow_ref::Signal& inR, caddow_ref::Signal& outL,
           caddow_ref::Signal& outR) const {
    const double inGain = caddow_ref::levelGain(x[E::kInputLevel]);
    const double outGain = caddow_ref::levelGain(x[E::kOutputLevel]);
    // The rate is divided as an integer: 44100 counts as 44 samples per ms, so a setting of 0.5
    // gives 0.25 x 44 x 999 = 10989 samples.
    const int preDelay = (int)((double)x[E::kPreDelay] * x[E::kPreDelay] * (rate / 1000) * 999.0);
    const caddow_ref::Signal* in[2] = {&inL, &inR};
    caddow_ref::Signal wet[2];
    const int combs = x[E::kQuality] > 0.5f ? 24 : 16;
    const std::vector<int> lengths = caddow_ref::combLengths(combs, rate);
    const double feedback = 0.7 + 0.28 * x[E::kDecay];
    const double d = (1.0 - x[E::kDamping]) * 0.4;
    // Ambience and tail run side by side from the same delayed feed. Each channel has its own half
    // of the comb list: with 16 combs, 0 to 7 on the left and 8 to 15 on the right.
    for (int c = 0; c < 2; ++c) {
      caddow_ref::Signal feed(in[c]->size());
      for (size_t n = 0; n < feed.size(); ++n) feed[n] = (*in[c])[n] * inGain;
      feed = caddow_ref::delayed(feed, preDelay);
      const caddow_ref::Signal amb = caddow_ref::ambience(feed, geometry(c), 0.6 * x[E::kAmbiance] + 0.25,
                                                          std::max(0.1f, x[E::kDamping]), x[E::kAmbLevel]);
      const caddow_ref::Signal tail =
          caddow_ref::combBank(feed, lengths, c == 0 ? 0 : combs / 2, c == 0 ? combs / 2 : combs, feedback, d);
      wet[c].resize(feed.size());
      for (size_t n = 0; n < feed.size(); ++n)
        wet[c][n] = (x[E::kAmbLevel] > 0.f ? amb[n] : 0.0) + tail[n] * 2.0 * x[E::kTailLevel];
      if (x[E::kEqOnOff] != 0.f) {
        using filter_response::Cookbook;
        const double loDb = 30.0 * x[E::kLoGain] - 15.0, hiDb = 30.0 * x[E::kHiGain] - 15.0;
        // The shelves never work below 44100 Hz, as CBaxandall holds its rate there too.
        const double shelfRate = std::max(rate, 44100);
        // A gain of exactly 0 dB, the setting 0.5, skips the section.
        if (loDb != 0.0)
          wet[c] = caddow_ref::biquad(
              wet[c], Cookbook::lowShelf(750.0 * std::pow(x[E::kLoFreq], 1.5) + 50.0, loDb, shelfRate));
        if (hiDb != 0.0)
          wet[c] = caddow_ref::biquad(
              wet[c], Cookbook::highShelf(7000.0 * std::pow(x[E::kHiFreq], 1.5) + 1000.0, hiDb, shelfRate));
      }
    }
    // Width 1 gives w = 0 and keeps the channels apart; width 0 gives w = 1 and both sides become
    // the same average. At 0.5 each side is 0.75 of its own and 0.25 of the other.
    const double w = 1.0 - x[E::kWidth], mix = x[E::kMix];
    outL.assign(inL.size(), 0.0);
    outR.assign(inL.size(), 0.0);
    for (size_t n = 0; n < inL.size(); ++n) {
      const double l = (1.0 - w / 2) * wet[0][n] + (w / 2) * wet[1][n];
      const double r = (1.0 - w / 2) * wet[1][n] + (w / 2) * wet[0][n];
      // The dry part is the raw input, without input gain or pre-delay, while the output gain
      // scales dry and wet alike.
      outL[n] = (mix * l + (1.0 - mix) * inL[n]) * outGain;
      outR[n] = (mix * r + (1.0 - mix) * inR[n]) * outGain;
    }
  }
};

}  // namespace caddow_test
