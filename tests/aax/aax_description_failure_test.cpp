// describeEffect against a collection whose objects can fail to be made, and
// the temporary effect's short life.
#include <gtest/gtest.h>

#include "AAX_CCollection.h"
#include "AdapterDescription.h"
#include "AdapterTestSupport.h"

namespace {

// Each flag makes one of the creation methods below return null. With all of them false, the
// classes behave like their bases apart from handing out their own members.
struct Failures {
  bool effectDescriptor = false;
  bool componentDescriptor = false;
  bool effectPropertyMap = false;
  bool componentPropertyMap = false;
};

class FailingComponent : public AAX_CComponentDescriptor {
 public:
  explicit FailingComponent(const Failures& failures) : failures(failures) {}
  // Without the flag the base class makes the map, so the properties still reach its record.
  AAX_IPropertyMap* NewPropertyMap() override {
    return failures.componentPropertyMap ? nullptr : AAX_CComponentDescriptor::NewPropertyMap();
  }

 private:
  Failures failures;
};

class FailingDescriptor : public AAX_CEffectDescriptor {
 public:
  // Inside the parentheses, failures is the constructor's parameter, which hides the member of the
  // same name. The nested component thus gets its own copy of the same flags.
  explicit FailingDescriptor(const Failures& failures) : failures(failures), component(failures) {}
  // Hands out a pointer to a member: the caller must not delete it or use it after this descriptor
  // is gone.
  AAX_IComponentDescriptor* NewComponentDescriptor() override {
    return failures.componentDescriptor ? nullptr : &component;
  }
  AAX_IPropertyMap* NewPropertyMap() override {
    return failures.effectPropertyMap ? nullptr : AAX_CEffectDescriptor::NewPropertyMap();
  }

 private:
  Failures failures;
  FailingComponent component;
};

class FailingCollection : public AAX_CCollection {
 public:
  explicit FailingCollection(const Failures& failures) : failures(failures), descriptor(failures) {}
  // The descriptor is a member too, so it lives exactly as long as the collection.
  AAX_IEffectDescriptor* NewDescriptor() override { return failures.effectDescriptor ? nullptr : &descriptor; }

 private:
  Failures failures;
  FailingDescriptor descriptor;
};

class DescriptionFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    adapterTestSetup() = AdapterTestSetup();
    // Probes closed by earlier tests remain in this static list, and without clearing it the count
    // of one below would fail.
    closedProbeCalls().clear();
  }
};

