/*
 * Opens a plug-in library, looks up its entry points, then starts it and has it describe itself. A
 * null handle is what tells the other methods that nothing is loaded. Objects come from the
 * library's class factory and their code lives in the library, so they must be gone before
 * unload().
 */
#include "AaxPluginLibrary.h"

#include <dlfcn.h>

#include <vector>

namespace {

template <typename Proc>
bool resolve(void* handle, const char* name, Proc& proc, std::string& error) {
  proc = reinterpret_cast<Proc>(dlsym(handle, name));
  if (!proc) error = std::string("missing entry point ") + name;
  return proc != nullptr;
}

}  // namespace

// Reads from the high byte down: 0x41420143 gives "AB.C", as 0x01 is not printable.
std::string fourCharText(uint32_t code) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = (char)((code >> shift) & 0xFF);
    text += (c >= 32 && c < 127) ? c : '.';
  }
  return text;
}

AaxPluginLibrary::~AaxPluginLibrary() { unload(); }

bool AaxPluginLibrary::load(const std::string& path, std::string& error) {
  unload();
  handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror() clears its message when read, so it is called once and the answer kept.
    const char* reason = dlerror();
    error = reason ? reason : "cannot load " + path;
    return false;
  }
  if (!resolve(handle, "ACFRegisterPlugin", registerPlugin, error) ||
      !resolve(handle, "ACFRegisterComponent", registerComponent, error) ||
      !resolve(handle, "ACFGetClassFactory", getClassFactory, error) ||
      !resolve(handle, "ACFCanUnloadNow", canUnload, error) || !resolve(handle, "ACFStartup", startup, error) ||
      !resolve(handle, "ACFShutdown", shutdown, error) ||
      !resolve(handle, "ACFGetSDKVersion", getSDKVersion, error)) {
    dlclose(handle);
    handle = nullptr;
    return false;
  }
  // A library that refused to start is closed without a shutdown call, and the null handle keeps
  // unload() from making one later.
  if (startup(this) != AAX_SUCCESS) {
    error = "the library refused to start";
    dlclose(handle);
    handle = nullptr;
    return false;
  }
  getSDKVersion(&version);
  AAX_IPluginDescription* made = nullptr;
  describeStatus = registerPlugin(this, &made);
  if (made) {
    // Copied, so the description object can be released at once.
    record = made->Record();
    made->Release();
  }
  return true;
}

void AaxPluginLibrary::unload() {
  if (!handle) return;
  shutdown(this);
  // The record holds pointers to procedures inside the library, so it is emptied before the code
  // goes away; a pointer taken earlier from effect() is no longer valid either.
  record = AAX_CollectionRecord();
  dlclose(handle);
  handle = nullptr;
}

std::vector<AAX_CTypeID> AaxPluginLibrary::classes() const {
  std::vector<AAX_CTypeID> found;
  if (!handle) return found;
  AAX_CTypeID classId = 0;
  // Counts up from 0 until the library answers anything but success, which ends the list.
  for (uint32_t index = 0; registerComponent(const_cast<AaxPluginLibrary*>(this), index, &classId) == AAX_SUCCESS;
       ++index)
    found.push_back(classId);
  return found;
}

void* AaxPluginLibrary::createThroughFactory(AAX_CTypeID classId) const {
  if (!handle) return nullptr;
  void* factory = nullptr;
  const AAX_CTypeID interfaceId = kAAX_IID_ClassFactory;
  if (getClassFactory(const_cast<AaxPluginLibrary*>(this), &classId, &interfaceId, &factory) != AAX_SUCCESS ||
      !factory)
    return nullptr;
  void* object = nullptr;
  static_cast<AAX_IClassFactory*>(factory)->CreateInstance(&object);
  return object;
}

AAX_IEffectParameters* AaxPluginLibrary::createEffectParameters() const {
  return static_cast<AAX_IEffectParameters*>(createThroughFactory(kAAX_ClassID_EffectParameters));
}

AAX_IEffectGUI* AaxPluginLibrary::createEffectGUI() const {
  return static_cast<AAX_IEffectGUI*>(createThroughFactory(kAAX_ClassID_EffectGUI));
}

bool AaxPluginLibrary::canUnloadNow() const {
  return handle && canUnload(const_cast<AaxPluginLibrary*>(this)) == AAX_SUCCESS;
}
