// Every deliverable of the bundle, driven as a careful host validator
// drives it: hostile indexes and values, garbled chunks of every size, bad
// input samples against a clean twin, parameter jumps and sweeps, odd rates
// and block sizes. Output must stay finite, parameters must read back in
// 0..1 and text answers must stay inside the host's buffers. The seed is
// fixed (TARNWELL_FUZZ_SEED overrides it).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BundleDrive.h"
#include "Dialogs.h"

using namespace bundledrive;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const float kHostileValues[] = {kNaN, kInf, -kInf, -1.f, 2.f, 1e30f, -1e30f, 1e-40f};

// Deliverables whose audio half of the robustness work has not landed yet:
// the checks run and report, but do not fail for them. Empty them as the
// plug-ins are mended.
const std::set<std::string> kBadSamplesKnownFailing = {};
const std::set<std::string> kJumpsKnownFailing = {};

// Answers every box and dialog, counting the boxes, so nothing waits for a user.
class QuietUser : public OsResponder {
 public:
  DialogAnswer messageBox(const char*, const char*, MessageBoxButtons buttons, MessageBoxIcon) override {
    ++boxes;
    return buttons == kButtonsYesNo ? kAnswerNo : kAnswerOk;
  }
  bool askText(const char*, const char*, char*, size_t) override { return false; }
  int boxes = 0;
};

// A text answer written into a buffer of canary bytes: within limit bytes,
// terminated there, nothing past it touched.
bool textStaysInside(AEffect* e, VstInt32 opcode, VstInt32 index, size_t limit, std::string& shown) {
  unsigned char buffer[512];
  std::memset(buffer, 0xA5, sizeof buffer);
  e->dispatcher(e, opcode, index, 0, buffer, 0.f);
  for (size_t k = limit; k < sizeof buffer; ++k)
    if (buffer[k] != 0xA5) {
      shown = "wrote byte " + std::to_string(k);
      return false;
    }
  // Untouched is an empty answer some plug-ins give for what they do not know.
  if (buffer[0] == 0xA5) return true;
  const void* end = std::memchr(buffer, 0, limit);
  if (!end) {
    shown = "no terminator within " + std::to_string(limit);
    return false;
  }
  return true;
}

class BundleFuzz : public ::testing::TestWithParam<Deliverable> {
 protected:
  void SetUp() override { Dialogs::setResponder(&user); }
  void TearDown() override { Dialogs::setResponder(nullptr); }

  // Every parameter reads back as a number in 0..1.
  static void expectUnitValues(Rig& rig, const char* after) {
    for (VstInt32 i = 0; i < rig.numParams(); ++i) {
      const float v = rig.vst().getParameter(i);
      EXPECT_TRUE(v >= 0.f && v <= 1.f) << "parameter " << i << " reads " << v << " after " << after;
    }
  }

  static void runSignal(Rig& rig, int64_t& n, int frames) {
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < 2; ++c) rig.in(c)[i] = signal(n + i, c);
    n += frames;
    rig.process(frames);
  }

  QuietUser user;
};

