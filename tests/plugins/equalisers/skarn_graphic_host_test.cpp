// Skarn Graphic Equalizer as a host loads it: what the host reads, the chunk
// round trip, sound through the deliverable at every rate and block size,
// and wild host input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "SkarnRig.h"

using skarn_test::Rig;
using skarn_test::Stereo;

namespace {

const char kFile[] = "SkarnGraphicEqualizer";

std::string display(AEffect* e, VstInt32 index) {
  char text[256] = {0};
  e->dispatcher(e, effGetParamDisplay, index, 0, text, 0.f);
  return text;
}

}  // namespace

TEST(SkarnGraphicHost, WhatAHostReads) {
  int status = 0;
  const std::string info = runCommand(std::string(TARNWELL_HOST_PATH) + " info '" + skarn_test::libraryPath(kFile) + "'", status);
  ASSERT_EQ(status, 0) << info;
  for (const char* line : {"effect name: Skarn Graphic Equalizer", "vendor: Tarnwell",
                           "product: Skarn Graphic Equalizer", "unique ID: Sqg6", "inputs: 2", "outputs: 2",
                           "program 0: Factory Setting", "parameters: 17", "param 0: Internal Use = Off",
                           "param 1: Bypass = Off", "param 2: 30 Hz = 0.00 dB (0.500000)",
                           "param 14: Q = 0.80  (0.466667)", "param 15: Output Level = 0.00 dB (0.500000)",
                           "param 16: Limiter = On  (1.000000)", "chunk size: 104"})
    EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
  const std::string trip =
      runCommand(std::string(TARNWELL_HOST_PATH) + " chunk '" + skarn_test::libraryPath(kFile) + "' roundtrip", status);
  EXPECT_EQ(status, 0) << trip;
  EXPECT_NE(trip.find("round trip OK: 104 bytes"), std::string::npos) << trip;
}

TEST(SkarnGraphicHost, SoundAtEveryRateAndBlockSize) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    Stereo reference;
    for (VstInt32 block : {1, 64, 512, 4096}) {
      Rig rig(kFile, rate);
      ASSERT_TRUE(rig.ok());
      AEffect* e = rig.effect();
      for (VstInt32 i = 2; i < 14; ++i) e->setParameter(e, i, 0.07f * (float)i);
      const Stereo out = rig.run(skarn_test::testSignal(8192, rate), block);
      ASSERT_TRUE(skarn_test::allFiniteAndNormal(out));
      if (block == 1) {
        reference = out;
        continue;
      }
      EXPECT_EQ(out.left, reference.left) << block;
      EXPECT_EQ(out.right, reference.right) << block;
    }
  }
  // Flat bands at 0 dB: a quiet sine comes back at its size but for the
  // limiter's resting gain, and the 1.6 kHz band at +12 dB (limiter off)
  // multiplies a 1.6 kHz sine by 3.98.
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  const Stereo tone = skarn_test::sine(44100, 1600, 0.01);
  // The limiter rests at -0.05 dB.
  EXPECT_NEAR(skarn_test::rms(rig.run(tone, 512).left, 22050, 44100) / (0.01 / std::sqrt(2.0)),
              std::pow(10.0, -0.05 / 20.0), 1e-3);
  rig.effect()->setParameter(rig.effect(), 16, 0.f);
  rig.effect()->setParameter(rig.effect(), 8, 1.f);
  EXPECT_NEAR(skarn_test::rms(rig.run(tone, 512).left, 22050, 44100) / (0.01 / std::sqrt(2.0)), 3.981, 0.02);
}

TEST(SkarnGraphicHost, WildHostInput) {
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  AEffect* e = rig.effect();
  for (VstInt32 i = 0; i < 17; ++i) {
    e->setParameter(e, i, std::nanf(""));
    e->setParameter(e, i, i % 2 ? 40.f : -40.f);
  }
  EXPECT_EQ(display(e, 2), "-12.00");
  EXPECT_EQ(display(e, 3), "12.00");
  std::vector<unsigned char> junk(1000, 0xFF);
  for (VstInt32 size : {3, 104, 1000}) e->dispatcher(e, effSetChunk, 0, size, junk.data(), 0.f);
  const Stereo out = rig.run(skarn_test::testSignal(20000), 512);
  EXPECT_TRUE(skarn_test::allFiniteAndNormal(out));
}
