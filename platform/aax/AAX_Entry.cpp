// Component glue compiled into every plug-in library: describes the plug-in
// through its description entry and makes its objects from the procedures
// that description registered.
#include "AAX_Entry.h"

#include <mutex>

#include "AAX_CCollection.h"
#include "AAX_CEffectParameters.h"
#include "AAX_IEffectGUI.h"

namespace {

// Must be made with new, because Release deletes it. The interface's destructor is protected, so a
// host cannot delete it directly and the memory is freed by the library that allocated it.
class Description : public AAX_IPluginDescription {
 public:
  AAX_CCollection collection;
  const AAX_CollectionRecord& Record() const override { return collection.Record(); }
  void Release() override { delete this; }
};

// The procedures of the first effect of the library's description, taken on
// first need; a description has the same procedures every time.
struct Procedures {
  AAX_CreateEffectParametersProc parameters = nullptr;
  AAX_CreateEffectGUIProc gui = nullptr;
};

// Describes the plug-in into a temporary collection and keeps just two function pointers, which
// stay valid after the collection is gone. Threads that arrive during the first call wait until it
// has finished.
const Procedures& procedures() {
  static Procedures found;
  static std::once_flag once;
  std::call_once(once, [] {
    AAX_CCollection collection;
    describeEffect(&collection);
    // Without an effect both pointers stay null, so no class is listed and no factory is handed
    // out.
    if (collection.Record().effects.empty()) return;
    const AAX_EffectRecord& effect = collection.Record().effects.front();
    found.parameters =
        reinterpret_cast<AAX_CreateEffectParametersProc>(effect.FindProcedure(AAX_eProcPtrID_Create_EffectParameters));
    found.gui = reinterpret_cast<AAX_CreateEffectGUIProc>(effect.FindProcedure(AAX_eProcPtrID_Create_EffectGUI));
  });
  return found;
}

class ParametersFactory : public AAX_IClassFactory {
 public:
  // A procedure that is absent or returns null gives AAX_ERROR_NULL_OBJECT, with *object set to
  // null.
  AAX_Result CreateInstance(void** object) override {
    if (!object) return AAX_ERROR_NULL_OBJECT;
    *object = procedures().parameters ? procedures().parameters() : nullptr;
    return *object ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
  }
};

class GUIFactory : public AAX_IClassFactory {
 public:
  AAX_Result CreateInstance(void** object) override {
    if (!object) return AAX_ERROR_NULL_OBJECT;
    *object = procedures().gui ? procedures().gui() : nullptr;
    return *object ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
  }
};

// The factories hold no state and are shared by all callers. ACFGetClassFactory lends out their
// addresses, so the host has nothing to free.
ParametersFactory parametersFactory;
GUIFactory guiFactory;

}  // namespace

// The collection filled here is separate from the one procedures() reads, so describeEffect runs
// anew on each call. The host has a description to release even when the result is an error.
AAX_Result AAX_ENTRY_CALL ACFRegisterPlugin(void* host, AAX_IPluginDescription** description) {
  if (!description) return AAX_ERROR_NULL_OBJECT;
  Description* made = new Description();
  *description = made;
  return describeEffect(&made->collection);
}

AAX_Result AAX_ENTRY_CALL ACFRegisterComponent(void* host, uint32_t index, AAX_CTypeID* classId) {
  if (!classId) return AAX_ERROR_NULL_OBJECT;
  const Procedures& found = procedures();
  AAX_CTypeID classes[2];
  uint32_t count = 0;
  // An absent class leaves no gap: with only a GUI procedure, index 0 is the GUI class and index 1
  // is already past the last.
  if (found.parameters) classes[count++] = kAAX_ClassID_EffectParameters;
  if (found.gui) classes[count++] = kAAX_ClassID_EffectGUI;
  if (index >= count) return AAX_ERROR_NO_COMPONENT;
  *classId = classes[index];
  return AAX_SUCCESS;
}

AAX_Result AAX_ENTRY_CALL ACFGetClassFactory(void* host, const AAX_CTypeID* classId, const AAX_CTypeID* interfaceId,
                                             void** factory) {
  if (!classId || !interfaceId || !factory) return AAX_ERROR_NULL_OBJECT;
  *factory = nullptr;
  if (*interfaceId != kAAX_IID_ClassFactory) return AAX_ERROR_UNKNOWN_INTERFACE;
  // The cast to the interface comes before the conversion to void*, so a host that casts back to
  // AAX_IClassFactory gets the right pointer.
  if (*classId == kAAX_ClassID_EffectParameters && procedures().parameters)
    *factory = static_cast<AAX_IClassFactory*>(&parametersFactory);
  else if (*classId == kAAX_ClassID_EffectGUI && procedures().gui)
    *factory = static_cast<AAX_IClassFactory*>(&guiFactory);
  return *factory ? AAX_SUCCESS : AAX_ERROR_NO_COMPONENT;
}

AAX_Result AAX_ENTRY_CALL ACFCanUnloadNow(void* host) {
  // Views and parameter objects both run code from this library, so either count above zero must
  // keep it loaded.
  return AAX_LiveEffectParametersCount() == 0 && AAX_LiveEffectGUICount() == 0 ? AAX_SUCCESS
                                                                                : AAX_ERROR_OBJECTS_ALIVE;
}

// Needs no set-up, as procedures() fills itself in on first use.
AAX_Result AAX_ENTRY_CALL ACFStartup(void* host) { return AAX_SUCCESS; }

AAX_Result AAX_ENTRY_CALL ACFShutdown(void* host) { return AAX_SUCCESS; }

AAX_Result AAX_ENTRY_CALL ACFGetSDKVersion(uint64_t* version) {
  if (!version) return AAX_ERROR_NULL_OBJECT;
  *version = kAAX_SDKVersion;
  return AAX_SUCCESS;
}
