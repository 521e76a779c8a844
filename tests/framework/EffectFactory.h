// Makes each framework test effect by name, for tests that walk all of them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "framework_gen1.h"
#include "framework_gen2.h"
#include "framework_gen3.h"
#include "framework_gen4.h"
#include "framework_gen5.h"

// What a test should expect of one effect, beside the means to make it: the identity fields can be
// compared with what the made effect reports.
struct EffectKind {
  std::string product;
  int generation;
  bool merrow;
  VstInt32 uniqueId;
  VstInt32 numParams;
  // Each call makes a new effect, which the caller owns and must delete.
  std::function<CTarnwellVST*()> make;
};

// FrameworkGen2Effect appears twice, once for each family, and its two identifiers are written out
// here because they differ by family. The lambdas capture the host callback by value, so they stay
// usable after this function returns. A new generation needs a row here to be covered by the tests
// that walk the list.
inline std::vector<EffectKind> allEffectKinds() {
  audioMasterCallback host = fakehost::callback;
  return {
      {"Framework Gen1", 1, false, FrameworkGen1Effect::kUniqueId, FrameworkGen1Effect::kNumParams,
       [=] { return new FrameworkGen1Effect(host); }},
      {"Framework Gen2", 2, false, CCONST('F', 'w', 'G', '2'), FrameworkGen2Effect::kNumParams,
       [=] { return new FrameworkGen2Effect(host, EffectFamily::kSkarn); }},
      {"Framework Gen2 Merrow", 2, true, CCONST('F', 'w', 'M', '2'), FrameworkGen2Effect::kNumParams,
       [=] { return new FrameworkGen2Effect(host, EffectFamily::kMerrow); }},
      {"Framework Gen3", 3, false, FrameworkGen3Effect::kUniqueId, FrameworkGen3Effect::kNumParams,
       [=] { return new FrameworkGen3Effect(host); }},
      {"Framework Gen4", 4, false, FrameworkGen4Effect::kUniqueId, FrameworkGen4Effect::kNumParams,
       [=] { return new FrameworkGen4Effect(host); }},
      {"Framework Gen5", 5, false, FrameworkGen5Effect::kUniqueId, FrameworkGen5Effect::kNumParams,
       [=] { return new FrameworkGen5Effect(host); }},
  };
}
