/*
 * Records an effect's description piece by piece. Component descriptors and property maps are
 * created here, filled by the caller and then handed back through AddComponent or SetProperties;
 * without that second step they add nothing to the record. A null pointer argument is refused
 * before the record is touched.
 */
#include "AAX_CEffectDescriptor.h"

AAX_IComponentDescriptor* AAX_CEffectDescriptor::NewComponentDescriptor() {
  componentDescriptors.push_back(std::make_unique<AAX_CComponentDescriptor>());
  return componentDescriptors.back().get();
}

AAX_Result AAX_CEffectDescriptor::AddName(const char* name) {
  if (!name) return AAX_ERROR_NULL_OBJECT;
  record.names.emplace_back(name);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddCategory(uint32_t category) {
  record.categories.push_back(category);
  return AAX_SUCCESS;
}

AAX_IPropertyMap* AAX_CEffectDescriptor::NewPropertyMap() {
  maps.push_back(std::make_unique<AAX_CPropertyMap>());
  return maps.back().get();
}

AAX_Result AAX_CEffectDescriptor::SetProperties(AAX_IPropertyMap* properties) {
  if (!properties) return AAX_ERROR_NULL_OBJECT;
  record.hasProperties = true;
  // Replaces the properties of an earlier call instead of merging with them.
  record.properties = static_cast<AAX_CPropertyMap*>(properties)->Properties();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component) {
  if (!component) return AAX_ERROR_NULL_OBJECT;
  // Copies the component as it stands, so its fields and procedure must be added before this call.
  record.components.push_back(static_cast<AAX_CComponentDescriptor*>(component)->Record());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddProcPtr(void* procedure, AAX_EProcPtrID procedureId) {
  if (!procedure) return AAX_ERROR_NULL_OBJECT;
  record.procedures.emplace_back(procedureId, procedure);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddResourceInfo(AAX_EResourceType type, const char* fileName) {
  if (!fileName) return AAX_ERROR_NULL_OBJECT;
  record.resources.emplace_back(type, fileName);
  return AAX_SUCCESS;
}