TEST_F(DescriptionFailureTest, MissingObjectsGiveTheErrorAndKeepThePackageFacts) {
  struct Case {
    const char* what;
    Failures failures;
    AAX_Result result;
    size_t effects;
    bool componentProperties;
  };
  Failures none, noEffect, noComponent, noEffectMap, noComponentMap;
  noEffect.effectDescriptor = true;
  noComponent.componentDescriptor = true;
  noEffectMap.effectPropertyMap = true;
  noComponentMap.componentPropertyMap = true;
  // Three of the missing objects end the description with an error and no effect. A missing
  // component property map does not: the effect is still added and the result is success.
  const Case cases[] = {
      {"nothing missing", none, AAX_SUCCESS, 1, true},
      {"no effect descriptor", noEffect, AAX_ERROR_NULL_OBJECT, 0, false},
      {"no component descriptor", noComponent, AAX_ERROR_NULL_OBJECT, 0, false},
      {"no effect property map", noEffectMap, AAX_ERROR_NULL_OBJECT, 0, false},
      {"no component property map", noComponentMap, AAX_SUCCESS, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FailingCollection collection(c.failures);
    EXPECT_EQ(describeEffect(&collection), c.result);
    const AAX_CollectionRecord& record = collection.Record();
    // These facts are expected in every case, including the failing ones, so they must be set
    // before the first object that can be missing is asked for.
    EXPECT_EQ(record.manufacturerName, "Tarnwell");
    EXPECT_EQ(record.packageNames, std::vector<std::string>{"AAX Probe"});
    EXPECT_EQ(record.packageVersion, 5100u);
    ASSERT_EQ(record.effects.size(), c.effects);
    // Without an effect there is no effects[0] to look into.
    if (c.effects == 0) continue;
    // A component without a property map is still added, without properties or procedure.
    ASSERT_EQ(record.effects[0].components.size(), 3u);
    for (const AAX_ComponentRecord& component : record.effects[0].components) {
      EXPECT_EQ(component.hasProperties, c.componentProperties);
      EXPECT_EQ(component.processProc != nullptr, c.componentProperties);
      EXPECT_EQ(component.fields.size(), 8u);
    }
  }
}

TEST_F(DescriptionFailureTest, TemporaryEffectIsClosedWithoutBeingOpened) {
  InProcessDescription description;
  EXPECT_EQ(description.result, AAX_SUCCESS);
  // The effect made for the description must be gone as soon as describeEffect returns.
  EXPECT_TRUE(liveProbes().empty());
  ASSERT_EQ(closedProbeCalls().size(), 1u);
  const auto& calls = closedProbeCalls()[0];
  ASSERT_FALSE(calls.empty());
  // The probe's calls are copied in its destructor, so effClose as the last one shows that the
  // effect was closed through its dispatcher and received nothing after that.
  EXPECT_EQ(calls.back().opcode, effClose);
  for (const auto& call : calls) EXPECT_NE(call.opcode, effOpen);
}

TEST_F(DescriptionFailureTest, EffectThatCannotBeCreatedLeavesTheCollectionEmpty) {
  // Makes createEffectInstance return null. Unlike the cases above, not even the manufacturer or
  // package name may be set, since the effect has to exist first.
  adapterTestSetup().createEffects = false;
  AAX_CCollection collection;
  EXPECT_EQ(describeEffect(&collection), AAX_ERROR_NULL_OBJECT);
  EXPECT_TRUE(collection.Record().effects.empty());
  EXPECT_TRUE(collection.Record().manufacturerName.empty());
  EXPECT_TRUE(collection.Record().packageNames.empty());
}

TEST_F(DescriptionFailureTest, EveryGroupGivesItsLayoutsTheirIdentifiers) {
  // Reads four characters, so the text must be at least that long.
  auto code = [](const char* text) { return AAX_FOURCC(text[0], text[1], text[2], text[3]); };
  struct Case {
    int group;
    const char* monoMono;  // native, then AudioSuite; "" for none
    const char* monoMonoSuite;
    const char* monoStereo;
    const char* monoStereoSuite;
    const char* stereoStereo;
    const char* stereoStereoSuite;
  };
  const Case cases[] = {
      {1, "mmRT", "ASMN", "msRT", "ASMS", "ssRT", "ASST"}, {2, "mmRT", "ASMN", "", "", "ssRT", "ASST"},
      {3, "", "", "", "", "ssRT", "ASST"},                 {4, "mmCH", "ASMN", "", "", "ssCH", "ASST"},
      {5, "mmCH", "ASMN", "msCH", "ASMS", "ssCH", "ASST"}, {6, "rt11", "ASMN", "rt12", "ASMS", "rt22", "ASST"},
      {7, "rt11", "ASMN", "", "", "rt22", "ASST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    adapterTestSetup().traits.typeGroup = c.group;
    InProcessDescription description;
    ASSERT_NE(description.effect(), nullptr);
    const auto& components = description.effect()->components;
    // A group that lacks a layout still describes all three components: in group 3 the two mono
    // ones are there but have no identifiers.
    ASSERT_EQ(components.size(), 3u);
    // The rows must follow the order in which the components are added; the columns are native and
    // AudioSuite.
    const char* expected[3][2] = {{c.monoMono, c.monoMonoSuite},
                                  {c.monoStereo, c.monoStereoSuite},
                                  {c.stereoStereo, c.stereoStereoSuite}};
    for (int i = 0; i < 3; ++i) {
      AAX_CPropertyValue native = 0, suite = 0;
      const bool hasNative = components[(size_t)i].FindProperty(AAX_eProperty_PlugInID_Native, &native);
      const bool hasSuite = components[(size_t)i].FindProperty(AAX_eProperty_PlugInID_AudioSuite, &suite);
      // Presence is checked separately, because a property that is not found leaves its variable
      // without an identifier to compare.
      EXPECT_EQ(hasNative, expected[i][0][0] != 0) << i;
      EXPECT_EQ(hasSuite, expected[i][1][0] != 0) << i;
      if (hasNative) {
        EXPECT_EQ(native, code(expected[i][0])) << i;
      }
      if (hasSuite) {
        EXPECT_EQ(suite, code(expected[i][1])) << i;
      }
    }
  }
}

}  // namespace
