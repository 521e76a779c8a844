// What the tests of partner deliverables loaded as hosts load them share:
// a library loaded and resumed at a rate, stereo runs in blocks, and the
// host's editor command over a documents folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "VstHost.h"

namespace partnerhost {

struct Loaded {
  explicit Loaded(const std::string& library, double rate = 44100.0) {
    std::string error;
    ok = host.load(library, error);
    EXPECT_TRUE(ok) << error;
    if (!ok) return;
    host.open();
    host.setSampleRate(rate);
    host.setBlockSize(4096);
    host.resume();
  }
  std::vector<std::vector<float>> run(const std::vector<std::vector<float>>& in, size_t block) {
    std::vector<std::vector<float>> out(2, std::vector<float>(in[0].size()));
    for (size_t at = 0; at < in[0].size(); at += block) {
      const VstInt32 frames = VstInt32(std::min(block, in[0].size() - at));
      float* i[2] = {const_cast<float*>(&in[0][at]), const_cast<float*>(&in[1][at])};
      float* o[2] = {&out[0][at], &out[1][at]};
      host.process(i, o, frames);
    }
    return out;
  }
  VstHost host;
  bool ok = false;
};

// tarnwell-host editor on the library with the events, writing shot.png
// into the documents folder.
inline ProcessResult editor(const std::string& library, const std::vector<std::string>& events,
                            const std::string& documents) {
  std::vector<std::string> argv = {TARNWELL_HOST_PATH,      "editor",      library,  "--png",
                                   documents + "/shot.png", "--documents", documents};
  argv.insert(argv.end(), events.begin(), events.end());
  return runProcess(argv);
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace partnerhost
