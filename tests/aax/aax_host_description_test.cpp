// The description a plug-in library gives the stand-in AAX host through its
// component entry points, checked field by field against the adapter's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AaxHostInstance.h"
#include "AaxHostTestSupport.h"
#include "AaxPluginLibrary.h"
#include "AAX_IEffectGUI.h"

namespace {

// Packs four characters into one number with the first in the highest byte, so "ASMN" becomes
// 0x41534D4E. The parameter is an array of five, four characters and the terminator, so a literal
// of another length does not compile. Going through unsigned char keeps a character of 0x80 or
// more from sign-extending over the bytes above it.
constexpr uint32_t fourCC(const char (&code)[5]) {
  return ((uint32_t)(unsigned char)code[0] << 24) | ((uint32_t)(unsigned char)code[1] << 16) |
         ((uint32_t)(unsigned char)code[2] << 8) | (uint32_t)(unsigned char)code[3];
}

// Stem formats as plain numbers, compared directly with the property values. The low 16 bits equal
// the channel count: 1, 2, and 0 where there is no input.
const uint32_t kMono = 1, kStereo = 0x00010002, kNoInput = 0xFF9C0000;

// One expected component. Its position in the case's list matters, because components are compared
// with layouts index by index.
struct Layout {
  uint32_t inputStem;  // as the property carries it
  uint32_t outputStem;
  uint32_t native;  // 0: no type identifiers
  // Read only when native is nonzero: expectComponent tests native alone and then expects both
  // identifiers.
  uint32_t audioSuite;
};

struct DescriptionCase {
  const char* file;
  // Also expected as the package name, the effect name, the middle of the effect identifier and
  // the start of the MIDI node name.
  const char* product;
  uint32_t productId;
  uint32_t category;
  // Decides two checks that must agree: with an editor the GUI creation procedure is registered,
  // without one each component carries UsesClientGUI instead.
  bool editor;
  bool events;
  std::vector<Layout> layouts;
};

// The table is a function-local static, built on the first call, so the returned reference stays
// valid for the rest of the run.
const std::vector<DescriptionCase>& descriptionCases() {
  static const std::vector<DescriptionCase> cases = {
      // group 2, two outputs: mono-to-stereo without identifiers
      {"AAXProbeStereo.so", "AAX Probe Stereo", fourCC("Tprb"), 3, true, false,
       {{kMono, kMono, fourCC("mmRT"), fourCC("ASMN")},
        {kMono, kStereo, 0, 0},
        {kStereo, kStereo, fourCC("ssRT"), fourCC("ASST")}}},
      // one output: the mono component alone
      {"AAXProbeMono.so", "AAX Probe Mono", fourCC("Tprb"), 32, true, false,
       {{kMono, kMono, fourCC("mmRT"), fourCC("ASMN")}}},
      // synthesiser: no input stem, identifiers still by layout (group 5)
      {"AAXProbeSynth.so", "AAX Probe Synth", fourCC("Tprb"), 8, true, false,
       {{kNoInput, kMono, fourCC("mmCH"), fourCC("ASMN")},
        {kNoInput, kStereo, fourCC("msCH"), fourCC("ASMS")},
        {kNoInput, kStereo, fourCC("ssCH"), fourCC("ASST")}}},
      // no editor, group 3: only stereo-to-stereo has identifiers
      {"AAXProbeNoEditor.so", "AAX Probe No Editor", fourCC("Tprb"), 64, false, false,
       {{kMono, kMono, 0, 0}, {kMono, kStereo, 0, 0}, {kStereo, kStereo, fourCC("ssRT"), fourCC("ASST")}}},
      // partner style: fixed product identifier, events, group 6
      {"AAXProbePartner.so", "AAX Probe Partner", fourCC("Frn2"), 66, true, true,
       {{kMono, kMono, fourCC("rt11"), fourCC("ASMN")},
        {kMono, kStereo, fourCC("rt12"), fourCC("ASMS")},
        {kStereo, kStereo, fourCC("rt22"), fourCC("ASST")}}},
  };
  return cases;
}

void expectComponent(const DescriptionCase& c, const Layout& layout, const AAX_ComponentRecord& component) {
  // Guards the fixed indexes below, up to fields[7]. A failed ASSERT here leaves only this helper;
  // the calling loop goes on to the next component.
  ASSERT_EQ(component.fields.size(), 8u);
  const AAX_EFieldKind kinds[] = {AAX_EFieldKind::kAudioInput,   AAX_EFieldKind::kAudioOutput,
                                  AAX_EFieldKind::kBufferLength, AAX_EFieldKind::kSampleRate,
                                  AAX_EFieldKind::kClock};
  // A field's index must equal its position. The order is the one in which the processing tests
  // fill a VOV2UVO_Context: inputs, outputs, frame count, sample rate, clock.
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(component.fields[i].index, i);
    EXPECT_EQ(component.fields[i].kind, kinds[i]);
  }
  const AAX_FieldRecord& midi = component.fields[5];
  EXPECT_EQ(midi.index, 5u);
  // An effect without events still has a field 5, four bytes of private data in place of the node,
  // so the transport stays at 6 and the private block at 7.
  if (c.events) {
    EXPECT_EQ(midi.kind, AAX_EFieldKind::kMidiNode);
    EXPECT_EQ(midi.nodeKind, AAX_eMidiNodeType_LocalInput);
    EXPECT_EQ(midi.nodeName, std::string(c.product) + " MIDI In");
    EXPECT_EQ(midi.channelMask, 0xFu);
  } else {
    EXPECT_EQ(midi.kind, AAX_EFieldKind::kPrivateData);
    EXPECT_EQ(midi.size, 4);
  }
  const AAX_FieldRecord& transport = component.fields[6];
  EXPECT_EQ(transport.index, 6u);
  EXPECT_EQ(transport.kind, AAX_EFieldKind::kMidiNode);
  EXPECT_EQ(transport.nodeKind, AAX_eMidiNodeType_Transport);
  EXPECT_EQ(transport.nodeName, "Transport");
  EXPECT_EQ(transport.channelMask, 0xFFFFu);
  const AAX_FieldRecord& block = component.fields[7];
  EXPECT_EQ(block.index, 7u);
  EXPECT_EQ(block.kind, AAX_EFieldKind::kPrivateData);
  // Matches a block of four pointers on a 64-bit build, which is what the processing tests put
  // into VOV2UVO_PrivateBlock.
  EXPECT_EQ(block.size, 32);
  EXPECT_EQ(block.options, 0u);

