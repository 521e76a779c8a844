/*
 * Builds the host's entry for the plug-in from a VST effect that lives only for the length of
 * describeEffect. Control runs from describeEffect through describeEffectVariant to
 * describeComponent, and the effect is passed down the whole way because names, editor, flags and
 * outputs are all read from it. The fields declared for each component fix the layout of the
 * context that the processing procedure later receives. The factories at the end are only
 * registered here, and the host calls them when it needs an instance or a view.
 */
#include "AdapterDescription.h"

#include <cstdio>
#include <cstring>

#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "AdapterHostCallback.h"
#include "AdapterPluginTraits.h"
#include "EffectCalls.h"
#include "PluginTypeGroups.h"
#include "ProcessAudioBlock.h"
#include "VOV2UVO_GUI.h"
#include "VOV2UVO_Parameters.h"

namespace {

const AAX_CTypeID kManufacturerId = AAX_FOURCC('T', 'r', 'n', 'w');
const char kPageTableFile[] = "PageTable.xml";

// Each index is also a position in VOV2UVO_Context: kFieldMidiOrPrivate is 5, and midiInput is the
// sixth pointer there. Adding or moving an entry on one side alone makes processing read the wrong
// pointer for every later field.
enum Field : AAX_CFieldIndex {
  kFieldAudioIn = 0,
  kFieldAudioOut,
  kFieldBufferLength,
  kFieldSampleRate,
  kFieldClock,
  kFieldMidiOrPrivate,
  kFieldTransport,
  kFieldPrivateBlock,
};

// A nonzero identifier from the traits wins over the effect's own.
AAX_CTypeID productIdOf(AEffect* effect) {
  const uint32_t fixed = adapterPluginTraits().productId;
  return fixed ? fixed : (AAX_CTypeID)effect->uniqueID;
}

}  // namespace

AAX_Result describeEffect(AAX_ICollection* collection) {
  AEffect* effect = createVstEffect(adapterHostCallback);
  if (!effect) return AAX_ERROR_NULL_OBJECT;

  EffectString product(effect, effGetProductString);
  EffectString vendor(effect, effGetVendorString);
  char effectId[1024];
  // Both strings hold at most 255 characters, so the longest identifier takes 523 characters plus
  // its end and always fits.
  std::snprintf(effectId, sizeof(effectId), "com.%s.%s.vov2uvo", vendor.text, product.text);

  // Starts as an error so that a null descriptor is reported as a failure.
  AAX_Result result = AAX_ERROR_NULL_OBJECT;
  if (AAX_IEffectDescriptor* descriptor = collection->NewDescriptor()) {
    result = describeEffectVariant(descriptor, effect);
    // The effect joins the collection only after its whole description succeeded.
    if (result == AAX_SUCCESS) collection->AddEffect(effectId, descriptor);
  }
  collection->SetManufacturerName(vendor.text);
  collection->AddPackageName(product.text);
  collection->SetPackageVersion((uint32_t)dispatchEffect(effect, effGetVendorVersion));

  // Closing comes last because the version above is still read from the effect. The early error
  // returns of describeEffectVariant also lead here, so the effect is closed on those paths too.
  dispatchEffect(effect, effClose);
  return result;
}

AAX_Result describeEffectVariant(AAX_IEffectDescriptor* descriptor, AEffect* effect) {
  AAX_IComponentDescriptor* component = descriptor->NewComponentDescriptor();
  if (!component) return AAX_ERROR_NULL_OBJECT;

  EffectString product(effect, effGetProductString);
  const bool hasEditor = effectHasEditor(effect);
  descriptor->AddName(product.text);
  descriptor->AddCategory(adapterPluginTraits().category);

  AAX_IPropertyMap* effectProperties = descriptor->NewPropertyMap();
  if (!effectProperties) return AAX_ERROR_NULL_OBJECT;
  descriptor->SetProperties(effectProperties);

  // One component descriptor serves all layouts, so it is cleared before each one; otherwise the
  // fields of the previous layout would still be declared in it.
  component->Clear();
  describeComponent(AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, component, effect, !hasEditor);
  descriptor->AddComponent(component);
  // Mono to mono is described for every effect, the two layouts with stereo output only for an
  // effect with exactly two outputs. One output thus gives one component, two outputs give three.
  if (effect->numOutputs == 2) {
    component->Clear();
    describeComponent(AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo, component, effect, !hasEditor);
    descriptor->AddComponent(component);
    component->Clear();
    describeComponent(AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo, component, effect, !hasEditor);
    descriptor->AddComponent(component);
  }

  descriptor->AddProcPtr(reinterpret_cast<void*>(&createEffectParameters), AAX_eProcPtrID_Create_EffectParameters);
  // Without an editor no view factory is registered, and each component asks for the host's own
  // controls through the noEditor argument instead.
  if (hasEditor) descriptor->AddProcPtr(reinterpret_cast<void*>(&createEffectGUI), AAX_eProcPtrID_Create_EffectGUI);
  descriptor->AddResourceInfo(AAX_eResourceType_PageTable, kPageTableFile);
  return AAX_SUCCESS;
}

