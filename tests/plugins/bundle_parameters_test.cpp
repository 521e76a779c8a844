// Every deliverable of the bundle through the host, all at once: the main
// framework's parameter rows as a host reads them (names and labels whole in
// their fields, defaults in 0..1), unique IDs that no two deliverables share,
// and the AAX adapter's table naming exactly the bundle's products.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ParameterDefinition.h"
#include "VstHost.h"

namespace {

struct Deliverable {
  std::string path;
  std::string framework;  // the source folder: plugins, legacy or partner
  std::string product;
};

std::vector<Deliverable> manifest() {
  std::vector<Deliverable> rows;
  std::ifstream in(TARNWELL_BUNDLE_MANIFEST);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Deliverable d;
    if (std::getline(fields, d.path, '\t') && std::getline(fields, d.framework, '\t') &&
        std::getline(fields, d.product))
      rows.push_back(d);
  }
  return rows;
}

std::vector<std::string> lines(const char* path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(line);
  return out;
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A text the effect cut to its field fills it: one short of the field is the
// longest that is known whole.
constexpr size_t kLongestName = sizeof(ParameterDefinition::name) - 2;
constexpr size_t kLongestLabel = sizeof(ParameterDefinition::label) - 2;

TEST(BundleParameters, TheManifestListsEveryFileOfTheBundle) {
  std::set<std::string> listed;
  for (const Deliverable& d : manifest()) listed.insert(fileName(d.path));
  std::set<std::string> built;
  if (DIR* dir = opendir(TARNWELL_BUNDLE_DIR)) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0) built.insert(name);
    }
    closedir(dir);
  }
  EXPECT_FALSE(built.empty());
  EXPECT_EQ(listed, built);
}

TEST(BundleParameters, UniqueIdsDoNotClashAcrossTheBundle) {
  std::map<VstInt32, std::string> owners;
  for (const Deliverable& d : manifest()) {
    VstHost host;
    std::string error;
    ASSERT_TRUE(host.load(d.path, error)) << d.product << ": " << error;
    const VstInt32 id = host.getEffect()->uniqueID;
    EXPECT_NE(id, 0) << d.product;
    const auto [it, fresh] = owners.emplace(id, d.product);
    EXPECT_TRUE(fresh) << d.product << " has the unique ID of " << it->second;
  }
  EXPECT_EQ(owners.size(), manifest().size());
}

TEST(BundleParameters, EveryAaxRowNamesOneDeliverable) {
  std::multiset<std::string> products;
  for (const Deliverable& d : manifest()) products.insert(d.product);
  std::set<std::string> rows;
  for (const std::string& row : lines(TARNWELL_AAX_PRODUCTS)) {
    EXPECT_TRUE(rows.insert(row).second) << "two AAX rows for " << row;
    EXPECT_EQ(products.count(row), 1u) << "the AAX row " << row << " names no one deliverable";
  }
  for (const std::string& product : products) EXPECT_EQ(rows.count(product), 1u) << product << " has no AAX row";
}

TEST(BundleParameters, MainFrameworkRowsFitTheirFieldsWithDefaultsInRange) {
  int walked = 0;
  for (const Deliverable& d : manifest()) {
    if (d.framework != "plugins") continue;
    VstHost host;
    std::string error;
    ASSERT_TRUE(host.load(d.path, error)) << d.product << ": " << error;
    host.open();
    ++walked;
    EXPECT_EQ(host.getProductString(), d.product);
    EXPECT_GT(host.getNumParams(), 0) << d.product;
    for (VstInt32 i = 0; i < host.getNumParams(); ++i) {
      const std::string name = host.getParameterName(i), label = host.getParameterLabel(i);
      EXPECT_FALSE(name.empty()) << d.product << " parameter " << i;
      EXPECT_LE(name.size(), kLongestName) << d.product << " parameter " << i << ": " << name;
      EXPECT_LE(label.size(), kLongestLabel) << d.product << " parameter " << i << ": " << label;
      const float value = host.getParameter(i);
      EXPECT_TRUE(std::isfinite(value) && value >= 0.f && value <= 1.f)
          << d.product << " parameter " << i << " (" << name << ") defaults to " << value;
    }
  }
  EXPECT_GT(walked, 0);
}

}  // namespace
