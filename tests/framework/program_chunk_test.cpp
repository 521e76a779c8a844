// The program bank and the host chunk: exact bytes, round trips, refusals,
// names, stepping through presets, and the first generation's programs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "Dialogs.h"
#include "EffectFactory.h"
#include "RecordBytes.h"
#include "TestEditor.h"

namespace {

using recordbytes::bytesOf;

// NaN is unequal to everything, itself included, so tests compare the value that replaces it and
// not the NaN.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Normalised defaults of the test effects, from their taper laws.
std::vector<float> gen2Defaults() {
  // The third value is the middle one of steps 1 to 3, which reads back as 0.5001. The fourth is
  // log2(50) / log2(1000), about 0.566: where 1000 lies on a logarithmic scale that begins at 20.
  return {0.f, 0.5f, 0.5001f, (float)(std::log2(1000.0 / 20.0) / std::log2(1000.0)), 0.5f};
}
std::vector<float> gen4Defaults() {
  // About 0.520, 0.499 and 0.158 after the leading 0. They are computed the way the tapers do it,
  // so the bytes can be compared exactly.
  return {0.f, (float)(std::log(11.0) / std::log(101.0)), (float)std::sqrt(249.0 / 999.0), (float)(3.0 / 19.0)};
}

// Copies the chunk at once, because the pointer leads into the effect's own bank and later changes
// would show through it. EXPECT is used since ASSERT doesn't compile in a function that returns a
// value.
std::vector<uint8_t> chunkOf(CTarnwellVST& effect) {
  void* data = nullptr;
  const VstInt32 size = effect.getChunk(&data);
  EXPECT_EQ(data, effect.getBank().data(effect.getCurrentProgramIndex()));  // the record itself, byte for byte
  return bytesOf(data, size);
}

// Stands in for the system's message box: it notes what would have been shown and answers OK, so
// no test waits for a user.
struct MessageRecorder : OsResponder {
  DialogAnswer messageBox(const char* caption, const char* text, MessageBoxButtons buttons,
                          MessageBoxIcon icon) override {
    captions.push_back(caption);
    texts.push_back(text);
    this->buttons = buttons;
    this->icon = icon;
    return kAnswerOk;
  }
  bool askText(const char*, const char*, char*, size_t) override { return false; }
  std::vector<std::string> captions, texts;
  // Both start with values the tests don't expect, so a match proves that the effect passed them.
  MessageBoxButtons buttons = kButtonsYesNo;
  MessageBoxIcon icon = kIconNone;
};

// Installs a responder for one scope and takes it out again at the end. Declare it after the
// responder, so that it is destroyed first and no pointer to a dead object stays behind.
struct ResponderScope {
  explicit ResponderScope(OsResponder* r) { Dialogs::setResponder(r); }
  ~ResponderScope() { Dialogs::setResponder(nullptr); }
};

TEST(HostChunk, FreshChunksHoldTagNameAndDefaults) {
  struct Case {
    const char* what;
    // A function and not an object, so that a fresh effect is built inside the loop for its own
    // row.
    std::function<CTarnwellVST*()> make;
    uint32_t tag;
    const char* name;
    std::vector<float> values;
  };
  audioMasterCallback host = fakehost::callback;
  const Case cases[] = {
      {"Merrow", [=] { return new FrameworkGen2Effect(host, EffectFamily::kMerrow); }, 0, "Factory Setting",
       gen2Defaults()},
      {"Skarn", [=] { return new FrameworkGen2Effect(host, EffectFamily::kSkarn); }, 0, "Untitled", gen2Defaults()},
      {"fourth", [=] { return new FrameworkGen4Effect(host); }, (uint32_t)FrameworkGen4Effect::kUniqueId,
       "Factory Setting", gen4Defaults()},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CTarnwellVST> effect(c.make());
    // The two second-generation families differ only in the name: Merrow's record carries the
    // program's name, Skarn's its own "Untitled". Both have tag 0, while the fourth generation
    // stamps its id from the start.
    EXPECT_EQ(chunkOf(*effect), recordbytes::tagged(c.tag, c.name, c.values)) << c.what;
  }
  // The tag's four characters lie reversed in the bytes.
  FrameworkGen4Effect fourth(host);
  const std::vector<uint8_t> bytes = chunkOf(fourth);
  // CCONST puts its first character in the highest byte, and a little-endian machine stores the
  // lowest byte first, so 'FwG4' reads backwards.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "4GwF");
  EXPECT_EQ(bytes.size(), 36u + 4 * 4);
}

TEST(HostChunk, FirstGenerationChunkIsValuesThenName) {
  FrameworkGen1Effect effect(fakehost::callback);
  effect.setParameter(1, 0.125f);
  const std::vector<uint8_t> bytes = chunkOf(effect);
  // There is no tag here: four floats fill bytes 0 to 15 and the 28-byte name follows, 44 bytes in
  // all.
  EXPECT_EQ(bytes, recordbytes::firstStyle({0.5f, 0.125f, 0.f, 1.f}, "Clean"));
  EXPECT_EQ(bytes.size(), 4u * 4 + 28);
}

TEST(HostChunk, RoundTripsByteForByteInEveryGeneration) {
  for (const EffectKind& kind : allEffectKinds()) {
    SCOPED_TRACE(kind.product);
    std::unique_ptr<CTarnwellVST> source(kind.make());
    // Values every test taper maps back exactly: the ends, a quarter of a
    // linear range, and the integer taper's middle step.
    for (VstInt32 i = 0; i < kind.numParams; ++i) source->setParameter(i, i % 2 ? 1.f : 0.f);
    // This runs after the loop because it overrides the 0 or 1 set there. The middle step reads
    // back as 0.5001, so starting from 0.5 would not give identical bytes.
    if (kind.generation == 2) source->setParameter(FrameworkGen2Effect::kMode, 0.5001f);
    if (kind.generation == 2) source->setParameter(FrameworkGen2Effect::kMix, 0.25f);
    char name[] = "Round Trip";
    source->setProgramName(name);
    const std::vector<uint8_t> saved = chunkOf(*source);

    std::unique_ptr<CTarnwellVST> target(kind.make());
    EXPECT_EQ(target->setChunk((void*)saved.data(), (VstInt32)saved.size()), 1);
    // Whatever was current before, a chunk goes into record 1 and makes it the current one.
    EXPECT_EQ(target->getCurrentProgramIndex(), 1);
    EXPECT_EQ(chunkOf(*target), saved);
    char restored[32];
    target->getProgramName(restored);
    // Second- and third-generation records other than Merrow's keep a name of their own. The
    // rename of the source never reached its record, so the target gets "Untitled".
    const bool keepsRecordName = (kind.generation == 2 || kind.generation == 3) && !kind.merrow;
    EXPECT_STREQ(restored, keepsRecordName ? "Untitled" : "Round Trip");
  }
}

TEST(HostChunk, NameRuleAfterTheHostRenamesTheProgram) {
  for (const EffectKind& kind : allEffectKinds()) {
    // The first generation has no tag and keeps its name behind the values, so reading at offset 4
    // would give float bytes.
    if (kind.generation == 1) continue;
    std::unique_ptr<CTarnwellVST> effect(kind.make());
    char name[] = "Renamed";
    effect->setProgramName(name);
    const std::vector<uint8_t> bytes = chunkOf(*effect);
    // The name starts right after the 4-byte tag.
    const std::string chunkName(reinterpret_cast<const char*>(bytes.data() + 4));
    const bool followsProgram = kind.merrow || kind.generation >= 4;
    EXPECT_EQ(chunkName, followsProgram ? "Renamed" : "Untitled") << kind.product;
  }
}

TEST(HostChunk, RefusedChunksChangeNothingButTheCurrentRecord) {
  for (const EffectKind& kind : allEffectKinds()) {
    SCOPED_TRACE(kind.product);
    std::unique_ptr<CTarnwellVST> effect(kind.make());
    // Puts the first generation on a program other than 1, so that the move to record 1 can be
    // seen. The parameters must still be those of program 2 afterwards.
    if (kind.generation == 1) effect->setProgram(2);
    const VstInt32 size = effect->getBank().recordSize();
    const VstInt32 target = 1;
    const std::vector<uint8_t> before = bytesOf(effect->getBank().data(target), size);
    std::vector<float> parameters;
    for (VstInt32 i = 0; i < kind.numParams; ++i) parameters.push_back(effect->getParameter(i));

    // One byte more than a record, filled with 0x41, so that a copy made before the size check
    // would leave visible traces.
    std::vector<uint8_t> big(size + 1, 0x41);
    struct Case {
      const char* what;
      void* data;
      VstInt32 size;
    };
    // The sizes 0 and below come with a valid pointer, and the null pointer comes with a valid
    // size, so each row has one reason to be refused. A negative size taken as unsigned would look
    // huge.
    const Case cases[] = {{"one byte too long", big.data(), size + 1},
                          {"empty", big.data(), 0},
                          {"negative size", big.data(), -1},
                          {"very negative size", big.data(), -100000},
                          {"no data", nullptr, size}};
    MessageRecorder recorder;
    ResponderScope scope(&recorder);
    for (const Case& c : cases) {
      if (kind.generation == 5 && c.size > size) continue;  // takes the record instead, below
      EXPECT_EQ(effect->setChunk(c.data, c.size), 0) << c.what;
      // The current index becomes 1 even though the chunk is refused. Record 1 and the parameters
      // stay untouched, so index and sound may no longer belong together.
      EXPECT_EQ(effect->getCurrentProgramIndex(), target) << c.what;
      EXPECT_EQ(bytesOf(effect->getBank().data(target), size), before) << c.what;
      for (VstInt32 i = 0; i < kind.numParams; ++i) EXPECT_EQ(effect->getParameter(i), parameters[i]) << c.what;
    }
    // Only the fourth-generation effect tells the user, and only about the long chunk.
    if (kind.generation == 4) {
      // Five chunks were refused but one message is expected: the empty, negative and null ones
      // fail silently.
      ASSERT_EQ(recorder.captions.size(), 1u);
      EXPECT_EQ(recorder.captions[0], "Error -4588");
      EXPECT_EQ(recorder.texts[0],
                "Cannot load  the file: The selected file does not match the plug-in parameters. No change occurred.");
      EXPECT_EQ(recorder.buttons, kButtonsOk);
      EXPECT_EQ(recorder.icon, kIconError);
    } else {
      EXPECT_TRUE(recorder.captions.empty());
    }
  }
}

TEST(HostChunk, AnOversizeChunkCanBeTakenAsFarAsOneRecord) {
  FrameworkGen5Effect effect(fakehost::callback);
  std::vector<uint8_t> bytes = recordbytes::tagged(7, "Longer", {0.25f, 1.f, 0.f});
  // The record is 36 + 12 = 48 bytes and the chunk is 56. The first 48 are taken and the other 8
  // must not run into record 2.
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(effect.setChunk(bytes.data(), (VstInt32)bytes.size()), 1);
  EXPECT_EQ(bytesOf(effect.getBank().data(1), effect.getBank().recordSize()),
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + effect.getBank().recordSize()));
  EXPECT_STREQ(effect.currentProgramName(), "Longer");
  EXPECT_FLOAT_EQ(effect.getDefinition(FrameworkGen5Effect::kLevel)->value, -6.f);
}