void describeComponent(uint32_t inputStem, uint32_t outputStem, AAX_IComponentDescriptor* component, AEffect* effect,
                       bool noEditor) {
  component->AddAudioIn(kFieldAudioIn);
  component->AddAudioOut(kFieldAudioOut);
  component->AddAudioBufferLength(kFieldBufferLength);
  component->AddSampleRate(kFieldSampleRate);
  component->AddClock(kFieldClock);

  EffectString product(effect, effGetProductString);
  // The suffix adds 8 characters, so 16 extra bytes hold even the longest product name.
  char midiName[sizeof(product.text) + 16];
  std::snprintf(midiName, sizeof(midiName), "%s MIDI In", product.text);
  // The slot is declared in both cases, so the indices after it keep their meaning. An effect that
  // takes no events gets four private bytes there, which processing must not treat as a MIDI node.
  if (effectCanDo(effect, "receiveVstEvents") == 1)
    component->AddMIDINode(kFieldMidiOrPrivate, AAX_eMidiNodeType_LocalInput, midiName, 0xF);
  else
    component->AddPrivateData(kFieldMidiOrPrivate, 4, 0);
  component->AddMIDINode(kFieldTransport, AAX_eMidiNodeType_Transport, "Transport", 0xFFFF);
  component->AddPrivateData(kFieldPrivateBlock, kPrivateBlockFieldSize, 0);

  AAX_IPropertyMap* properties = component->NewPropertyMap();
  if (!properties) return;
  const bool isSynth = (effect->flags & effFlagsIsSynth) != 0;
  properties->AddProperty(AAX_eProperty_ManufacturerID, kManufacturerId);
  properties->AddProperty(AAX_eProperty_ProductID, productIdOf(effect));
  // A synth has no audio input whatever the layout says, but inputStem itself stays unchanged for
  // the identifier lookup below. The mono to stereo and stereo to stereo layouts of a synth
  // therefore both go from no input to stereo, yet take their identifiers from different columns.
  properties->AddProperty(AAX_eProperty_InputStemFormat, isSynth ? (uint32_t)AAX_eStemFormat_None : inputStem);
  properties->AddProperty(AAX_eProperty_OutputStemFormat, outputStem);
  properties->AddProperty(AAX_eProperty_CanBypass, 1);
  if (noEditor) properties->AddProperty(AAX_eProperty_UsesClientGUI, 1);
  if (const PluginTypeGroup* group = pluginTypeGroup(adapterPluginTraits().typeGroup)) {
    const PluginTypeIds ids = pluginTypeIds(*group, inputStem, outputStem);
    // A layout without identifiers is still registered with its processing procedure.
    if (ids.present()) {
      properties->AddProperty(AAX_eProperty_PlugInID_Native, ids.native);
      properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite, ids.audioSuite);
    }
  }
  // The host lays out exactly the channels of the stems, so each layout gets
  // the procedure that indexes only those.
  const int inputs = isSynth ? 0 : AAX_StemChannelCount(inputStem);
  component->AddProcessProc_Native(processAudioBlockFor(inputs, AAX_StemChannelCount(outputStem)), properties);
}

AAX_IEffectParameters* createEffectParameters() {
  // A constructor that throws has its memory freed by the new expression.
  try {
    return new VOV2UVO_Parameters();
  } catch (...) {
    // The exception stops here, so the host gets null instead of an exception passing through its
    // call.
    return nullptr;
  }
}

AAX_IEffectGUI* createEffectGUI() {
  try {
    return new VOV2UVO_GUI();
  } catch (...) {
    return nullptr;
  }
}
