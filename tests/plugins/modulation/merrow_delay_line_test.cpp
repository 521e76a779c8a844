// The stereo feedback delay line: whole-sample delays, the feedback law,
// channel switches, buffer wrap, the rate rules and the longest delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "CStereoDelayLine.h"

namespace {

// A ramp of distinct values, so each output names the input it came from.
float ramp(int n) { return 0.001f * (float)(n + 1); }

}  // namespace

TEST(MerrowDelayLine, WholeSampleDelaysReturnEarlierInputs) {
  const struct {
    float samples;
    int whole;
  } cases[] = {{1.f, 1}, {2.f, 2}, {3.f, 3}, {2.9f, 2}, {100.5f, 100}, {4410.f, 4410}};
  for (const auto& c : cases) {
    CStereoDelayLine line(44100);
    line.setParam(CStereoDelayLine::kLeftOn, 1.f);
    line.setParam(CStereoDelayLine::kRightOn, 1.f);
    // Times in milliseconds at 44100 Hz.
    line.setParam(CStereoDelayLine::kLeftDelayMs, c.samples / 44.1f);
    line.setParam(CStereoDelayLine::kRightDelayMs, c.samples / 44.1f);
    EXPECT_EQ((int)line.delaySamples(0), c.whole) << c.samples;
    for (int n = 0; n < 6000; ++n) {
      const float l = line.process(0, ramp(n));
      const float r = line.process(1, -ramp(n));
      const float expected = n >= c.whole ? ramp(n - c.whole) : 0.f;
      ASSERT_EQ(l, expected) << c.samples << " " << n;
      ASSERT_EQ(r, -expected) << c.samples << " " << n;
    }
  }
}

TEST(MerrowDelayLine, FeedbackLawAndItsClamps) {
  const struct {
    float setting;
    float applied;
  } cases[] = {{0.f, 0.f}, {0.5f, 0.5f}, {1.f, 1.f}, {1.7f, 1.f}, {-0.3f, 0.f}, {NAN, 0.f}};
  const int d = 10;
  for (const auto& c : cases) {
    CStereoDelayLine line(44100);
    line.setParam(CStereoDelayLine::kLeftOn, 1.f);
    line.setParam(CStereoDelayLine::kLeftDelayMs, d / 44.1f);
    line.setParam(CStereoDelayLine::kFeedback, c.setting);
    EXPECT_EQ(line.feedback(), c.applied);
    // An impulse: repeat k arrives after k*d samples at feedback^(k-1).
    std::vector<float> out(d * 8 + 1);
    for (size_t n = 0; n < out.size(); ++n) out[n] = line.process(0, n == 0 ? 1.f : 0.f);
    for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(out[k * d], std::pow(c.applied, (float)(k - 1))) << c.setting << " " << k;
    for (size_t n = 0; n < out.size(); ++n)
      if (n % d != 0) EXPECT_EQ(out[n], 0.f);
  }
}

TEST(MerrowDelayLine, ASwitchedOffChannelPassesItsInputAndKeepsRecording) {
  CStereoDelayLine line(44100);
  line.setParam(CStereoDelayLine::kRightDelayMs, 5 / 44.1f);
  line.setParam(CStereoDelayLine::kFeedback, 0.5f);
  for (int n = 0; n < 20; ++n) EXPECT_EQ(line.process(1, -ramp(n)), -ramp(n));
  line.setParam(CStereoDelayLine::kRightOn, 1.f);
  // Input 15 samples ago plus half of what sat five samples before it, and so on.
  const float expected = -(ramp(15) + 0.5f * ramp(10) + 0.25f * ramp(5) + 0.125f * ramp(0));
  EXPECT_FLOAT_EQ(line.process(1, 0.f), expected);
}

TEST(MerrowDelayLine, BuffersWrapAndRatesFollowTheirFloor) {
  const struct {
    double rate;
    double applied;
  } cases[] = {{44100, 44100}, {22050, 44100}, {0, 44100}, {48000, 48000}, {96000, 96000}};
  for (const auto& c : cases) {
    CStereoDelayLine line(c.rate);
    EXPECT_EQ(line.bufferLength(), (int32_t)(c.applied * 10)) << c.rate;
    line.setParam(CStereoDelayLine::kLeftDelayMs, 250.f);
    EXPECT_FLOAT_EQ(line.delaySamples(0), (float)(c.applied * 0.25));
  }
  // A delay of 0 returns what was written one buffer length ago, after a full wrap.
  CStereoDelayLine line(44100);
  line.setParam(CStereoDelayLine::kLeftOn, 1.f);
  const int32_t length = line.bufferLength();
  for (int32_t n = 0; n < length; ++n) ASSERT_EQ(line.process(0, n == 3 ? 0.7f : 0.f), 0.f);
  EXPECT_EQ(line.writePosition(0), 0);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(line.process(0, 0.f), 0.f);
  EXPECT_EQ(line.process(0, 0.f), 0.7f);
  // A new rate changes only later delay times; clear empties the buffers.
  line.setSampleRate(96000);
  EXPECT_EQ(line.bufferLength(), length);
  line.setParam(CStereoDelayLine::kLeftDelayMs, 1.f);
  EXPECT_FLOAT_EQ(line.delaySamples(0), 96.f);
  line.process(0, 1.f);
  line.clear();
  line.setParam(CStereoDelayLine::kLeftDelayMs, 0.f);
  for (int32_t n = 0; n < 1000; ++n) ASSERT_EQ(line.process(0, 0.f), 0.f);
}