TEST(HostChunk, AShortChunkKeepsTheRestOfRecordOne) {
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kMerrow);
  float* record = effect.getBank().values(1);
  // Gives record 1 known contents, so the values the chunk doesn't reach can be recognised
  // afterwards.
  for (int i = 0; i < 5; ++i) record[i] = 0.75f;
  const std::vector<uint8_t> full = recordbytes::tagged(9, "Short", {0.f, 0.25f, 0.f, 0.f, 0.f});
  // 44 of 56 bytes: the tag, the name and two values. The three remaining values keep what the
  // record held, whereas a short preset file fills them with defaults.
  EXPECT_EQ(effect.setChunk((void*)full.data(), 36 + 8), 1);
  EXPECT_EQ(effect.getBank().tag(1), 9);
  EXPECT_EQ(record[0], 0.f);
  EXPECT_EQ(record[1], 0.25f);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(record[i], 0.75f) << i;
  // The whole record is applied, kept values included: 0.75 in the record becomes a mix of 75.
  EXPECT_FLOAT_EQ(effect.getDefinition(FrameworkGen2Effect::kMix)->value, 75.f);
  EXPECT_STREQ(effect.currentProgramName(), "Short");
}

TEST(HostChunk, UnterminatedNamesAreCutInsideTheirField) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32, no terminator
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kMerrow);
  // All 32 bytes of the name field are letters, so reading it as a string would run on into the
  // first value.
  std::vector<uint8_t> bytes = recordbytes::tagged(0, letters, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f});
  ASSERT_EQ(effect.setChunk(bytes.data(), (VstInt32)bytes.size()), 1);
  EXPECT_EQ(std::string(effect.currentProgramName()), letters.substr(0, 31));
  char hostName[64];
  effect.getProgramName(hostName);
  // getProgramName stops at 23 characters and a terminator, the VST limit of 24 bytes, although
  // this buffer is larger and the effect itself keeps 31.
  EXPECT_EQ(std::string(hostName), letters.substr(0, 23));  // what a host's buffer holds
  EXPECT_EQ(effect.getBank().name(1)[31], 0);
  EXPECT_FLOAT_EQ(effect.getBank().values(1)[0], 0.2f);  // the values after the name are intact

  FrameworkGen1Effect first(fakehost::callback);
  // The name field is 28 bytes here, so 27 letters and a terminator remain.
  std::vector<uint8_t> firstBytes = recordbytes::firstStyle({0.1f, 0.2f, 0.3f, 0.4f}, letters.substr(0, 28));
  ASSERT_EQ(first.setChunk(firstBytes.data(), (VstInt32)firstBytes.size()), 1);
  EXPECT_EQ(first.getProgram(), 1);
  char name[64];
  first.getProgramName(name);
  EXPECT_EQ(std::string(name), letters.substr(0, 23));  // what a host's buffer holds
  EXPECT_EQ(std::string(first.getBank().name(1)), letters.substr(0, 27));
  EXPECT_TRUE(first.getProgramNameIndexed(0, 2, name));
  // Programs lie next to each other, so a terminator or letter written past the field would damage
  // this one.
  EXPECT_STREQ(name, "Hot");  // the next program is untouched
}

