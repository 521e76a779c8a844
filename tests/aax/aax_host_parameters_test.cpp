// Parameters, master bypass and latency of an instance the stand-in AAX host
// makes, checked against what the same library shows through its VST entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "AaxHostInstance.h"
#include "AaxHostTestSupport.h"
#include "AaxPluginLibrary.h"
#include "VstHost.h"

namespace {

struct Loaded {
  AaxPluginLibrary library;
  // Declared after the library it refers to, so it is destroyed first; members go in reverse order
  // of declaration.
  std::unique_ptr<AaxHostInstance> instance;
  // ASSERT macros return from the function and cannot be used in a constructor, so failures are
  // recorded with EXPECT and construction carries on.
  explicit Loaded(const char* file) {
    std::string error;
    EXPECT_TRUE(library.load(testEffectPath(file), error)) << error;
    instance = std::make_unique<AaxHostInstance>(library);
    EXPECT_TRUE(instance->create(error)) << error;
  }
};

TEST(AaxHostParameters, PublishTheVstParametersAndTheMasterBypass) {
  expectParametersMatchVstEntry(testEffectPath("AAXProbeStereo.so"));
  expectParametersMatchVstEntry(testEffectPath("TestGain.so"));
#ifdef HAVE_FRAMEWORK_GEN2
  expectParametersMatchVstEntry(testEffectPath("FrameworkGen2.so"));
#endif
}

// Twelve controls are accepted, "ctl0" to "ctl11". A refused identifier must leave the instance as
// it was.
TEST(AaxHostParameters, HostChangesReachTheEffectAndItsText) {
  Loaded aax("AAXProbeStereo.so");
  struct Case {
    const char* id;
    double value;
    AAX_Result result;
    const char* text;  // the effect's own text afterwards, null for no parameter
  };
  const Case cases[] = {
      {"ctl0", 0.25, AAX_SUCCESS, "0.250"},
      {"ctl11", 1.0, AAX_SUCCESS, "1.000"},
      {"ctl3", 0.0, AAX_SUCCESS, "0.000"},
      {"ctl12", 0.5, AAX_ERROR_INVALID_PARAMETER_ID, nullptr},
      {"MasterBypassID", 1.0, AAX_ERROR_INVALID_PARAMETER_ID, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The change counter is a running total, so only its difference counts: one for an accepted
    // value, none for a refused one.
    int32_t changesBefore = 0, changesAfter = 0;
    aax.instance->parameters()->GetNumberOfChanges(&changesBefore);
    EXPECT_EQ(aax.instance->setParameter(c.id, c.value), c.result);
    aax.instance->parameters()->GetNumberOfChanges(&changesAfter);
    EXPECT_EQ(changesAfter - changesBefore, c.text ? 1 : 0);
    if (c.text) {
      EXPECT_EQ(aax.instance->valueString(c.id), c.text);
      // Exact comparison works because 0.25, 1.0 and 0.0 have exact binary forms, so a trip
      // through float loses nothing.
      EXPECT_EQ(aax.instance->normalizedValue(c.id), c.value);
    }
  }
}

TEST(AaxHostParameters, LatencyIsTheEffectsInitialDelay) {
  struct Case {
    const char* file;
    int32_t latency;
  };
  const Case cases[] = {{"AAXProbeStereo.so", 64}, {"AAXProbeMono.so", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Loaded aax(c.file);
    EXPECT_EQ(aax.instance->latency(), c.latency);
    // Creation reports the latency exactly once, even when it is 0.
    EXPECT_EQ(aax.instance->latencyReports(), 1);
  }
}

}  // namespace
