// Parameters, master bypass and latency of an instance the stand-in AAX host
// makes, checked against what the same library shows through its VST entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "AaxHostInstance.h"
#include "AaxPluginLibrary.h"
#include "VstHost.h"

namespace {

std::string effectPath(const char* file) { return std::string(TEST_EFFECTS_DIR) + "/" + file; }

struct Loaded {
  AaxPluginLibrary library;
  std::unique_ptr<AaxHostInstance> instance;
  explicit Loaded(const char* file) {
    std::string error;
    EXPECT_TRUE(library.load(effectPath(file), error)) << error;
    instance = std::make_unique<AaxHostInstance>(library);
    EXPECT_TRUE(instance->create(error)) << error;
  }
};

// Every VST parameter appears as "ctl<index>" with the VST name, value and
// text; the master bypass follows them.
void expectParametersMatchVstEntry(const char* file) {
  SCOPED_TRACE(file);
  VstHost vst;
  std::string error;
  ASSERT_TRUE(vst.load(effectPath(file), error)) << error;
  Loaded aax(file);
  ASSERT_EQ(aax.instance->initResult(), AAX_SUCCESS);
  AAX_IEffectParameters* parameters = aax.instance->parameters();

  const int32_t n = vst.getNumParams();
  ASSERT_EQ(aax.instance->numParameters(), n + 1);
  for (int32_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    char expectedId[16];
    std::snprintf(expectedId, sizeof(expectedId), "ctl%d", (int)i);
    const std::string id = aax.instance->parameterId(i);
    EXPECT_EQ(id, expectedId);
    EXPECT_EQ(aax.instance->parameterName(id), vst.getParameterName(i));
    double defaultValue = -1;
    EXPECT_EQ(parameters->GetParameterDefaultNormalizedValue(id.c_str(), &defaultValue), AAX_SUCCESS);
    EXPECT_EQ((float)defaultValue, vst.getParameter(i));
    EXPECT_EQ((float)aax.instance->normalizedValue(id), vst.getParameter(i));
    EXPECT_EQ(aax.instance->valueString(id), vst.getParameterDisplay(i));
    int32_t steps = 0;
    AAX_EParameterType type = AAX_eParameterType_Discrete;
    bool automatable = false;
    parameters->GetParameterNumberOfSteps(id.c_str(), &steps);
    parameters->GetParameterType(id.c_str(), &type);
    parameters->GetParameterIsAutomatable(id.c_str(), &automatable);
    EXPECT_EQ(steps, 1000);
    EXPECT_EQ(type, AAX_eParameterType_Continuous);
    EXPECT_TRUE(automatable);
  }

  const std::string bypass = aax.instance->parameterId(n);
  EXPECT_EQ(bypass, "");
  AAX_CString masterId("x");
  parameters->GetMasterBypassParameter(&masterId);
  EXPECT_EQ(std::string(masterId.Get()), bypass);
  EXPECT_EQ(aax.instance->parameterName(bypass), "Master Bypass");
  int32_t steps = 0;
  AAX_EParameterType type = AAX_eParameterType_Continuous;
  double defaultValue = -1;
  parameters->GetParameterNumberOfSteps(bypass.c_str(), &steps);
  parameters->GetParameterType(bypass.c_str(), &type);
  parameters->GetParameterDefaultNormalizedValue(bypass.c_str(), &defaultValue);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(type, AAX_eParameterType_Discrete);
  EXPECT_EQ(defaultValue, 0.0);
  EXPECT_EQ(aax.instance->valueString(bypass), "bypass");
  EXPECT_EQ(aax.instance->setParameter(bypass, 1.0), AAX_SUCCESS);
  EXPECT_EQ(aax.instance->valueString(bypass), "on");
}

TEST(AaxHostParameters, PublishTheVstParametersAndTheMasterBypass) {
  expectParametersMatchVstEntry("AAXProbeStereo.so");
  expectParametersMatchVstEntry("TestGain.so");
#ifdef HAVE_FRAMEWORK_GEN2
  expectParametersMatchVstEntry("FrameworkGen2.so");
#endif
}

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
    int32_t changesBefore = 0, changesAfter = 0;
    aax.instance->parameters()->GetNumberOfChanges(&changesBefore);
    EXPECT_EQ(aax.instance->setParameter(c.id, c.value), c.result);
    aax.instance->parameters()->GetNumberOfChanges(&changesAfter);
    EXPECT_EQ(changesAfter - changesBefore, c.text ? 1 : 0);
    if (c.text) {
      EXPECT_EQ(aax.instance->valueString(c.id), c.text);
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
    EXPECT_EQ(aax.instance->latencyReports(), 1);
  }
}

}  // namespace