  // The lists are compared whole, so a missing, extra or reordered property fails, and the appends
  // below must keep the adapter's order. For the library without an editor, mono-to-mono expects 5
  // + 1 = 6 properties and stereo-to-stereo, which has identifiers, 8.
  AAX_PropertyList expected = {{AAX_eProperty_ManufacturerID, fourCC("Trnw")},
                               {AAX_eProperty_ProductID, c.productId},
                               {AAX_eProperty_InputStemFormat, layout.inputStem},
                               {AAX_eProperty_OutputStemFormat, layout.outputStem},
                               {AAX_eProperty_CanBypass, 1}};
  if (!c.editor) expected.push_back({AAX_eProperty_UsesClientGUI, 1});
  if (layout.native) {
    expected.push_back({AAX_eProperty_PlugInID_Native, layout.native});
    expected.push_back({AAX_eProperty_PlugInID_AudioSuite, layout.audioSuite});
  }
  EXPECT_TRUE(component.hasProperties);
  EXPECT_EQ(component.properties, expected);
  EXPECT_NE(component.processProc, nullptr);
}

TEST(AaxHostDescription, MatchesTheAdapterTables) {
  for (const DescriptionCase& c : descriptionCases()) {
    SCOPED_TRACE(c.file);
    AaxPluginLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(testEffectPath(c.file), error)) << error;
    // A successful load does not imply a description: AAXProbeNull.so loads as well and reports
    // its error only here.
    EXPECT_EQ(library.describeResult(), AAX_SUCCESS);

    const AAX_CollectionRecord& record = library.description();
    EXPECT_EQ(record.manufacturerName, "Tarnwell");
    EXPECT_EQ(record.packageNames, std::vector<std::string>{c.product});
    EXPECT_EQ(record.packageVersion, 5100u);
    // front() on an empty vector is undefined, so this has to stop the test rather than merely
    // record a failure.
    ASSERT_EQ(record.effects.size(), 1u);
    const AAX_EffectRecord& effect = record.effects.front();
    // The product name goes in unchanged, spaces included: "com.Tarnwell.AAX Probe Mono.vov2uvo".
    EXPECT_EQ(effect.effectId, std::string("com.Tarnwell.") + c.product + ".vov2uvo");
    EXPECT_EQ(effect.names, std::vector<std::string>{c.product});
    EXPECT_EQ(effect.categories, std::vector<uint32_t>{c.category});
    // The effect must have been given a property map, yet an empty one; the properties themselves
    // sit on the components.
    EXPECT_TRUE(effect.hasProperties);
    EXPECT_TRUE(effect.properties.empty());
    EXPECT_NE(effect.FindProcedure(AAX_eProcPtrID_Create_EffectParameters), nullptr);
    EXPECT_EQ(effect.FindProcedure(AAX_eProcPtrID_Create_EffectGUI) != nullptr, c.editor);
    ASSERT_EQ(effect.resources.size(), 1u);
    EXPECT_EQ(effect.resources[0].first, AAX_eResourceType_PageTable);
    EXPECT_EQ(effect.resources[0].second, "PageTable.xml");

    // Equal sizes make the shared index below valid for both lists.
    ASSERT_EQ(effect.components.size(), c.layouts.size());
    for (size_t i = 0; i < c.layouts.size(); ++i) {
      SCOPED_TRACE(i);
      expectComponent(c, c.layouts[i], effect.components[i]);
    }
  }
}

