/*
 * Collects a plug-in's package data and effects in one record. A descriptor from NewDescriptor is
 * filled by the caller first and then passed to AddEffect, which alone puts its contents into the
 * record.
 */
#include "AAX_CCollection.h"

AAX_IEffectDescriptor* AAX_CCollection::NewDescriptor() {
  descriptors.push_back(std::make_unique<AAX_CEffectDescriptor>());
  return descriptors.back().get();
}

AAX_Result AAX_CCollection::AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) {
  if (!effectId || !descriptor) return AAX_ERROR_NULL_OBJECT;
  // Takes a copy, so later changes to the descriptor do not reach the collection.
  AAX_EffectRecord effect = static_cast<AAX_CEffectDescriptor*>(descriptor)->Record();
  effect.effectId = effectId;
  record.effects.push_back(std::move(effect));
  return AAX_SUCCESS;
}

AAX_Result AAX_CCollection::SetManufacturerName(const char* name) {
  if (!name) return AAX_ERROR_NULL_OBJECT;
  record.manufacturerName = name;
  return AAX_SUCCESS;
}

AAX_Result AAX_CCollection::AddPackageName(const char* name) {
  if (!name) return AAX_ERROR_NULL_OBJECT;
  record.packageNames.emplace_back(name);
  return AAX_SUCCESS;
}

AAX_Result AAX_CCollection::SetPackageVersion(uint32_t version) {
  record.packageVersion = version;
  return AAX_SUCCESS;
}
