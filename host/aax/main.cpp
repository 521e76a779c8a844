// tarnwell-aax-host: loads a plug-in library as an AAX host does and prints
// its description, lists an instance's parameters, or opens the instance's
// view and saves what its editor shows as a PNG.
#include <cstdio>
#include <cstring>
#include <string>

#include "AaxHostInstance.h"
#include "AaxHostView.h"
#include "AaxPluginLibrary.h"

namespace {

// A kind outside the seven cases leaves the switch and is shown as a question mark, so an
// unexpected field still gets its line in the listing.
const char* fieldKindName(AAX_EFieldKind kind) {
  switch (kind) {
    case AAX_EFieldKind::kAudioInput: return "audio input";
    case AAX_EFieldKind::kAudioOutput: return "audio output";
    case AAX_EFieldKind::kBufferLength: return "buffer length";
    case AAX_EFieldKind::kSampleRate: return "sample rate";
    case AAX_EFieldKind::kClock: return "clock";
    case AAX_EFieldKind::kMidiNode: return "MIDI node";
    case AAX_EFieldKind::kPrivateData: return "private data";
  }
  return "?";
}

// Picks the properties whose value describe prints as quoted text through fourCharText; the others
// come out in hexadecimal.
bool isFourCharProperty(AAX_EProperty property) {
  return property == AAX_eProperty_ManufacturerID || property == AAX_eProperty_ProductID ||
         property == AAX_eProperty_PlugInID_Native || property == AAX_eProperty_PlugInID_AudioSuite;
}

int describe(const AaxPluginLibrary& library) {
  const AAX_CollectionRecord& record = library.description();
  std::printf("describe result: %d\n", (int)library.describeResult());
  std::printf("manufacturer: %s\n", record.manufacturerName.c_str());
  for (const std::string& name : record.packageNames) std::printf("package: %s\n", name.c_str());
  std::printf("package version: %u\n", record.packageVersion);
  for (const AAX_EffectRecord& effect : record.effects) {
    std::printf("effect %s\n", effect.effectId.c_str());
    for (const std::string& name : effect.names) std::printf("  name: %s\n", name.c_str());
    for (uint32_t category : effect.categories) std::printf("  category: %u\n", category);
    for (const auto& procedure : effect.procedures) std::printf("  procedure %u\n", (unsigned)procedure.first);
    for (const auto& resource : effect.resources)
      std::printf("  resource %u: %s\n", (unsigned)resource.first, resource.second.c_str());
    for (size_t c = 0; c < effect.components.size(); ++c) {
      const AAX_ComponentRecord& component = effect.components[c];
      std::printf("  component %zu\n", c);
      for (const AAX_FieldRecord& field : component.fields) {
        // The line stays open after the kind so that MIDI-node and private-data fields can append
        // their details; the newline below ends it for every kind.
        std::printf("    field %u: %s", field.index, fieldKindName(field.kind));
        if (field.kind == AAX_EFieldKind::kMidiNode)
          std::printf(" kind %u \"%s\" mask 0x%X", (unsigned)field.nodeKind, field.nodeName.c_str(), field.channelMask);
        if (field.kind == AAX_EFieldKind::kPrivateData) std::printf(" %d bytes", field.size);
        std::printf("\n");
      }
      for (const auto& property : component.properties) {
        if (isFourCharProperty(property.first))
          std::printf("    property %u: '%s'\n", (unsigned)property.first, fourCharText(property.second).c_str());
        else
          std::printf("    property %u: 0x%X\n", (unsigned)property.first, property.second);
      }
    }
  }
  // A library that recorded no effect makes the command fail with status 1. The describe result
  // printed above does not affect the status.
  return record.effects.empty() ? 1 : 0;
}

// Unlike view, this treats a bad initialise result as information: it is printed and the listing
// goes on. Only a failed create ends it with status 1.
int parameters(const AaxPluginLibrary& library) {
  AaxHostInstance instance(library);
  std::string error;
  if (!instance.create(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("initialise result: %d, latency %d\n", (int)instance.initResult(), (int)instance.latency());
  for (int32_t i = 0; i < instance.numParameters(); ++i) {
    // The index serves only to find the id; name, value and text are then looked up by id. Strings
    // returned into the call below live until printf has finished.
    const std::string id = instance.parameterId(i);
    std::printf("%3d \"%s\" %-24s %.4f  %s\n", (int)i, id.c_str(), instance.parameterName(id).c_str(),
                instance.normalizedValue(id), instance.valueString(id).c_str());
  }
  return 0;
}

int view(const AaxPluginLibrary& library, const char* png) {
  AaxHostInstance instance(library);
  std::string error;
  if (!instance.create(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Declared after the instance it is built on, so the view is destroyed before it.
  AaxHostView hostView(library, instance);
  // The tests stop at the first failure, so attach is tried only on a view that was created and
  // initialised. The last two tests are not given error, hence the general message when it is
  // empty.
  if (!hostView.create(error) || hostView.initResult() != AAX_SUCCESS || hostView.attach() != AAX_SUCCESS) {
    std::fprintf(stderr, "%s\n", error.empty() ? "the view did not initialise" : error.c_str());
    return 1;
  }
  // Runs one timer pass after attaching and before the snapshot, so that what the editor updates
  // on its timer can show in the picture.
  hostView.timerWakeup(0);
  if (!hostView.snapshot(png, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  AAX_Point size;
  hostView.gui()->GetViewSize(&size);
  std::printf("view %gx%g written to %s\n", size.horz, size.vert, png);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program name, so describe with its library makes 3 and view with library and
  // PNG makes 4; any other count ends in the usage text and status 2.
  const bool listing = argc == 3 && (std::strcmp(argv[1], "describe") == 0 || std::strcmp(argv[1], "parameters") == 0);
  const bool viewing = argc == 4 && std::strcmp(argv[1], "view") == 0;
  if (!listing && !viewing) {
    std::fprintf(stderr, "usage: %s describe|parameters <plug-in library>\n       %s view <plug-in library> <out.png>\n",
                 argv[0], argv[0]);
    return 2;
  }
  AaxPluginLibrary library;
  std::string error;
  if (!library.load(argv[2], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (viewing) return view(library, argv[3]);
  // listing is true here, so a word other than describe can only be parameters.
  return std::strcmp(argv[1], "describe") == 0 ? describe(library) : parameters(library);
}
