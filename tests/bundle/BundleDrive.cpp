/*
 * Finds the plug-ins to test, loads one into a host with at least two channels each way, and
 * measures what it puts out. The channel pointers are built only after a successful load, because
 * the effect decides how many there are, so check ok() before processing. The test signal depends
 * only on its arguments, which lets two rigs be fed identically.
 */
#include "BundleDrive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bundledrive {

std::vector<Deliverable> deliverables() {
  std::vector<Deliverable> out;
  std::ifstream list(TARNWELL_DELIVERABLES);
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    // The first field is the Windows architecture; here every one is native.
    std::string arch, path;
    if (!(fields >> arch)) continue;
    // Takes the rest of the line, so a path with spaces stays whole; a line with only the first
    // field leaves the path empty and is skipped.
    std::getline(fields >> std::ws, path);
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) continue;
    Deliverable d;
    d.path = path;
    const size_t slash = path.find_last_of('/');
    d.product = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Cuts at the first dot, so "Name.x.so" becomes "Name".
    d.product = d.product.substr(0, d.product.find('.'));
    out.push_back(d);
  }
  std::sort(out.begin(), out.end(), [](const Deliverable& a, const Deliverable& b) { return a.product < b.product; });
  return out;
}

std::string testName(const Deliverable& d) {
  std::string name;
  for (char c : d.product)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name.empty() ? "Unnamed" : name;
}

Rig::Rig(const std::string& path, double rate) {
  for (auto& v : input) v.assign(kMaxBlock, 0.f);
  for (auto& v : output) v.assign(kMaxBlock, 0.f);
  loaded = host.load(path, why);
  if (!loaded) return;
  AEffect* e = host.getEffect();
  // A mono effect still gets two pointers. One with four inputs gets two spare buffers, and its
  // channel 3 uses spareIn[1].
  const int ins = std::max(e->numInputs, 2), outs = std::max(e->numOutputs, 2);
  spareIn.assign(ins - 2, std::vector<float>(kMaxBlock, 0.f));
  spareOut.assign(outs - 2, std::vector<float>(kMaxBlock, 0.f));
  for (int c = 0; c < ins; ++c) inPointers.push_back(c < 2 ? input[c].data() : spareIn[c - 2].data());
  for (int c = 0; c < outs; ++c) outPointers.push_back(c < 2 ? output[c].data() : spareOut[c - 2].data());
  host.open();
  host.setSampleRate(rate);
  host.setBlockSize(kMaxBlock);
  host.resume();
}

void Rig::processDirect(int frames) {
  AEffect* e = host.getEffect();
  e->processReplacing(e, inPointers.data(), outPointers.data(), frames);
}

void Rig::process(int frames) {
  // A mono effect's second output stays what the first gives.
  host.process(inPointers.data(), outPointers.data(), frames);
  if (effect()->numOutputs < 2) std::memcpy(output[1].data(), output[0].data(), sizeof(float) * frames);
}

bool Rig::finite(int frames) const {
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < frames; ++i)
      if (!std::isfinite(output[c][i])) return false;
  return true;
}

double Rig::peak(int frames) const {
  double p = 0.0;
  // A NaN sample loses this comparison and leaves the peak as it was, so only finite() reveals it.
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < frames; ++i) p = std::max(p, (double)std::fabs(output[c][i]));
  return p;
}

double Rig::sumSquares(int frames) const {
  double s = 0.0;
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < frames; ++i) s += (double)output[c][i] * output[c][i];
  return s;
}

float signal(int64_t n, int channel) {
  const double t = (double)n / 44100.0;
  // A cheap hash for the noise, the same on every machine.
  uint32_t h = (uint32_t)(n * 2654435761u) ^ (uint32_t)(channel * 40503u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Maps the low 16 bits to -0.01..0.01, so the whole signal stays within 0.26.
  const double noise = ((double)(h & 0xffff) / 65535.0 - 0.5) * 0.02;
  return (float)(0.2 * std::sin(2.0 * M_PI * (220.0 + 7.0 * channel) * t) + 0.05 * std::sin(2.0 * M_PI * 3100.0 * t) +
                 noise);
}

uint32_t seedFor(const std::string& product, uint32_t salt) {
  uint32_t seed = 0x5eed2212u;
  // Base 0 accepts decimal or 0x notation. The product and salt are still mixed in, so one given
  // seed yields different sequences per product and test.
  if (const char* given = std::getenv("TARNWELL_FUZZ_SEED")) seed = (uint32_t)std::strtoul(given, nullptr, 0);
  for (char c : product) seed = seed * 31u + (unsigned char)c;
  return seed ^ (salt * 0x9e3779b9u);
}

}  // namespace bundledrive