TEST_P(BundleFuzz, HostileIndexesAndTextsStayInside) {
  Rig rig(GetParam().path);
  ASSERT_TRUE(rig.ok()) << rig.error();
  AEffect* e = rig.effect();
  const VstInt32 n = rig.numParams();
  std::vector<VstInt32> indexes = {INT_MIN, INT_MIN + 1, -2, -1, n, n + 1, INT_MAX - 1, INT_MAX};
  for (VstInt32 k = 0; k <= 12; ++k) indexes.push_back(n + k);
  for (VstInt32 i = 0; i < n; ++i) indexes.push_back(i);

  struct Text {
    VstInt32 opcode;
    size_t limit;
    const char* what;
  };
  // Parameter texts: hosts hand out 32 bytes in practice (VST 2.4 names 8).
  const Text parameterTexts[] = {{effGetParamName, 32, "name"}, {effGetParamLabel, 32, "label"},
                                 {effGetParamDisplay, 32, "display"}};
  std::string why;
  for (VstInt32 index : indexes) {
    SCOPED_TRACE("index " + std::to_string(index));
    EXPECT_TRUE(std::isfinite(rig.vst().getParameter(index)));
    for (const Text& t : parameterTexts) EXPECT_TRUE(textStaysInside(e, t.opcode, index, t.limit, why)) << t.what << ": " << why;
    EXPECT_TRUE(textStaysInside(e, effGetProgramNameIndexed, index, kVstMaxProgNameLen, why)) << why;
    if (index < 0 || index >= n) rig.vst().setParameter(index, 0.5f);
    e->dispatcher(e, effSetProgram, 0, index, nullptr, 0.f);
    EXPECT_TRUE(textStaysInside(e, effGetProgramName, 0, kVstMaxProgNameLen, why)) << why;
  }
  const Text identity[] = {{effGetEffectName, kVstMaxEffectNameLen, "effect name"},
                           {effGetVendorString, kVstMaxVendorStrLen, "vendor"},
                           {effGetProductString, kVstMaxProductStrLen, "product"}};
  for (const Text& t : identity) EXPECT_TRUE(textStaysInside(e, t.opcode, 0, t.limit, why)) << t.what << ": " << why;

  // A long program name from the host is kept whole inside the plug-in but
  // handed back in the host's 24 bytes.
  char longName[64];
  std::memset(longName, 'N', sizeof longName - 1);
  longName[sizeof longName - 1] = 0;
  e->dispatcher(e, effSetProgramName, 0, 0, longName, 0.f);
  EXPECT_TRUE(textStaysInside(e, effGetProgramName, 0, kVstMaxProgNameLen, why)) << why;

  int64_t t = 0;
  for (int b = 0; b < 4; ++b) {
    runSignal(rig, t, 256);
    EXPECT_TRUE(rig.finite(256));
  }
  expectUnitValues(rig, "hostile indexes");
}

TEST_P(BundleFuzz, HostileValuesKeepParametersInsideZeroToOne) {
  Rig rig(GetParam().path);
  ASSERT_TRUE(rig.ok()) << rig.error();
  int64_t t = 0;
  for (VstInt32 i = 0; i < rig.numParams(); ++i) {
    for (float v : kHostileValues) {
      rig.vst().setParameter(i, v);
      const float back = rig.vst().getParameter(i);
      EXPECT_TRUE(back >= 0.f && back <= 1.f) << "parameter " << i << " set to " << v << " reads " << back;
      runSignal(rig, t, 64);
      ASSERT_TRUE(rig.finite(64)) << "parameter " << i << " set to " << v;
    }
    rig.vst().setParameter(i, 0.5f);
  }
  expectUnitValues(rig, "hostile values");
}

TEST_P(BundleFuzz, GarbledChunksOfEverySize) {
  Rig rig(GetParam().path);
  ASSERT_TRUE(rig.ok()) << rig.error();
  std::mt19937 random(seedFor(GetParam().product, 1));
  const std::vector<uint8_t> valid = rig.vst().getChunk();
  const size_t largest = std::max<size_t>(valid.size(), 64) + 16;
  int64_t t = 0;
  auto check = [&](const std::vector<uint8_t>& chunk, const std::string& what) {
    SCOPED_TRACE(what + ", " + std::to_string(chunk.size()) + " bytes");
    rig.vst().setChunk(chunk);
    runSignal(rig, t, 64);
    ASSERT_TRUE(rig.finite(64));
    expectUnitValues(rig, "a chunk");
    std::string why;
    EXPECT_TRUE(textStaysInside(rig.effect(), effGetProgramName, 0, kVstMaxProgNameLen, why)) << why;
    // A chunk taken back after any chunk is itself accepted.
    const std::vector<uint8_t> back = rig.vst().getChunk();
    if (!valid.empty()) {
      EXPECT_EQ(back.size(), valid.size());
    }
  };
  for (size_t size = 1; size <= largest; ++size) {
    std::vector<uint8_t> chunk(size);
    for (uint8_t& b : chunk) b = (uint8_t)random();
    check(chunk, "random bytes");
  }
  // The valid chunk with its words turned hostile, one kind at a time.
  if (valid.size() >= 8) {
    const float words[] = {kNaN, kInf, -kInf, 1e30f, -1.f, 2.f};
    for (float w : words) {
      std::vector<uint8_t> chunk = valid;
      for (size_t at = 4; at + 4 <= chunk.size(); at += 4) std::memcpy(&chunk[at], &w, 4);
      check(chunk, "every word " + std::to_string(w));
      for (size_t cut = 1; cut < chunk.size(); cut += 1 + chunk.size() / 7) {
        std::vector<uint8_t> shorter(chunk.begin(), chunk.begin() + (long)cut);
        check(shorter, "cut hostile words");
      }
    }
  }
  check(std::vector<uint8_t>(1 << 16, 0xFF), "a huge chunk");
  rig.vst().setChunk(valid);
}