TEST(HostChunk, ValuesOutsideZeroToOneAreClamped) {
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  // Moves the frequency away from its default, so "kept where it was" can be told from "reset". It
  // is read back because the taper may return a slightly different number.
  effect.setParameter(FrameworkGen2Effect::kFrequency, 0.25f);
  const float frequencyBefore = effect.getParameter(FrameworkGen2Effect::kFrequency);
  std::vector<uint8_t> bytes = recordbytes::tagged(0, "Bad", {kInf, 1.5f, -0.5f, kNaN, 0.25f});
  // Bad values don't make the chunk fail. They are corrected one by one, and the corrected ones
  // are written back into the record, which is where the checks below read them.
  ASSERT_EQ(effect.setChunk(bytes.data(), (VstInt32)bytes.size()), 1);
  const float* values = effect.getBank().values(1);
  EXPECT_EQ(values[0], 0.f);  // the "Internal Use" parameter reads 0
  EXPECT_EQ(values[1], 1.f);
  EXPECT_EQ(values[2], 0.f);
  EXPECT_EQ(values[3], frequencyBefore);  // NaN keeps the parameter where it was
  // The clamped ends arrive as real settings: 1 gives the full 24 of gain and 0 gives the lowest
  // mode, 1.
  EXPECT_FLOAT_EQ(effect.getDefinition(FrameworkGen2Effect::kGain)->value, 24.f);
  EXPECT_EQ(effect.getDefinition(FrameworkGen2Effect::kMode)->value, 1.f);
  for (VstInt32 i = 0; i < FrameworkGen2Effect::kNumParams; ++i)
    EXPECT_TRUE(std::isfinite(effect.getDefinition(i)->value)) << i;
}

