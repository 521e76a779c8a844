// Every deliverable under the stand-in AAX host: the table and the bundle
// list the same deliverables, and each is described with its name, unique ID,
// plug-in type group and category, in process and through the host command.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AaxPluginLibrary.h"
#include "BundleDrive.h"
#include "Deliverables.h"
#include "ProcessRunner.h"

using deliverables::Row;

namespace {

// Compares the plug-in table with the built bundle, then checks each table row in two independent
// ways. The table test matches file names as sets and requires IDs and product names to be unique,
// since both are later used to identify a plug-in. The parameterised tests take one row each: one
// loads the library and reads its component records directly, the other runs the host as a
// separate process and searches its printed text. Both ask the table for the native and AudioSuite
// codes of each layout, where an empty native code means the group has no such layout.
uint32_t code(const char* text) { return AAX_FOURCC(text[0], text[1], text[2], text[3]); }

// Counts overlapping matches too, because each search resumes one character after the last hit:
// "aa" occurs twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(DeliverableTable, ListsExactlyTheBundle) {
  // Sets make the comparison independent of order and drop repeats, so duplicate rows have to be
  // caught separately by the inserts below.
  std::set<std::string> built, listed;
  for (const bundledrive::Deliverable& d : bundledrive::deliverables()) built.insert(d.product);
  for (const Row& r : deliverables::rows()) listed.insert(r.file);
  EXPECT_EQ(built, listed);
  std::set<std::string> ids, products;
  for (const Row& r : deliverables::rows()) {
    // insert().second is false when the value is already in the set, so the second row to use an
    // ID is the one reported.
    EXPECT_TRUE(ids.insert(r.uniqueId).second) << r.uniqueId;
    EXPECT_TRUE(products.insert(r.product).second) << r.product;
  }
}

class AaxDescription : public ::testing::TestWithParam<Row> {};

TEST_P(AaxDescription, InProcessWithItsGroupAndCategory) {
  const Row& r = GetParam();
  AaxPluginLibrary library;
  std::string error;
  ASSERT_TRUE(library.load(deliverables::libraryPath(r), error)) << error;
  ASSERT_EQ(library.describeResult(), AAX_SUCCESS);
  const AAX_EffectRecord* effect = library.effect();
  ASSERT_NE(effect, nullptr);
  // Comparing with a one-element vector also fails if the effect carries an extra name; the
  // category check below works the same way.
  ASSERT_EQ(effect->names, std::vector<std::string>{r.product});
  EXPECT_EQ(effect->effectId, std::string("com.Tarnwell.") + r.product + ".vov2uvo");
  EXPECT_EQ(effect->categories, std::vector<uint32_t>{r.aaxCategory});
  // This must stop the test, because the loop passes the component's position on as the layout
  // number.
  ASSERT_TRUE(effect->components.size() == 1 || effect->components.size() == 3);
  for (size_t layout = 0; layout < effect->components.size(); ++layout) {
    SCOPED_TRACE(layout);
    const AAX_ComponentRecord& component = effect->components[layout];
    const char* native = deliverables::aaxNative(r.aaxGroup, (int)layout);
    AAX_CPropertyValue value = 0;
    // The property has to be present exactly when the table has a code for this layout. The value
    // is compared only then, as it otherwise holds nothing from this component.
    EXPECT_EQ(component.FindProperty(AAX_eProperty_PlugInID_Native, &value), native[0] != 0);
    if (native[0]) {
      EXPECT_EQ(value, code(native));
    }
    EXPECT_EQ(component.FindProperty(AAX_eProperty_PlugInID_AudioSuite, &value), native[0] != 0);
    if (native[0]) {
      EXPECT_EQ(value, code(deliverables::aaxAudioSuite((int)layout)));
    }
    EXPECT_TRUE(component.FindProperty(AAX_eProperty_ManufacturerID, &value));
    EXPECT_EQ(value, code("Trnw"));
    EXPECT_TRUE(component.FindProperty(AAX_eProperty_ProductID, &value));
    EXPECT_EQ(value, code(r.uniqueId));
  }
}

// The host command prints the same: every form of the group with its native
// and AudioSuite identifiers, and none of the forms the group lacks.
TEST_P(AaxDescription, ThroughTheHostCommand) {
  const Row& r = GetParam();
  const ProcessResult run = runProcess({TARNWELL_AAX_HOST_PATH, "describe", deliverables::libraryPath(r)});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::string& out = run.out;
  for (const std::string& line : {std::string("describe result: 0"), std::string("  name: ") + r.product,
                                  "  category: " + std::to_string(r.aaxCategory),
                                  std::string("property 12: '") + r.uniqueId + "'"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  // Tallies the layouts this group has. The searches in the loop prove that expected codes are
  // printed, while the totals after it catch surplus ones: with one form, a second "property 13: "
  // line fails even if its code is unknown to the table.
  size_t forms = 0;
  for (int form = 0; form < 3; ++form) {
    const std::string native = deliverables::aaxNative(r.aaxGroup, form);
    const std::string suite = std::string("property 14: '") + deliverables::aaxAudioSuite(form) + "'";
    if (!native.empty()) {
      ++forms;
      EXPECT_NE(out.find("property 13: '" + native + "'"), std::string::npos) << native << "\n" << out;
      EXPECT_NE(out.find(suite), std::string::npos) << suite << "\n" << out;
    } else {
      EXPECT_EQ(out.find(suite), std::string::npos) << suite << "\n" << out;
    }
  }
  EXPECT_EQ(count(out, "property 13: "), forms) << out;
  EXPECT_EQ(count(out, "property 14: "), forms) << out;
}

INSTANTIATE_TEST_SUITE_P(Deliverables, AaxDescription, ::testing::ValuesIn(deliverables::rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return deliverables::testName(info.param); });

}  // namespace