TEST(MerrowDelayLine, DelaysBeyondTheBufferAreHeldToItsLength) {
  // Ten seconds at 44100 Hz asked for at 96 kHz, or a dotted whole at a slow tempo.
  const struct {
    double rate;
    float ms;
  } cases[] = {{96000, 5000.f}, {44100, 15000.f}, {44100, 10000.f}, {192000, 9999.f}};
  for (const auto& c : cases) {
    CStereoDelayLine line(44100);
    line.setSampleRate(c.rate);
    line.setParam(CStereoDelayLine::kLeftOn, 1.f);
    line.setParam(CStereoDelayLine::kLeftDelayMs, c.ms);
    const int32_t longest = line.bufferLength() - 1;
    EXPECT_EQ((int32_t)line.delaySamples(0), longest) << c.ms;
    // The impulse returns after the longest delay the buffer holds.
    for (int32_t n = 0; n < longest; ++n) ASSERT_EQ(line.process(0, n == 0 ? 1.f : 0.f), 0.f) << n;
    EXPECT_EQ(line.process(0, 0.f), 1.f);
  }
}

// processBlock and processBlockLooped against process sample by sample,
// over uneven blocks, whole-sample delays from 0 up (most shorter than a
// block, so a block reads what it wrote, some within four samples), a
// channel switched off and on, a clear between blocks and the wrap of the
// buffers, at 44.1 and 96 kHz.
TEST(MerrowDelayLine, BlockFormsGiveThePerSampleBits) {
  const struct {
    double rate;
    int back;
    float loop;  // NaN: processBlock
  } cases[] = {{44100, 0, NAN},  {44100, 1, NAN},   {44100, 3, 0.5f}, {44100, 4, NAN},
               {44100, 5, 1.f},  {44100, 88, NAN},  {96000, 2, 1.f},  {96000, 190, 0.7f}};
  const int n = 3000;
  std::vector<float> in(n), want(n), got(n);
  for (int i = 0; i < n; ++i) in[i] = (float)std::sin(0.037 * i) * (i % 500 < 250 ? 0.8f : 1e-30f);
  for (const auto& c : cases) {
    CStereoDelayLine ref(c.rate), run(c.rate);
    const auto delayMs = [&](int samples) { return (float)((samples + 0.5) / (c.rate * 0.001)); };
    // Start near the end of the buffers, so later blocks cross the wrap.
    const int32_t lead = ref.bufferLength() - 1700;
    for (CStereoDelayLine* d : {&ref, &run}) {
      d->setParam(CStereoDelayLine::kFeedback, 0.7f);
      for (int32_t i = 0; i < lead; ++i) {
        d->process(0, in[i % n]);
        d->process(1, -in[i % n]);
      }
    }
    for (int channel : {0, 1}) {
      for (int at = 0, b = 0; at < n; ++b) {
        const int take = std::min(b % 2 ? 600 : 23, n - at);
        for (CStereoDelayLine* d : {&ref, &run}) {
          d->setParam(channel == 0 ? CStereoDelayLine::kLeftOn : CStereoDelayLine::kRightOn, b % 5 == 3 ? 0.f : 1.f);
          d->setParam(channel == 0 ? CStereoDelayLine::kLeftDelayMs : CStereoDelayLine::kRightDelayMs,
                      delayMs(c.back + b % 3));
          if (b == 6) d->clear();
        }
        ASSERT_EQ((int)run.delaySamples(channel), c.back + b % 3);
        const bool looped = !std::isnan(c.loop);
        for (int i = at; i < at + take; ++i) {
          want[i] = ref.process(channel, in[i]);
          if (looped) want[i] = want[i] + in[i] * c.loop;
        }
        if (looped) {
          std::copy(&in[at], &in[at] + take, &got[at]);
          run.processBlockLooped(channel, &got[at], take, c.loop);
        } else {
          run.processBlock(channel, &in[at], &got[at], take);
        }
        at += take;
      }
      EXPECT_EQ(0, std::memcmp(got.data(), want.data(), n * sizeof(float))) << c.rate << " " << c.back << " " << channel;
      EXPECT_EQ(run.writePosition(channel), ref.writePosition(channel));
    }
    // The write records match too: a clear silences the same samples.
    ref.clear();
    run.clear();
    for (int i = 0; i < 2 * n; ++i) {
      for (int channel : {0, 1}) {
        const float x = i % 7 ? 0.f : 1.f;
        ASSERT_EQ(run.process(channel, x), ref.process(channel, x)) << c.back << " " << i;
      }
    }
  }
}