// Fills records 2 .. count - 1 as a preset folder would.
void fillPresets(CTarnwellVST& effect, VstInt32 count) {
  // Values are 0.1 times the record number, so record 3 holds 0.3 throughout. Tags are left alone,
  // and the count is set last. A count of 2 writes no record at all.
  for (VstInt32 r = 2; r < count; ++r) {
    effect.getBank().setName(r, ("Preset " + std::to_string(r)).c_str());
    float* values = effect.getBank().values(r);
    for (VstInt32 i = 0; i < effect.getNumParams(); ++i) values[i] = 0.1f * (float)r;
  }
  effect.setBankCount(count);
}

TEST(ProgramBank, NothingToStepThroughWithoutPresets) {
  for (const EffectKind& kind : allEffectKinds()) {
    if (kind.generation == 1) continue;
    std::unique_ptr<CTarnwellVST> effect(kind.make());
    const VstInt32 start = effect->getCurrentIndex();
    effect->nextProgram();
    EXPECT_EQ(effect->getCurrentIndex(), start) << kind.product;
    effect->previousProgram();
    EXPECT_EQ(effect->getCurrentIndex(), start) << kind.product;
    effect->loadProgram(2);
    EXPECT_EQ(effect->getCurrentIndex(), start) << kind.product;
    char name[32] = "sentinel";
    // Without presets even records 0 and 1 have no indexed name, and the caller's buffer keeps its
    // text.
    for (VstInt32 index : {-1, 0, 1, 2}) EXPECT_FALSE(effect->getProgramRecordNameIndexed(0, index, name));
    EXPECT_STREQ(name, "sentinel");
  }
}