TEST(AaxHostDescription, ComponentGlueListsAndMakesTheRegisteredClasses) {
  struct Case {
    const char* file;
    std::vector<AAX_CTypeID> classes;
  };
  const Case cases[] = {
      {"AAXProbeStereo.so", {kAAX_ClassID_EffectParameters, kAAX_ClassID_EffectGUI}},
      {"AAXProbeNoEditor.so", {kAAX_ClassID_EffectParameters}},
      {"AAXProbeNull.so", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    AaxPluginLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(testEffectPath(c.file), error)) << error;
    EXPECT_EQ(library.sdkVersion(), kAAX_SDKVersion);
    // Compared in order: the parameters class comes before the GUI class.
    EXPECT_EQ(library.classes(), c.classes);
    EXPECT_TRUE(library.canUnloadNow());

    AAX_IEffectParameters* parameters = library.createEffectParameters();
    AAX_IEffectGUI* gui = library.createEffectGUI();
    // The expectations lean on the table: a non-empty list includes the parameters class, and a
    // list of two has the GUI class as well. A class that is not registered yields a null pointer.
    EXPECT_EQ(parameters != nullptr, !c.classes.empty());
    EXPECT_EQ(gui != nullptr, c.classes.size() == 2);
    // Objects the library made keep it loaded until the host deletes them.
    EXPECT_EQ(library.canUnloadNow(), parameters == nullptr && gui == nullptr);
    // Deleting null does nothing, so libraries that lack an editor or an effect need no branch
    // here.
    delete gui;
    delete parameters;
    EXPECT_TRUE(library.canUnloadNow());
  }
}

TEST(AaxHostDescription, EffectThatCannotBeCreatedDescribesNothing) {
  AaxPluginLibrary library;
  std::string error;
  ASSERT_TRUE(library.load(testEffectPath("AAXProbeNull.so"), error)) << error;
  // The library is loaded and stays usable for queries, but its describe step fails and must leave
  // the record empty, names included, not half filled.
  EXPECT_EQ(library.describeResult(), AAX_ERROR_NULL_OBJECT);
  EXPECT_TRUE(library.description().effects.empty());
  EXPECT_TRUE(library.description().manufacturerName.empty());
  EXPECT_TRUE(library.description().packageNames.empty());
}

}  // namespace
