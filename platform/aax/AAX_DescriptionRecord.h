// Plain records of a finished description, in declaration order, as a host
// reads them after the plug-in has described itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "AAX.h"

struct AAX_FieldRecord {
  AAX_CFieldIndex index = 0;
  AAX_EFieldKind kind = AAX_EFieldKind::kPrivateData;
  // MIDI nodes only.
  AAX_EMidiNodeType nodeKind = AAX_eMidiNodeType_LocalInput;
  std::string nodeName;
  uint32_t channelMask = 0;
  // Private data only.
  int32_t size = 0;
  uint32_t options = 0;
};

typedef std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> AAX_PropertyList;

struct AAX_ComponentRecord {
  std::vector<AAX_FieldRecord> fields;
  bool hasProperties = false;
  AAX_PropertyList properties;
  AAX_CProcessProc processProc = nullptr;

  // The value of a property, or false when the component does not carry it.
  bool FindProperty(AAX_EProperty property, AAX_CPropertyValue* value) const {
    for (const auto& entry : properties)
      if (entry.first == property) {
        if (value) *value = entry.second;
        return true;
      }
    return false;
  }
};

struct AAX_EffectRecord {
  std::string effectId;
  std::vector<std::string> names;
  std::vector<uint32_t> categories;
  bool hasProperties = false;
  AAX_PropertyList properties;
  std::vector<AAX_ComponentRecord> components;
  std::vector<std::pair<AAX_EProcPtrID, void*>> procedures;
  std::vector<std::pair<AAX_EResourceType, std::string>> resources;

  void* FindProcedure(AAX_EProcPtrID id) const {
    for (const auto& entry : procedures)
      if (entry.first == id) return entry.second;
    return nullptr;
  }
};

struct AAX_CollectionRecord {
  std::vector<AAX_EffectRecord> effects;
  std::string manufacturerName;
  std::vector<std::string> packageNames;
  uint32_t packageVersion = 0;
};