TEST(ProgramBank, NextAndPreviousWrapInsideThePresets) {
  struct Case {
    VstInt32 from;
    bool next;
    VstInt32 to;
  };
  // With five records the presets are 2, 3 and 4. Going on from 4 leads to 2 and going back from 2
  // leads to 4. Records 0 and 1 are starting points only: next from either gives 2, previous from
  // 1 gives 4.
  const Case cases[] = {{1, true, 2}, {2, true, 3}, {4, true, 2}, {2, false, 4}, {3, false, 2}, {0, true, 2},
                        {1, false, 4}};
  for (int generation : {2, 4}) {
    for (const Case& c : cases) {
      std::unique_ptr<CTarnwellVST> effect(generation == 2
                                               ? (CTarnwellVST*)new FrameworkGen2Effect(fakehost::callback,
                                                                                        EffectFamily::kSkarn)
                                               : new FrameworkGen4Effect(fakehost::callback));
      fillPresets(*effect, 5);
      // Only the index moves here; nothing is loaded until the step that follows.
      effect->setCurrentIndex(c.from);
      c.next ? effect->nextProgram() : effect->previousProgram();
      EXPECT_EQ(effect->getCurrentIndex(), c.to) << generation << " from " << c.from;
      char name[32];
      effect->getProgramName(name);
      EXPECT_EQ(std::string(name), "Preset " + std::to_string(c.to));
      // fillPresets set no tag, so it is the loading that stamps the record with the effect's id.
      EXPECT_EQ(effect->getBank().tag(c.to), effect->getAeffect()->uniqueID);
      EXPECT_NEAR(effect->getParameter(effect->getNumParams() - 1), 0.1f * c.to, 1e-4f);
    }
  }
}

TEST(ProgramBank, IndexedNamesCoverTheRecordsInUse) {
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  fillPresets(effect, 5);
  const char* expected[] = {"Untitled", "Untitled", "Preset 2", "Preset 3", "Preset 4"};
  for (VstInt32 index = 0; index < 5; ++index) {
    char name[32];
    // The first argument has no bearing on which record is named; 99 is as good as 0.
    EXPECT_TRUE(effect.getProgramRecordNameIndexed(99, index, name));
    EXPECT_STREQ(name, expected[index]);
  }
  char name[32] = "sentinel";
  // 5 and 511 are valid records of the bank but beyond the count, so they are refused just like
  // 512 and the negative ones.
  for (VstInt32 index : {5, 6, 511, 512, -1, -600}) EXPECT_FALSE(effect.getProgramRecordNameIndexed(0, index, name));
  EXPECT_STREQ(name, "sentinel");
}

