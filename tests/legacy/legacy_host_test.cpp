// The legacy test effect's deliverables driven as hosts drive them: through
// the VST host (its answers, its chunk, its editor's file dialogs answered
// by this process) and through the stand-in AAX host (its state kept in the
// parameter chunk when it offers no chunk of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AAX_CParameterChunk.h"
#include "AaxHostInstance.h"
#include "AaxHostTestSupport.h"
#include "AaxPluginLibrary.h"
#include "Dialogs.h"
#include "EditorWindow.h"
#include "ProcessRunner.h"
#include "SystemFolders.h"
#include "TestFolder.h"
#include "VstHost.h"

namespace {

const VstInt32 P = 7;

// Answers the plug-in's file dialogs with queued paths and keeps its boxes.
class HostUser : public OsResponder {
 public:
  HostUser() { Dialogs::setResponder(this); }
  ~HostUser() override { Dialogs::setResponder(nullptr); }
  DialogAnswer messageBox(const char* title, const char* text, MessageBoxButtons, MessageBoxIcon) override {
    boxes.push_back(std::string(title) + ": " + text);
    return kAnswerOk;
  }
  bool askText(const char*, const char*, char*, size_t) override { return false; }
  bool chooseFile(const FileChoice& choice, char* path, size_t size) override {
    dialogs.push_back(std::string(choice.save ? "save " : "open ") + choice.filterName + " ." + choice.extension);
    const std::string answer = files.empty() ? "" : files.front();
    if (!files.empty()) files.pop_front();
    std::snprintf(path, size, "%s", answer.c_str());
    return !answer.empty();
  }
  std::deque<std::string> files;
  std::vector<std::string> boxes, dialogs;
};

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every effect made here makes its folders inside a folder of the test's.
class LegacyDeliverables : public ::testing::Test {
 protected:
  void SetUp() override { SystemFolders::overrideProgramFilesFolder(folder.path().c_str()); }
  TestFolder folder;
};

void start(VstHost& host, const char* file) {
  std::string error;
  ASSERT_TRUE(host.load(testEffectPath(file), error)) << error;
  host.open();
  host.setSampleRate(48000);
  host.setBlockSize(64);
  host.resume();
}

TEST_F(LegacyDeliverables, AnswerAsLegacyEffectsThroughTheVstHost) {
  struct Form {
    const char* file;
    const char* product;
    bool chunk;
  };
  const Form forms[] = {{"LegacyTest.so", "Legacy Test", true}, {"LegacyTestNative.so", "Legacy Test Native", false}};
  for (const Form& f : forms) {
    SCOPED_TRACE(f.file);
    VstHost host;
    start(host, f.file);
    const AEffect* e = host.getEffect();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->numParams, P);
    EXPECT_EQ(e->numPrograms, 1);
    EXPECT_TRUE(e->flags & effFlagsCanReplacing);
    EXPECT_EQ((e->flags & effFlagsProgramChunks) != 0, f.chunk);
    EXPECT_EQ(host.getEffectName(), f.product);
    EXPECT_EQ(host.getVendorString(), "Tarnwell");
    EXPECT_EQ(host.getProgramName(), "Welcome...");
    EXPECT_EQ(host.getParameterName(0), "Internal use");
    EXPECT_EQ(host.getParameterLabel(0), "");
    EXPECT_EQ(host.getParameterName(P - 1), "Programs");
    EXPECT_EQ(host.getParameterLabel(P - 1), " ");
    EXPECT_EQ(host.getParameterDisplay(2), "0.0 dB");
    EXPECT_EQ(host.getChunk().size(), f.chunk ? 56u + 4 * P : 0u);
  }

  // The chunk of one instance restores another byte for byte.
  VstHost source, target;
  start(source, "LegacyTest.so");
  start(target, "LegacyTest.so");
  source.setParameter(2, 0.125f);
  source.setParameter(5, 0.75f);
  const std::vector<uint8_t> saved = source.getChunk();
  ASSERT_TRUE(target.setChunk(saved));
  EXPECT_EQ(target.getChunk(), saved);
  EXPECT_EQ(target.getParameter(2), 0.125f);
  EXPECT_EQ(target.getParameter(5), 0.75f);
}

