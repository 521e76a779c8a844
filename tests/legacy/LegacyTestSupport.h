// What the legacy framework's tests share: the test effect's pictures as
// resources, a user who answers message boxes and file dialogs from a
// script and keeps what they showed, folders standing in for the user's
// documents and the program-files folder, and records written out byte by
// byte from the layout, independently of the framework.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "Dialogs.h"
#include "FakeHost.h"
#include "RecordBytes.h"
#include "ResourceTable.h"
#include "Shell.h"
#include "SystemFolders.h"
#include "TestFolder.h"
#include "legacy_test_editor.h"

namespace legacytest {

constexpr VstInt32 P = LegacyTestEffect::kNumParams;
constexpr VstInt32 M = LegacyTestEffect::kNumPrograms;
constexpr size_t kRecordSize = 56 + 4 * P;

// One picture per resource of the test effect's skin, one colour each.
inline void installSkin() {
  struct Picture {
    long id;
    int width, height;
  };
  static const Picture kPictures[] = {
      {128, 300, 140}, {129, 40, 40 * 31}, {130, 30, 40}, {200, 4, 91}, {201, 4, 91}, {300, 18, 28}, {301, 18, 28},
  };
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  if (entries.empty()) {
    for (const Picture& p : kPictures)
      bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{40, 60, 80, 255})));
    for (size_t i = 0; i < bytes.size(); ++i)
      entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  }
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

struct BoxShown {
  std::string title, text;
  MessageBoxButtons buttons;
  MessageBoxIcon icon;
};

struct FileDialogShown {
  bool save;
  std::string filterName, extension, initialPath;
};

// Answers as a user would, from queued answers; with none left a file
// dialog is cancelled and a question answered No.
class ScriptedUser : public OsResponder {
 public:
  ScriptedUser() {
    Dialogs::setResponder(this);
    Shell::clearOpenedDocuments();
  }
  ~ScriptedUser() override { Dialogs::setResponder(nullptr); }

  void chooses(const std::string& path) { files.push_back(path); }
  void cancels() { files.push_back(""); }
  void answers(bool yes) { questions.push_back(yes); }

  DialogAnswer messageBox(const char* title, const char* text, MessageBoxButtons buttons,
                          MessageBoxIcon icon) override {
    boxes.push_back({title, text, buttons, icon});
    if (buttons != kButtonsYesNo) return kAnswerOk;
    const bool yes = !questions.empty() && questions.front();
    if (!questions.empty()) questions.pop_front();
    return yes ? kAnswerYes : kAnswerNo;
  }
  bool askText(const char*, const char*, char*, size_t) override { return false; }
  bool chooseFile(const FileChoice& choice, char* path, size_t size) override {
    fileDialogs.push_back({choice.save, choice.filterName, choice.extension, choice.initialPath});
    std::string answer;
    if (!files.empty()) {
      answer = files.front();
      files.pop_front();
    }
    std::snprintf(path, size, "%s", answer.c_str());
    return !answer.empty();
  }

  std::vector<BoxShown> boxes;
  std::vector<FileDialogShown> fileDialogs;

 private:
  std::deque<std::string> files;
  std::deque<bool> questions;
};

// A temporary folder that stands in for the user's documents, with a
// program-files folder inside it, while it lives.
class Folders : public TestFolder {
 public:
  Folders() {
    programFiles = path() + "/Program Files";
    std::filesystem::create_directories(programFiles);
    SystemFolders::overrideProgramFilesFolder(programFiles.c_str());
  }
  std::string file(const std::string& name) const { return path() + "/" + name; }
  std::string programFiles;
};

inline std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

// A record as the layout gives it: four zero words, the tag (little-endian),
// a zero word, the parameter count (little-endian), the 28-byte name and the
// values, big-endian or little-endian.
inline std::vector<unsigned char> recordBytes(VstInt32 tag, const std::string& name, const std::vector<float>& values,
                                              bool bigEndianValues, VstInt32 numParams = P) {
  std::vector<uint8_t> out;
  for (int i = 0; i < 4; ++i) recordbytes::putLittle32(out, 0);
  recordbytes::putLittle32(out, (uint32_t)tag);
  recordbytes::putLittle32(out, 0);
  recordbytes::putLittle32(out, (uint32_t)numParams);
  recordbytes::putName(out, name, 28);
  for (float v : values)
    bigEndianValues ? recordbytes::putBig32(out, recordbytes::floatBits(v))
                    : recordbytes::putLittle32(out, recordbytes::floatBits(v));
  return std::vector<unsigned char>(out.begin(), out.end());
}

inline std::vector<float> recordValues(CTarnwell& effect, VstInt32 index) {
  const float* v = effect.getPrograms().record(index).values();
  return std::vector<float>(v, v + effect.getNumParams());
}

inline std::string recordName(CTarnwell& effect, VstInt32 index) {
  char name[CTarnwell::kNameSize] = {0};
  effect.getProgramRecordNameIndexed(0, index, name);
  return name;
}

inline std::vector<unsigned char> tableBytes(CTarnwell& effect) {
  const unsigned char* first = reinterpret_cast<const unsigned char*>(&effect.getPrograms().record(0));
  return std::vector<unsigned char>(first, first + effect.getRecordSize() * (size_t)effect.getProgramCount());
}

// The test effect in one of its two forms, made against the fake host.
inline std::unique_ptr<LegacyTestEffect> makeEffect(bool chunkForm = true) {
  fakehost::reset();
  installSkin();
  return std::unique_ptr<LegacyTestEffect>(new LegacyTestEffect(
      fakehost::callback, chunkForm ? LegacyTestEffect::kChunkTraits : LegacyTestEffect::kNativeTraits));
}

}  // namespace legacytest
