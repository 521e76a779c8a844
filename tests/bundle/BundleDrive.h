// What the bundle-wide tests share: the deliverables the bundle lists, and
// one loaded effect with stereo buffers, driven block by block.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "VstHost.h"

namespace bundledrive {

struct Deliverable {
  std::string path;
  std::string product;  // the file name without its extension
};

// gtest names a case by its product.
inline void PrintTo(const Deliverable& d, std::ostream* os) { *os << d.product; }

// The deliverables that exist on disk, from the bundle's deliverables.txt.
std::vector<Deliverable> deliverables();
// A test name: the product's letters and digits.
std::string testName(const Deliverable& d);

// One loaded, opened and resumed effect with stereo buffers of up to
// kMaxBlock frames.
class Rig {
 public:
  static constexpr int kMaxBlock = 4096;
  explicit Rig(const std::string& path, double rate = 44100.0);
  bool ok() const { return loaded; }
  const std::string& error() const { return why; }
  VstHost& vst() { return host; }
  AEffect* effect() { return host.getEffect(); }
  int numParams() { return host.getNumParams(); }

  float* in(int c) { return input[c].data(); }
  float* out(int c) { return output[c].data(); }
  // Processes frames of in(0), in(1) into out(0), out(1).
  void process(int frames);
  // The effect's processReplacing itself, for block sizes a host library
  // would not pass on (none at all).
  void processDirect(int frames);
  // True when every output sample of the last block was finite.
  bool finite(int frames) const;
  double peak(int frames) const;
  double sumSquares(int frames) const;

 private:
  VstHost host;
  bool loaded = false;
  std::string why;
  std::vector<float> input[2], output[2];
  // Extra channels for an effect with more than two.
  std::vector<std::vector<float>> spareIn, spareOut;
  std::vector<float*> inPointers, outPointers;
};

// A fixed test signal: two tones and a little noise, at sample n.
float signal(int64_t n, int channel);
// The seed of a test on a deliverable: fixed, or TARNWELL_FUZZ_SEED.
uint32_t seedFor(const std::string& product, uint32_t salt);

}  // namespace bundledrive
