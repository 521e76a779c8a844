// The processing callback on the probe effect, in process: what reaches the
// effect, what reaches the host's outputs, and what the effect is told.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AdapterTestSupport.h"
#include "ProcessAudioBlock.h"

namespace {

// Positions in the described component list, used both with selectComponent() and as an index into
// components, so they must follow the order in which the adapter adds its layouts.
enum Component : size_t { kMonoToMono = 0, kMonoToStereo = 1, kStereoToStereo = 2 };

// Sample storage together with the pointer arrays a block needs. The pointers refer to this
// object's own vectors: resizing those would leave them dangling, and a copy would still point at
// the original's samples.
struct Buffers {
  std::vector<std::vector<float>> in, out;
  std::vector<float*> inPointers, outPointers;
  Buffers(int inputs, int outputs, int32_t frames) : in((size_t)inputs), out((size_t)outputs) {
    for (int c = 0; c < inputs; ++c) {
      in[(size_t)c].resize((size_t)frames);
      // Each channel gets its own frequency, so swapped channels do not compare equal, and i + 1
      // keeps the first sample from being zero.
      for (int32_t i = 0; i < frames; ++i) in[(size_t)c][(size_t)i] = std::sin(0.05f * (float)(i + 1) * (float)(c + 1));
      inPointers.push_back(in[(size_t)c].data());
    }
    for (int c = 0; c < outputs; ++c) {
      // 7 lies outside the range of a sine, so an output sample that was never written stands out.
      out[(size_t)c].assign((size_t)frames, 7.f);
      outPointers.push_back(out[(size_t)c].data());
    }
  }
};

// Picks out the switching, rate and block size calls, in order. Passing the call count taken
// before a block as from leaves out everything said earlier, such as the calls made at
// initialisation.
std::vector<AaxProbeEffect::Call> announcements(const AaxProbeEffect& probe, size_t from = 0) {
  std::vector<AaxProbeEffect::Call> found;
  for (size_t i = from; i < probe.calls.size(); ++i) {
    const auto& call = probe.calls[i];
    if (call.opcode == effMainsChanged || call.opcode == effSetSampleRate || call.opcode == effSetBlockSize)
      found.push_back(call);
  }
  return found;
}

class AdapterProcessingTest : public ::testing::Test {
 protected:
  void SetUp() override { adapterTestSetup() = AdapterTestSetup(); }
};

// A sample of 0.4 in both channels gives left 0.4 * 0.5 = 0.2 and right 0.4 * 0.25 = 0.1. Two
// outputs carry these as they are, while a single output carries their mean, 0.15.
TEST_F(AdapterProcessingTest, LayoutsFeedAndFoldChannels) {
  // The probe's law: left = in0 * 2g, right = in1 * g, with g = parameter 0 = 0.25.
  const float g = 0.25f;
  struct Case {
    Component component;
    int inputs;
    int outputs;
  };
  const Case cases[] = {{kMonoToMono, 1, 1}, {kMonoToStereo, 1, 2}, {kStereoToStereo, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // A new instance for each layout, so processedFrames starts at 0.
    InProcessInstance instance;
    ASSERT_TRUE(instance.host->selectComponent(c.component));
    EXPECT_EQ(instance.host->inputChannels(), c.inputs);
    EXPECT_EQ(instance.host->outputChannels(), c.outputs);
    const int32_t frames = 100;
    Buffers buffers(c.inputs, c.outputs, frames);
    instance.host->process(buffers.inPointers.data(), buffers.outPointers.data(), frames);
    const std::vector<float>& left = buffers.in[0];
    const std::vector<float>& right = buffers.in[(size_t)c.inputs - 1];  // a mono input feeds both
    for (int32_t i = 0; i < frames; ++i) {
      // The two gains differ, so a swapped or duplicated channel changes the result even when a
      // mono input feeds both sides.
      const float l = left[(size_t)i] * AaxProbeEffect::leftGain(g);
      const float r = right[(size_t)i] * AaxProbeEffect::rightGain(g);
      if (c.outputs == 1) {
        // Compared without tolerance, so the adapter has to fold with the same float operations.
        // ASSERT stops at the first wrong sample instead of reporting a hundred.
        ASSERT_EQ(buffers.out[0][(size_t)i], (l + r) * 0.5f) << i;
      } else {
        ASSERT_EQ(buffers.out[0][(size_t)i], l) << i;
        ASSERT_EQ(buffers.out[1][(size_t)i], r) << i;
      }
    }
    EXPECT_EQ(instance.probe()->processedFrames, frames);
  }
}

TEST_F(AdapterProcessingTest, BypassPassesTheInputThroughBitForBit) {
  struct Case {
    Component component;
    int inputs;
    int outputs;
  };
  const Case cases[] = {{kMonoToMono, 1, 1}, {kMonoToStereo, 1, 2}, {kStereoToStereo, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    InProcessInstance instance;
    ASSERT_TRUE(instance.host->selectComponent(c.component));
    instance.host->setParameter("", 1.0);
    Buffers buffers(c.inputs, c.outputs, 64);
    instance.host->process(buffers.inPointers.data(), buffers.outPointers.data(), 64);
    // Output 1 of mono-to-stereo takes input min(1, 0) = 0, so the mono input appears on both
    // sides.
    for (int out = 0; out < c.outputs; ++out)
      EXPECT_EQ(buffers.out[(size_t)out], buffers.in[(size_t)std::min(out, c.inputs - 1)]) << out;
    // Bypass skips the effect's audio call altogether; it does not process and then discard the
    // result.
    EXPECT_EQ(instance.probe()->processedFrames, 0);
    // Bypass off again: the effect runs.
    instance.host->setParameter("", 0.0);
    instance.host->process(buffers.inPointers.data(), buffers.outPointers.data(), 64);
    EXPECT_EQ(instance.probe()->processedFrames, 64);
  }
}

TEST_F(AdapterProcessingTest, LargerBlocksAreAnnouncedBetweenSwitchingOffAndOn) {
  InProcessInstance instance;
  ASSERT_TRUE(instance.host->selectComponent(kStereoToStereo));
  AaxProbeEffect& probe = *instance.probe();
  VOV2UVO_Parameters& parameters = *instance.parameters();
  struct Case {
    int32_t frames;
    bool announced;
    int32_t bufferFrames;
  };
  // Initialisation announced 1024 frames, so 64, 512 and 1024 fit. 2048 does not and raises the
  // limit, after which 1500 fits without a word. A block of 0 frames changes nothing.
  const Case cases[] = {{64, false, 1024}, {512, false, 1024}, {1024, false, 1024}, {2048, true, 2048},
                        {1500, false, 2048}, {0, false, 2048}};
  float* firstBuffer = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    // Both counts are running totals over the instance's life, so each case compares against the
    // values from before its block.
    const size_t callsBefore = probe.calls.size();
    const int32_t processedBefore = probe.processedFrames;
    // At least one sample is allocated, so the zero-frame case still passes real pointers.
    Buffers buffers(2, 2, std::max(c.frames, 1));
    instance.host->process(buffers.inPointers.data(), buffers.outPointers.data(), c.frames);
    const auto said = announcements(probe, callsBefore);
    if (c.announced) {
      // The new size is announced only between off and on, the same order as at initialisation.
      ASSERT_EQ(said.size(), 3u);
      EXPECT_EQ(said[0].opcode, effMainsChanged);
      EXPECT_EQ(said[0].value, 0);
      EXPECT_EQ(said[1].opcode, effSetBlockSize);
      EXPECT_EQ(said[1].value, c.frames);
      EXPECT_EQ(said[2].opcode, effMainsChanged);
      EXPECT_EQ(said[2].value, 1);
      EXPECT_EQ(probe.getBlockSize(), c.frames);
    } else {
      EXPECT_TRUE(said.empty());
    }
    // The limit only grows: after the 2048 block, the 1500 block leaves it and the scratch size at
    // 2048.
    EXPECT_EQ(parameters.largestBlockSize, std::max(c.bufferFrames, 1024));
    EXPECT_EQ(parameters.scratchFrames, c.bufferFrames);
    EXPECT_EQ(probe.processedFrames - processedBefore, c.frames);
    // Taken after the first block and then compared after each later one that still fits into 1024
    // frames.
    if (!firstBuffer) firstBuffer = parameters.scratchInputLeft;
    // The buffers are kept until a larger block needs larger ones.
    if (!c.announced && c.bufferFrames == 1024) {
      EXPECT_EQ(parameters.scratchInputLeft, firstBuffer);
    }
  }
}

TEST_F(AdapterProcessingTest, SampleRateIsReannouncedWhenItDiffersFromTheLastAnnounced) {
  // The first block re-announces any rate but 44100, whatever initialisation said.
  InProcessInstance instance(48000.f);
  ASSERT_TRUE(instance.host->selectComponent(kStereoToStereo));
  AaxProbeEffect& probe = *instance.probe();
  struct Case {
    float rate;
    bool announced;
  };
  // The second 48000 is silent because it equals the last rate announced. 44100 at the end is
  // announced like any other, since the rate before it was 96000.
  const Case cases[] = {{48000.f, true}, {48000.f, false}, {96000.f, true}, {44100.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // Changes the rate the host passes with the next block; the effect must not hear of it before
    // that block.
    instance.host->setSampleRate(c.rate);
    const size_t callsBefore = probe.calls.size();
    Buffers buffers(2, 2, 32);
    instance.host->process(buffers.inPointers.data(), buffers.outPointers.data(), 32);
    const auto said = announcements(probe, callsBefore);
    if (c.announced) {
      ASSERT_EQ(said.size(), 3u);
      EXPECT_EQ(said[0].opcode, effMainsChanged);
      EXPECT_EQ(said[0].value, 0);
      EXPECT_EQ(said[1].opcode, effSetSampleRate);
      EXPECT_EQ(said[1].opt, c.rate);
      EXPECT_EQ(said[2].opcode, effMainsChanged);
      EXPECT_EQ(said[2].value, 1);
    } else {
      EXPECT_TRUE(said.empty());
    }
    // The effect and its time information must both hold the current rate after each block,
    // including the one with no announcement.
    EXPECT_EQ(probe.getSampleRate(), c.rate);
    EXPECT_EQ(probe.lastTimeInfo.sampleRate, (double)c.rate);
  }
}

TEST_F(AdapterProcessingTest, InstancesOfOneBatchAnnounceToTheirOwnEffects) {
  InProcessInstance first, second;
  ASSERT_TRUE(first.host->selectComponent(kStereoToStereo));
  ASSERT_TRUE(second.host->selectComponent(kStereoToStereo));
  Buffers a(2, 2, 2048), b(2, 2, 2048);
  // One set of output pointers per instance, in the order of the batch; the input is shared by
  // both.
  float* const* outputs[] = {a.outPointers.data(), b.outPointers.data()};
  // 2048 exceeds the 1024 from initialisation, so both effects need their own announcement within
  // a single callback. Each instance's limit must be raised from its own block.
  AaxHostInstance::processBatch({first.host.get(), second.host.get()}, a.inPointers.data(), outputs, 2048);
  EXPECT_EQ(first.parameters()->largestBlockSize, 2048);
  EXPECT_EQ(second.parameters()->largestBlockSize, 2048);
  // Runs the first instance alone, so the totals part: 2048 + 512 = 2560 against 2048.
  first.host->process(a.inPointers.data(), a.outPointers.data(), 512);
  EXPECT_EQ(first.probe()->processedFrames, 2048 + 512);
  EXPECT_EQ(second.probe()->processedFrames, 2048);
  EXPECT_EQ(a.out, b.out);  // the first 512 frames changed alike: same input, same law

  InProcessInstance third;
  ASSERT_TRUE(third.host->selectComponent(kStereoToStereo));
  Buffers c(2, 2, 256);
  third.host->process(c.inPointers.data(), c.outPointers.data(), 256);
  // An instance made afterwards starts from 1024 again: the larger size is kept per instance, not
  // shared.
  EXPECT_EQ(third.parameters()->largestBlockSize, 1024);
  // Off, sample rate, block size, on. The opening call is not among the opcodes that
  // announcements() collects, and the 256-frame block adds nothing.
  EXPECT_TRUE(announcements(*third.probe()).size() == 4u);  // only the initialisation's
}

TEST_F(AdapterProcessingTest, TransportBecomesTimeInformation) {
  struct Case {
    bool playing;
    bool looping;
    int64_t ticks;
    VstInt32 flags;
    double ppq;
  };
  // Playing adds 2 to the flags and looping adds 4, on top of 0x3700: both together give 0x3706.
  // Positions are ticks divided by 960000 per quarter note, so 2400000 ticks become 2.5.
  const Case cases[] = {
      {true, true, 960000, 0x3706, 1.0},
      {false, false, 480000, 0x3700, 0.5},
      {true, false, 2400000, 0x3702, 2.5},
      {false, true, 0, 0x3704, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    InProcessInstance instance(48000.f);
    ASSERT_TRUE(instance.host->selectComponent(kStereoToStereo));
    AaxHostTransport& transport = instance.host->transport();
    transport.playing = c.playing;
    transport.looping = c.looping;
    transport.tickPosition = c.ticks;
    transport.tempo = 97.5;
    transport.numerator = 7;
    transport.denominator = 8;
    // 1920000 / 960000 = 2.0 and 4800000 / 960000 = 5.0. The loop range is passed on even in the
    // cases where looping is off.
    transport.loopStartTick = 1920000;
    transport.loopEndTick = 4800000;
    transport.sampleLocation = 123456;
    Buffers buffers(2, 2, 16);
    instance.host->process(buffers.inPointers.data(), buffers.outPointers.data(), 16);
    // A second block is needed to see the clock move: it stands at 0 for the first block and at 16
    // for this one.
    instance.host->process(buffers.inPointers.data(), buffers.outPointers.data(), 16);
    const VstTimeInfo& info = instance.probe()->lastTimeInfo;
    ASSERT_TRUE(instance.probe()->gotTimeInfo);
    EXPECT_EQ(info.flags, c.flags);
    EXPECT_EQ(info.ppqPos, c.ppq);
    EXPECT_EQ(info.tempo, 97.5);
    EXPECT_EQ(info.timeSigNumerator, 7);
    EXPECT_EQ(info.timeSigDenominator, 8);
    EXPECT_EQ(info.cycleStartPos, 2.0);
    EXPECT_EQ(info.cycleEndPos, 5.0);
    EXPECT_EQ(info.samplePos, 123456.0);
    EXPECT_EQ(info.sampleRate, 48000.0);
    EXPECT_EQ(info.nanoSeconds, 16.0);  // the host clock after the first block, unscaled
    // Goes with the flags, where 0x800, the bit that marks the bar position as valid, is not set.
    EXPECT_EQ(info.barStartPos, 0.0);
  }
}

TEST_F(AdapterProcessingTest, MidiPacketsBecomeOneEventListEachWhenTheEffectTakesThem) {
  for (bool receives : {true, false}) {
    SCOPED_TRACE(receives);
    // Set before the instance is made further down, so that the effect already takes or refuses
    // events when it is created.
    adapterTestSetup().config.receivesEvents = receives;
    for (bool bypassed : {false, true}) {
      InProcessInstance instance;
      ASSERT_TRUE(instance.host->selectComponent(kStereoToStereo));
      instance.host->setParameter("", bypassed ? 1.0 : 0.0);
      // Each entry holds the timestamp, the length, four data bytes and the immediate flag.
      const std::vector<AAX_MidiPacket> packets = {
          {5, 3, {0x90, 60, 100, 0x55}, false},
          {9, 2, {0xC0, 7, 0x11, 0x22}, true},
          {0, 6, {0xB0, 1, 2, 3}, false},  // longer than its data: four bytes taken
      };
      instance.host->setMidi(packets);
      Buffers buffers(2, 2, 16);
      const size_t listsBefore = 0;
      instance.host->process(buffers.inPointers.data(), buffers.outPointers.data(), 16);
      const auto& events = instance.probe()->events;
      size_t lists = 0;
      // Adds one for each effProcessEvents call. Three packets must make three lists of one event,
      // not one list of three.
      for (const auto& call : instance.probe()->calls) lists += call.opcode == effProcessEvents;
      if (!receives) {
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(lists, listsBefore);
        continue;
      }
      ASSERT_EQ(events.size(), packets.size());
      EXPECT_EQ(lists, packets.size());
      for (size_t i = 0; i < packets.size(); ++i) {
        const VstMidiEvent& event = events[i];
        EXPECT_EQ(event.type, kVstMidiType);
        // The full size of a VstMidiEvent: six 4-byte fields, four MIDI bytes and four single
        // bytes.
        EXPECT_EQ(event.byteSize, 32);
        EXPECT_EQ(event.deltaFrames, (VstInt32)packets[i].mTimestamp);
        EXPECT_EQ(event.flags, packets[i].mIsImmediate ? 1 : 0);
        EXPECT_EQ(event.noteLength, 0);
        EXPECT_EQ(event.noteOffset, 0);
        // Bytes past the packet's length must arrive as zero: the 0x55 after a length of 3 is
        // dropped, as are 0x11 and 0x22 after a length of 2. The cast is needed because midiData
        // is char, where 0x90 could be negative and compare unequal.
        for (uint32_t b = 0; b < 4; ++b)
          EXPECT_EQ((unsigned char)event.midiData[b], b < packets[i].mLength ? packets[i].mData[b] : 0) << b;
        EXPECT_EQ(event.detune, 0);
        EXPECT_EQ(event.noteOffVelocity, 0);
      }
      // A bypassed block still hands the events to the effect, and the effect no audio.
      EXPECT_EQ(instance.probe()->processedFrames, bypassed ? 0 : 16);
    }
  }
}

TEST_F(AdapterProcessingTest, SynthesiserGetsSilenceForItsAbsentInputs) {
  adapterTestSetup().config.synth = true;
  for (bool bypassed : {false, true}) {
    SCOPED_TRACE(bypassed);
    InProcessInstance instance;
    // For a synthesiser the third component has two outputs as well, but no input stem, hence the
    // 0 input channels below.
    ASSERT_TRUE(instance.host->selectComponent(kStereoToStereo));
    EXPECT_EQ(instance.host->inputChannels(), 0);
    instance.host->setParameter("", bypassed ? 1.0 : 0.0);
    Buffers buffers(0, 2, 48);  // outputs start at 7
    // There are no inputs, so a null pointer array is passed and must not be read.
    instance.host->process(nullptr, buffers.outPointers.data(), 48);
    // The probe only scales its input, so zeros here mean it was fed silence and not leftover
    // scratch data. When bypassed, silence must still be written, or the starting 7 would remain.
    for (const auto& out : buffers.out) EXPECT_EQ(out, std::vector<float>(48, 0.f));
    EXPECT_EQ(instance.probe()->processedFrames, bypassed ? 0 : 48);
  }
}

TEST_F(AdapterProcessingTest, ContextWithoutInstanceOrEffectIsSkipped) {
  InProcessInstance instance;
  ASSERT_TRUE(instance.host->selectComponent(kStereoToStereo));
  // The callback is taken from the description and called directly, because the contexts below are
  // ones the host object would not build.
  const AAX_CProcessProc proc = instance.description.effect()->components[kStereoToStereo].processProc;
  // No input sample is zero, so either processing or passing through would leave a mark in the
  // zeroed outputs.
  float left[8] = {1, 2, 3, 4, 5, 6, 7, 8}, right[8] = {8, 7, 6, 5, 4, 3, 2, 1};
  float outLeft[8] = {}, outRight[8] = {};
  float* inputs[2] = {left, right};
  float* outputs[2] = {outLeft, outRight};
  int32_t frames = 8;
  float rate = 44100.f;
  int64_t clock = 0;
  VOV2UVO_PrivateBlock noInstance = {nullptr, nullptr, nullptr, nullptr};
  // Filled in the order of the described fields: five audio and clock pointers, the two nodes,
  // then the private block. The first context has no block at all; the second has one whose
  // pointers are null.
  VOV2UVO_Context contexts[2] = {
      {inputs, outputs, &frames, &rate, &clock, nullptr, nullptr, nullptr},
      {inputs, outputs, &frames, &rate, &clock, nullptr, nullptr, &noInstance},
  };
  void* batch[2] = {&contexts[0], &contexts[1]};
  // The batch is a half-open range: the end pointer stands one past the last context.
  proc(batch, batch + 2);
  for (float sample : outLeft) EXPECT_EQ(sample, 0.f);
  for (float sample : outRight) EXPECT_EQ(sample, 0.f);
  // The instance exists and has this component selected, but nothing in the contexts refers to it,
  // so its effect must not run.
  EXPECT_EQ(instance.probe()->processedFrames, 0);
}

}  // namespace
