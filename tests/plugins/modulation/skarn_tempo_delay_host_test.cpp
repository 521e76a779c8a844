// The Skarn Tempo Delay deliverable loaded from the bundle: host answers, the
// chunk, and the taps following the host's tempo with Sync on (and the
// plug-in's own tempo with it off).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SkarnRig.h"

using skarn_test::Rig;
using skarn_test::Stereo;

namespace {

const char* const kFile = "SkarnTempoDelay";

// Index of the first sample of the left output above half the tap level.
size_t firstEcho(Rig& rig, size_t frames) {
  Stereo in(frames);
  in.left[0] = 1.f;
  const Stereo out = rig.run(in, 512);
  for (size_t i = 1; i < frames; ++i)
    if (out.left[i] > 0.25f) return i;
  return 0;
}

}  // namespace

TEST(SkarnTempoDelayHost, AnswersAndChunk) {
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  EXPECT_EQ(rig.vst().getEffectName(), "Skarn Tempo Delay");
  EXPECT_EQ(rig.vst().getProductString(), "Skarn Tempo Delay");
  EXPECT_EQ(rig.vst().getUniqueIdText(), "Stm5");
  EXPECT_EQ(rig.vst().getNumParams(), 28);
  EXPECT_EQ(rig.vst().getNumPrograms(), 1);
  EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
  EXPECT_EQ(rig.vst().getParameterName(24), "Master Level");
  EXPECT_EQ(rig.vst().getParameterLabel(27), "Hz");
  const std::vector<uint8_t> chunk = rig.vst().getChunk(true);
  EXPECT_EQ(chunk.size(), 148u);
  EXPECT_TRUE(rig.vst().setChunk(chunk, true));
}

// Tap 1 alone (a quarter note, hard left, level 50 %), mix 100 %, no
// feedback: the echo arrives one quarter note of the host's tempo later.
TEST(SkarnTempoDelayHost, TapFollowsTheHostTempo) {
  struct Case { bool sync; double hostBpm; double bpm; };
  const Case cases[] = {{true, 97, 97}, {true, 133, 133}, {true, 61, 61}, {false, 97, 117.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sync " << c.sync << " host " << c.hostBpm);
    Rig rig(kFile);
    ASSERT_TRUE(rig.ok());
    rig.vst().setTempo(c.hostBpm);
    rig.vst().setParameter(2, 0.1f);  // own tempo 117.9
    rig.vst().setParameter(3, c.sync ? 1.f : 0.f);
    rig.vst().setParameter(4, 1.f);
    rig.vst().setParameter(11, 0.f);
    rig.vst().setParameter(17, 0.f);
    rig.vst().setParameter(23, 0.f);
    rig.run(Stereo(200000), 512);  // the tap delay glides to its time
    const double samples = 44.1 * 60000.0 / c.bpm;
    const size_t echo = firstEcho(rig, (size_t)samples + 2000);
    EXPECT_EQ(echo, (size_t)std::ceil(samples) - 1);
  }
}

namespace {

const std::string kPath = std::string(TARNWELL_BUNDLE_DIR) + "/SkarnTempoDelay.so";

}  // namespace
