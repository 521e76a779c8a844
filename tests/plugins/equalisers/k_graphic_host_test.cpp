// K-Graphic EQ as a host loads it: what the host reads, the chunk round
// trip, sound through the deliverable at every rate and block size, and wild
// host input.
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

const char kFile[] = "K-GraphicEQ";

std::string display(AEffect* e, VstInt32 index) {
  char text[256] = {0};
  e->dispatcher(e, effGetParamDisplay, index, 0, text, 0.f);
  return text;
}

}  // namespace

TEST(KGraphicHost, WhatAHostReads) {
  int status = 0;
  const std::string info = runCommand(std::string(TARNWELL_HOST_PATH) + " info '" + skarn_test::libraryPath(kFile) + "'", status);
  ASSERT_EQ(status, 0) << info;
  for (const char* line : {"effect name: K-Graphic EQ", "vendor: Tarnwell", "product: K-Graphic EQ",
                           "unique ID: Kgq8", "inputs: 2", "outputs: 2", "programs: 3 (current 0)",
                           "program 0: Welcome...", "program 1: HiFi Mix EQ", "program 2: Telephone",
                           "parameters: 21", "param 0: 40Hz = 0.0 dB  (0.500000)", "param 15: Q = 1.0  (0.500000)",
                           "param 16: Input Level = 0.0 dB", "param 18: Limiter = OFF",
                           "param 20: Meter Switch = 50.0  (0.500000)", "chunk size: 112"})
    EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
  const std::string trip =
      runCommand(std::string(TARNWELL_HOST_PATH) + " chunk '" + skarn_test::libraryPath(kFile) + "' roundtrip", status);
  EXPECT_EQ(status, 0) << trip;
  EXPECT_NE(trip.find("round trip OK: 112 bytes"), std::string::npos) << trip;
}

TEST(KGraphicHost, SoundAtEveryRateAndBlockSize) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    Stereo reference;
    for (VstInt32 block : {1, 64, 512, 4096}) {
      Rig rig(kFile, rate);
      ASSERT_TRUE(rig.ok());
      AEffect* e = rig.effect();
      e->dispatcher(e, effSetProgram, 0, 1, nullptr, 0.f);
      e->setParameter(e, 18, 1.f);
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
  // Flat bands at 0 dB levels: a sine comes back at its own size, and a
  // +24 dB band at 1 kHz multiplies it by 15.85.
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  const Stereo tone = skarn_test::sine(44100, 1000, 0.01);
  EXPECT_NEAR(skarn_test::rms(rig.run(tone, 512).left, 22050, 44100), 0.01 / std::sqrt(2.0), 1e-5);
  rig.effect()->setParameter(rig.effect(), 7, 1.f);
  EXPECT_NEAR(skarn_test::rms(rig.run(tone, 512).left, 22050, 44100) / (0.01 / std::sqrt(2.0)), 15.849, 0.05);
}

TEST(KGraphicHost, WildHostInput) {
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  AEffect* e = rig.effect();
  for (VstInt32 i = 0; i < 21; ++i) {
    e->setParameter(e, i, std::nanf(""));
    e->setParameter(e, i, i % 2 ? 40.f : -40.f);
  }
  // Held to 0..1: even indexes got -40, odd ones +40.
  EXPECT_EQ(display(e, 0), "-24.0 dB");
  EXPECT_EQ(display(e, 1), "24.0 dB");
  std::vector<unsigned char> junk(1000, 0xFF);
  for (VstInt32 size : {3, 112, 1000}) e->dispatcher(e, effSetChunk, 0, size, junk.data(), 0.f);
  const Stereo out = rig.run(skarn_test::testSignal(20000), 512);
  EXPECT_TRUE(skarn_test::allFiniteAndNormal(out));
}
