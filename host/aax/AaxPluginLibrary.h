// Loads one plug-in library through its AAX component entry points, keeps
// its description and makes its effect-parameters and view objects.
#pragma once

#include <cstdint>
#include <string>

#include "AAX_DescriptionRecord.h"
#include "AAX_Entry.h"

class AAX_IEffectGUI;
class AAX_IEffectParameters;

class AaxPluginLibrary {
 public:
  AaxPluginLibrary() = default;
  ~AaxPluginLibrary();  // shuts the library down and unloads it
  AaxPluginLibrary(const AaxPluginLibrary&) = delete;
  AaxPluginLibrary& operator=(const AaxPluginLibrary&) = delete;

  // Loads path, starts it and describes it; false with a one-line reason
  // when the library or one of its entry points is missing. A description
  // that failed still loads: describeResult() tells.
  bool load(const std::string& path, std::string& error);
  void unload();

  AAX_Result describeResult() const { return describeStatus; }
  const AAX_CollectionRecord& description() const { return record; }
  // Null when the library described no effect.
  const AAX_EffectRecord* effect() const { return record.effects.empty() ? nullptr : &record.effects.front(); }
  uint64_t sdkVersion() const { return version; }

  // The classes the component entry lists, in order.
  std::vector<AAX_CTypeID> classes() const;
  // Through the class factory; null when the library cannot make one.
  AAX_IEffectParameters* createEffectParameters() const;
  AAX_IEffectGUI* createEffectGUI() const;
  bool canUnloadNow() const;

 private:
  void* createThroughFactory(AAX_CTypeID classId) const;

  void* handle = nullptr;
  AAX_RegisterPluginProc registerPlugin = nullptr;
  AAX_RegisterComponentProc registerComponent = nullptr;
  AAX_GetClassFactoryProc getClassFactory = nullptr;
  AAX_CanUnloadNowProc canUnload = nullptr;
  AAX_StartupProc startup = nullptr;
  AAX_ShutdownProc shutdown = nullptr;
  AAX_GetSDKVersionProc getSDKVersion = nullptr;
  AAX_Result describeStatus = AAX_SUCCESS;
  AAX_CollectionRecord record;
  uint64_t version = 0;
};

// The four characters of a code, '.' for unprintable ones.
std::string fourCharText(uint32_t code);