// One bad sample (NaN, an infinity, a finite absurd value) in the middle of
// a normal signal. NaN and infinities enter as silence, so afterwards the
// output is the clean twin's (given zeros there); an absurd finite sample
// may ring out but must neither stay non-finite nor silence the plug-in.
TEST_P(BundleFuzz, ABadSampleIsForgotten) {
  const std::string& product = GetParam().product;
  const bool known = kBadSamplesKnownFailing.count(product) != 0;
  Rig dirty(GetParam().path), clean(GetParam().path);
  ASSERT_TRUE(dirty.ok() && clean.ok()) << dirty.error();
  const int kBlock = 512;
  int64_t t = 0;
  std::vector<std::string> faults;
  auto block = [&](float bad, int badAt) {
    for (int i = 0; i < kBlock; ++i)
      for (int c = 0; c < 2; ++c) dirty.in(c)[i] = clean.in(c)[i] = signal(t + i, c);
    if (badAt >= 0) {
      dirty.in(0)[badAt] = bad;
      dirty.in(1)[badAt + 3] = bad;
      clean.in(0)[badAt] = clean.in(1)[badAt + 3] = 0.f;
    }
    t += kBlock;
    dirty.process(kBlock);
    clean.process(kBlock);
  };
  for (int b = 0; b < 20; ++b) block(0.f, -1);
  struct Case {
    float sample;
    const char* what;
    int settleBlocks;  // before the comparison window
    bool matchTwin;
  };
  const Case cases[] = {{kNaN, "NaN", 40, true},
                        {kInf, "+inf", 40, true},
                        {-kInf, "-inf", 40, true},
                        {std::numeric_limits<float>::max(), "FLT_MAX", 200, false},
                        {1e30f, "1e30", 200, false}};
  for (const Case& c : cases) {
    block(c.sample, 100);
    bool finite = dirty.finite(kBlock);
    for (int b = 0; b < c.settleBlocks; ++b) {
      block(0.f, -1);
      finite = finite && dirty.finite(kBlock);
    }
    double dirtyEnergy = 0.0, cleanEnergy = 0.0, dirtyPeak = 0.0;
    for (int b = 0; b < 20; ++b) {
      block(0.f, -1);
      finite = finite && dirty.finite(kBlock);
      dirtyEnergy += dirty.sumSquares(kBlock);
      cleanEnergy += clean.sumSquares(kBlock);
      dirtyPeak = std::max(dirtyPeak, dirty.peak(kBlock));
    }
    const double ratio = cleanEnergy > 0.0 ? dirtyEnergy / cleanEnergy : (dirtyEnergy > 0.0 ? 1e9 : 1.0);
    std::string fault;
    if (!finite)
      fault = "non-finite output";
    else if (cleanEnergy > 1e-12 && ratio < (c.matchTwin ? 0.5 : 0.0625))
      fault = "silenced (energy ratio " + std::to_string(ratio) + ")";
    else if (c.matchTwin && cleanEnergy > 1e-12 && ratio > 2.0)
      fault = "louder than its twin (energy ratio " + std::to_string(ratio) + ")";
    else if (dirtyPeak > 1e4)
      fault = "peaks at " + std::to_string(dirtyPeak);
    if (!fault.empty()) faults.push_back(std::string(c.what) + ": " + fault);
    if (!finite) break;  // the rest would only repeat it
  }
  std::string report;
  for (const std::string& f : faults) report += "\n  " + f;
  if (known) {
    if (!faults.empty()) std::printf("[known failing] %s after a bad sample:%s\n", product.c_str(), report.c_str());
    return;
  }
  EXPECT_TRUE(faults.empty()) << product << " after a bad sample:" << report;
}