TEST(ProgramBank, LoadProgramIgnoresRecordsOutsideItsRange) {
  struct Case {
    int generation;
    VstInt32 bankCount, index;
    bool loads;
  };
  // The second generation loads from 2 up to the count only. The fourth also accepts 0 and 1, even
  // with a count of 0, which is why index 2 is refused there. At the full 512 the last index is
  // 511.
  const Case cases[] = {
      {2, 5, 1, false}, {2, 5, 0, false}, {2, 5, 5, false},  {2, 5, 4, true},    {2, 5, -1, false},
      {4, 0, 0, true},  {4, 0, 1, true},  {4, 0, 2, false},  {4, 5, 4, true},    {4, 5, 5, false},
      {4, 5, -3, false}, {4, 512, 511, true}, {4, 512, 512, false}, {4, 512, 100000, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CTarnwellVST> effect(c.generation == 2
                                             ? (CTarnwellVST*)new FrameworkGen2Effect(fakehost::callback,
                                                                                      EffectFamily::kSkarn)
                                             : new FrameworkGen4Effect(fakehost::callback));
    // At least 2 is passed for the filling, and the count of the case is set afterwards.
    fillPresets(*effect, c.bankCount > 2 ? c.bankCount : 2);
    effect->setBankCount(c.bankCount);
    // 3 is a mark to recognise an ignored call. It is accepted even where the count is 0, so
    // setCurrentIndex doesn't check against the count.
    effect->setCurrentIndex(3);
    effect->loadProgram(c.index);
    EXPECT_EQ(effect->getCurrentIndex(), c.loads ? c.index : 3) << c.generation << " index " << c.index;
  }
}

TEST(ProgramBank, AnEmptyFourthGenerationRecordAppliesZeros) {
  FrameworkGen4Effect effect(fakehost::callback);
  // The count is raised without filling anything, so record 7 is within range but still all zeros.
  effect.setBankCount(10);
  effect.loadProgram(7);  // never written
  EXPECT_EQ(effect.getCurrentIndex(), 7);
  EXPECT_STREQ(effect.currentProgramName(), "");
  // Starts at 1, leaving out parameter 0. For the others a stored 0 means the low end of the
  // range, not the default.
  for (VstInt32 i = 1; i < FrameworkGen4Effect::kNumParams; ++i) {
    EXPECT_EQ(effect.getDefinition(i)->value, effect.getDefinition(i)->minimum) << i;
    EXPECT_EQ(effect.getParameter(i), 0.f) << i;
  }
}

TEST(ProgramBank, FourthGenerationFactorySettingStampsAndNamesItsRecord) {
  FrameworkGen4Effect effect(fakehost::callback);
  // Moves the ratio to its top, so that the return to 4 below comes from the factory setting.
  effect.setParameter(FrameworkGen4Effect::kRatio, 1.f);
  fillPresets(effect, 4);
  effect.loadFactorySetting(3);
  EXPECT_EQ(effect.getCurrentIndex(), 3);
  EXPECT_EQ(effect.getBank().tag(3), FrameworkGen4Effect::kUniqueId);
  EXPECT_STREQ(effect.getBank().name(3), "Factory Setting");
  EXPECT_STREQ(effect.currentProgramName(), "Factory Setting");
  EXPECT_FLOAT_EQ(effect.getDefinition(FrameworkGen4Effect::kRatio)->value, 4.f);
  // The record now has a factory name and tag but still the 0.1 * 3 from fillPresets. Loading it
  // again would bring those values back, not the factory ones.
  EXPECT_FLOAT_EQ(effect.getBank().values(3)[0], 0.3f);  // values are not written

  for (VstInt32 index : {-1, 512, 9999}) {
    effect.loadFactorySetting(index);
    EXPECT_EQ(effect.getCurrentIndex(), 3) << index;
  }
}

TEST(ProgramBank, SecondGenerationFactorySettingLeavesRecordOneAlone) {
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  fillPresets(effect, 4);
  // Leaves record 1 and sets the mix to 30, so both the return to index 1 and the default of 50
  // are visible.
  effect.loadProgram(3);
  std::vector<uint8_t> recordOne = bytesOf(effect.getBank().data(1), effect.getBank().recordSize());
  effect.loadFactorySetting();
  EXPECT_EQ(effect.getCurrentIndex(), 1);
  EXPECT_STREQ(effect.currentProgramName(), "Factory Setting");
  // Record 1 becomes current without being written, so its name stays "Untitled" while the program
  // is called "Factory Setting".
  EXPECT_EQ(bytesOf(effect.getBank().data(1), effect.getBank().recordSize()), recordOne);
  EXPECT_FLOAT_EQ(effect.getDefinition(FrameworkGen2Effect::kMix)->value, 50.f);
}

TEST(ProgramBank, RecordNamesPerGeneration) {
  FrameworkGen2Effect second(fakehost::callback, EffectFamily::kSkarn);
  second.setProgramRecordName("Record Only");
  EXPECT_STREQ(second.getBank().name(1), "Record Only");
  // In this family the record's name and the program's name are separate. In the fourth
  // generation, below, a change to either one changes both.
  EXPECT_STREQ(second.currentProgramName(), "Factory Setting");
  char text[32];
  second.getProgramRecordName(text);
  EXPECT_STREQ(text, "Record Only");

  FrameworkGen4Effect fourth(fakehost::callback);
  fourth.setProgramRecordName("A name far longer than thirty-one characters");
  // Cut to 31 characters, which leaves room for the terminator in the 32-byte field.
  EXPECT_STREQ(fourth.getBank().name(0), "A name far longer than thirty-o");
  EXPECT_STREQ(fourth.currentProgramName(), "A name far longer than thirty-o");
  char renamed[] = "Host Name";
  fourth.setProgramName(renamed);
  fourth.getProgramRecordName(text);
  EXPECT_STREQ(text, "Host Name");
}

TEST(FirstGenerationPrograms, SetProgramIgnoresIndexesOutsideTheArray) {
  for (VstInt32 index : {3, 7, -1, -100}) {
    fakehost::reset();
    FrameworkGen1Effect effect(fakehost::callback);
    effect.setProgram(1);
    // Selecting program 1 has already reported to the host; clearing the list makes sure that only
    // the refused calls could add to it.
    fakehost::automations.clear();
    effect.setProgram(index);
    // The same index again by the host's route, which must be as strict as the direct call.
    effect.dispatcher(effSetProgram, 0, index, nullptr, 0);
    EXPECT_EQ(effect.getProgram(), 1) << index;
    EXPECT_TRUE(fakehost::automations.empty()) << index;
  }
  fakehost::reset();
  FrameworkGen1Effect effect(fakehost::callback);
  fakehost::automations.clear();
  effect.setProgram(2);
  EXPECT_EQ(effect.getCurrentProgramIndex(), 2);
  const float hot[] = {0.9f, 0.75f, 1.f, 0.5f};
  // Selecting a program reports its four values to the host, one automation per parameter and in
  // parameter order.
  ASSERT_EQ(fakehost::automations.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(effect.values[i], hot[i]);
    EXPECT_EQ(fakehost::automations[i].value, hot[i]);
  }
}

TEST(FirstGenerationPrograms, NamesStayInside27Characters) {
  FrameworkGen1Effect effect(fakehost::callback);
  char longName[] = "A first-generation name that is far too long";
  effect.setProgramName(longName);
  char name[64];
  effect.getProgramName(name);
  EXPECT_STREQ(name, "A first-generation name");  // the host's 24 bytes
  // The 28-byte field keeps 27 characters. The host sees 23 of them, and getProgramRecordName
  // gives out all 27, so its buffer has to hold 28 bytes.
  EXPECT_STREQ(effect.getBank().name(effect.getProgram()), "A first-generation name tha");
  effect.getProgramRecordName(name);
  EXPECT_STREQ(name, "A first-generation name tha");
  EXPECT_TRUE(effect.getProgramNameIndexed(0, 1, name));
  EXPECT_STREQ(name, "Warm");
  char untouched[16] = "sentinel";
  // There are three programs, so 3 is the first index refused. As with the negative one, the
  // buffer is left alone.
  EXPECT_FALSE(effect.getProgramNameIndexed(0, 3, untouched));
  EXPECT_FALSE(effect.getProgramNameIndexed(0, -1, untouched));
  EXPECT_STREQ(untouched, "sentinel");
  // Starts non-empty, so the check shows that an empty label was really written.
  char label[16] = "x";
  effect.getParameterLabel(0, label);
  EXPECT_STREQ(label, "");
}

}  // namespace