TEST_F(LegacyDeliverables, EditorFileDialogsAreAnsweredByTheHost) {
  HostUser user;
  VstHost host;
  start(host, "LegacyTest.so");
  EditorWindow window;
  std::memset(&window, 0, sizeof window);
  declareEditorWindow(window);
  ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, &window), 1);
  ASSERT_NE(window.frame, nullptr);

  const std::string program = folder.path() + "/Hall.ltp";
  user.files.push_back(program);
  ASSERT_EQ(window.chooseMenuEntry(window.frame, P + 1, 1), 1);  // "Save Program..."
  EXPECT_EQ(readFile(program).size(), 56u + 4 * P);
  EXPECT_EQ(host.getProgramName(), "Hall");

  const std::string wrong = folder.path() + "/Wrong.ltp";
  std::ofstream(wrong) << "too short";
  user.files.push_back(wrong);
  ASSERT_EQ(window.chooseMenuEntry(window.frame, P + 1, 3), 1);  // "Load Program..."
  EXPECT_EQ(user.dialogs, (std::vector<std::string>{"save Save Program .ltp", "open Load Program .ltp"}));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].substr(0, 13), "Error -1542: ");
  EXPECT_EQ(host.getProgramName(), "Hall");

  host.dispatch(effEditClose);
  retractEditorWindow(window);
}

TEST_F(LegacyDeliverables, HostEditorCommandScriptsTheFileDialogs) {
  const std::string saved = folder.path() + "/Room.ltp";
  const ProcessResult run = runProcess(
      {TARNWELL_HOST_PATH, "editor", testEffectPath("LegacyTest.so"), "--png", folder.path() + "/editor.png", "--menu",
       std::to_string(P + 1) + ":1", "--file", saved, "--menu", std::to_string(P + 1) + ":3", "--file", "cancel"},
      {{"XDG_DATA_HOME", folder.path()}, {"XDG_DOCUMENTS_DIR", folder.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "file dialog save \"Save Program\" (ltp) at \"Welcome...\" -> \"" + saved + "\""),
            lines.end())
      << run.out;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "file dialog open \"Load Program\" (ltp) at \"\" -> Cancel"),
            lines.end())
      << run.out;
  EXPECT_EQ(readFile(saved).size(), 56u + 4 * P);
}

TEST_F(LegacyDeliverables, AaxHostKeepsTheStateOfAnEffectWithoutAChunk) {
  const AAX_CTypeID parameterChunk = AAX_FOURCC('e', 'l', 'c', 'k');
  AaxPluginLibrary library;
  std::string error;
  ASSERT_TRUE(library.load(testEffectPath("LegacyTestNative.so"), error)) << error;
  AaxHostInstance source(library), target(library);
  ASSERT_TRUE(source.create(error)) << error;
  ASSERT_TRUE(target.create(error)) << error;
  const size_t stereoToStereo = 2;
  ASSERT_TRUE(source.selectComponent(stereoToStereo));
  ASSERT_TRUE(target.selectComponent(stereoToStereo));
  int32_t chunks = 0;
  source.parameters()->GetNumberOfChunks(&chunks);
  EXPECT_EQ(chunks, 1);  // the parameter chunk only

  const double values[P] = {0, 0, 0.125, 0.875, 0, 0.625, 0.5};
  for (VstInt32 i = 2; i < P; ++i) ASSERT_EQ(source.setParameter("ctl" + std::to_string(i), values[i]), AAX_SUCCESS);
  AaxHostInstance::SavedChunk saved;
  ASSERT_EQ(source.saveChunk(parameterChunk, saved), AAX_SUCCESS);
  ASSERT_EQ(target.restoreChunk(saved), AAX_SUCCESS);
  for (VstInt32 i = 2; i < P; ++i) {
    const std::string id = "ctl" + std::to_string(i);
    EXPECT_EQ(target.normalizedValue(id), values[i]) << id;
    EXPECT_EQ(target.valueString(id), source.valueString(id)) << id;
  }
  AaxHostInstance::SavedChunk again;
  ASSERT_EQ(target.saveChunk(parameterChunk, again), AAX_SUCCESS);
  EXPECT_EQ(again.record, saved.record);

  // Both sound alike: the restored parameters reached the effect.
  const auto input = testSignal(256);
  std::vector<std::vector<float>> a(2, std::vector<float>(256)), b(2, std::vector<float>(256));
  float* in[2] = {const_cast<float*>(input[0].data()), const_cast<float*>(input[1].data())};
  float* ao[2] = {a[0].data(), a[1].data()};
  float* bo[2] = {b[0].data(), b[1].data()};
  source.process(in, ao, 256);
  target.process(in, bo, 256);
  EXPECT_EQ(a, b);
}

TEST_F(LegacyDeliverables, AaxHostRestoresTheHostChunkOfAnEffectWithOne) {
  expectEffectChunkRoundTrip(testEffectPath("LegacyTest.so"));
}

}  // namespace