// Settings moving as fast automation and preset browsing move them: one to
// three parameters jumping every 64 frames, then every parameter toggled
// between its ends every few blocks (a cutoff from one end to the other).
TEST_P(BundleFuzz, JumpsAndSweepsStayFiniteAndBounded) {
  const std::string& product = GetParam().product;
  const bool known = kJumpsKnownFailing.count(product) != 0;
  Rig rig(GetParam().path);
  ASSERT_TRUE(rig.ok()) << rig.error();
  std::mt19937 random(seedFor(product, 2));
  const VstInt32 n = rig.numParams();
  int64_t t = 0;
  std::string fault;
  double worst = 0.0;
  auto step = [&](int frames, const std::string& what) {
    runSignal(rig, t, frames);
    worst = std::max(worst, rig.peak(frames));
    if (fault.empty() && !rig.finite(frames)) fault = "non-finite output " + what;
  };
  if (n > 0) {
    for (int b = 0; b < 2000 && fault.empty(); ++b) {
      const int moving = 1 + (int)(random() % 3);
      for (int k = 0; k < moving; ++k) {
        const VstInt32 index = (VstInt32)(random() % (uint32_t)n);
        const uint32_t pick = random() % 8;
        const float value = pick == 0 ? 0.f : (pick == 1 ? 1.f : (float)(random() % 10001) / 10000.f);
        rig.vst().setParameter(index, value);
      }
      step(64, "under random jumps");
    }
    for (VstInt32 i = 0; i < n && fault.empty(); ++i) {
      for (int toggle = 0; toggle < 8 && fault.empty(); ++toggle) {
        rig.vst().setParameter(i, toggle % 2 ? 0.f : 1.f);
        for (int b = 0; b < 3; ++b) step(128, "with parameter " + std::to_string(i) + " toggled");
      }
      rig.vst().setParameter(i, 0.5f);
    }
  }
  if (fault.empty() && worst > 1e4) fault = "peaks at " + std::to_string(worst);
  if (known) {
    if (!fault.empty()) std::printf("[known failing] %s: %s\n", product.c_str(), fault.c_str());
    return;
  }
  EXPECT_TRUE(fault.empty()) << fault;
  expectUnitValues(rig, "jumps");
}

// Rates from 1 Hz to 384 kHz and blocks from none to the largest, each after
// a suspend and resume as a host changes them.
TEST_P(BundleFuzz, OddRatesAndBlockSizes) {
  Rig rig(GetParam().path);
  ASSERT_TRUE(rig.ok()) << rig.error();
  int64_t t = 0;
  for (double rate : {1.0, 8000.0, 384000.0, 44100.0}) {
    SCOPED_TRACE(rate);
    rig.vst().suspend();
    rig.vst().setSampleRate(rate);
    rig.vst().resume();
    rig.processDirect(0);
    for (int frames : {1, 7, Rig::kMaxBlock}) {
      runSignal(rig, t, frames);
      ASSERT_TRUE(rig.finite(frames)) << frames << " frames";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bundle, BundleFuzz, ::testing::ValuesIn(deliverables()),
                         [](const ::testing::TestParamInfo<Deliverable>& info) { return testName(info.param); });

TEST(BundleList, NamesTheDeliverables) {
  // Guards the list the parameterised tests walk: an empty or unreadable
  // list would run no case at all.
  EXPECT_GE(deliverables().size(), 40u);
}

}  // namespace
