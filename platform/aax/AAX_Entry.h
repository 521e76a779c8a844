// The component entry points a plug-in library exports for an AAX host, and
// the objects they hand out. In i386 Windows builds they use the stdcall
// convention, which decorates them as _ACFRegisterPlugin@8 and so on.
#pragma once

#include <cstdint>

#include "AAX.h"
#include "AAX_DescriptionRecord.h"

class AAX_ICollection;

#if defined(_WIN32) && !defined(_WIN64)
#define AAX_ENTRY_CALL __stdcall
#else
#define AAX_ENTRY_CALL
#endif

#if defined(_WIN32) && !defined(_WIN64)
// Exported by the i386 module definition file, which gives them the
// decorated names with their leading underscore.
#define AAX_ENTRY_EXPORT extern "C"
#elif defined(_WIN32)
#define AAX_ENTRY_EXPORT extern "C" __declspec(dllexport)
#else
#define AAX_ENTRY_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Version of this AAX layer, as ACFGetSDKVersion reports it.
const uint64_t kAAX_SDKVersion = 0x0002000100000000ull;

// Object classes the class factory makes, and the factory's interface.
const AAX_CTypeID kAAX_ClassID_EffectParameters = AAX_FOURCC('A', 'X', 'e', 'p');
const AAX_CTypeID kAAX_ClassID_EffectGUI = AAX_FOURCC('A', 'X', 'g', 'u');
const AAX_CTypeID kAAX_IID_ClassFactory = AAX_FOURCC('A', 'X', 'c', 'f');

// A finished description; the host reads it and then releases it.
class AAX_IPluginDescription {
 public:
  virtual const AAX_CollectionRecord& Record() const = 0;
  virtual void Release() = 0;

 protected:
  virtual ~AAX_IPluginDescription() = default;
};

// Makes objects of one class: an AAX_IEffectParameters or an AAX_IEffectGUI,
// which the host deletes when done.
class AAX_IClassFactory {
 public:
  virtual AAX_Result CreateInstance(void** object) = 0;

 protected:
  virtual ~AAX_IClassFactory() = default;
};

typedef AAX_Result(AAX_ENTRY_CALL* AAX_RegisterPluginProc)(void* host, AAX_IPluginDescription** description);
typedef AAX_Result(AAX_ENTRY_CALL* AAX_RegisterComponentProc)(void* host, uint32_t index, AAX_CTypeID* classId);
typedef AAX_Result(AAX_ENTRY_CALL* AAX_GetClassFactoryProc)(void* host, const AAX_CTypeID* classId,
                                                            const AAX_CTypeID* interfaceId, void** factory);
typedef AAX_Result(AAX_ENTRY_CALL* AAX_CanUnloadNowProc)(void* host);
typedef AAX_Result(AAX_ENTRY_CALL* AAX_StartupProc)(void* host);
typedef AAX_Result(AAX_ENTRY_CALL* AAX_ShutdownProc)(void* host);
typedef AAX_Result(AAX_ENTRY_CALL* AAX_GetSDKVersionProc)(uint64_t* version);

// Describes the plug-in into a new collection; *description receives it even
// when describing failed, so a host sees what was recorded. The result is
// that of the plug-in's description entry.
AAX_ENTRY_EXPORT AAX_Result AAX_ENTRY_CALL ACFRegisterPlugin(void* host, AAX_IPluginDescription** description);
// The classes the library makes, one per index; AAX_ERROR_NO_COMPONENT past the last.
AAX_ENTRY_EXPORT AAX_Result AAX_ENTRY_CALL ACFRegisterComponent(void* host, uint32_t index, AAX_CTypeID* classId);
AAX_ENTRY_EXPORT AAX_Result AAX_ENTRY_CALL ACFGetClassFactory(void* host, const AAX_CTypeID* classId,
                                                             const AAX_CTypeID* interfaceId, void** factory);
// AAX_SUCCESS when no object made by this library is alive.
AAX_ENTRY_EXPORT AAX_Result AAX_ENTRY_CALL ACFCanUnloadNow(void* host);
AAX_ENTRY_EXPORT AAX_Result AAX_ENTRY_CALL ACFStartup(void* host);
AAX_ENTRY_EXPORT AAX_Result AAX_ENTRY_CALL ACFShutdown(void* host);
AAX_ENTRY_EXPORT AAX_Result AAX_ENTRY_CALL ACFGetSDKVersion(uint64_t* version);

// Each plug-in library defines its description entry.
AAX_Result describeEffect(AAX_ICollection* collection);
