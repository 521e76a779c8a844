// What the tests of the legacy deliverables share when they load one from the
// bundle as hosts do: a user who answers its file dialogs from a queue and
// keeps its message boxes, a fixture that loads and starts it with its own
// program-files folder, and a stereo test signal run through in blocks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "SystemFolders.h"
#include "TestFolder.h"
#include "VstHost.h"

namespace legacydeliverable {

inline std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
    dialogs.push_back(std::string(choice.save ? "save " : "open ") + choice.filterName + " ." + choice.extension +
                      " at " + choice.initialPath);
    const std::string answer = files.empty() ? "" : files.front();
    if (!files.empty()) files.pop_front();
    std::snprintf(path, size, "%s", answer.c_str());
    return !answer.empty();
  }
  std::deque<std::string> files;
  std::vector<std::string> boxes, dialogs;
};

// Loads the deliverable at path() and starts it, with a program-files
// folder of the test's own.
class Deliverable : public ::testing::Test {
 protected:
  virtual std::string path() const = 0;
  void SetUp() override { SystemFolders::overrideProgramFilesFolder(folder.path().c_str()); }
  void start(VstHost& host, double rate = 44100, VstInt32 block = 512) {
    std::string error;
    ASSERT_TRUE(host.load(path(), error)) << error;
    host.open();
    host.setSampleRate(rate);
    host.setBlockSize(block);
    host.resume();
  }
  TestFolder folder;
};

struct Stereo {
  std::vector<float> left, right;
};

// Two tones swelling against each other, a fifth of a second a swell.
inline Stereo tone(size_t n, double rate) {
  Stereo s{std::vector<float>(n), std::vector<float>(n)};
  for (size_t i = 0; i < n; ++i) {
    const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * i / (rate / 5));
    s.left[i] = static_cast<float>(swell * std::sin(2 * M_PI * 200 * i / rate));
    s.right[i] = static_cast<float>((1 - swell) * std::sin(2 * M_PI * 310 * i / rate));
  }
  return s;
}

inline Stereo runBlocks(VstHost& host, const Stereo& in, size_t block) {
  Stereo out{std::vector<float>(in.left.size()), std::vector<float>(in.left.size())};
  for (size_t start = 0; start < in.left.size(); start += block) {
    const VstInt32 frames = static_cast<VstInt32>(std::min(block, in.left.size() - start));
    float* ins[2] = {const_cast<float*>(&in.left[start]), const_cast<float*>(&in.right[start])};
    float* outs[2] = {&out.left[start], &out.right[start]};
    host.process(ins, outs, frames);
  }
  return out;
}

inline bool finiteAndNormal(const Stereo& s) {
  for (const auto* c : {&s.left, &s.right})
    for (float v : *c)
      if (!std::isfinite(v) || (v != 0.f && std::fabs(v) < std::numeric_limits<float>::min())) return false;
  return true;
}

}  // namespace legacydeliverable
