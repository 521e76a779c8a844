/*
 * Builds the record of one component: its fields, its process procedure and that procedure's
 * properties. The field adders go through AddField, which refuses an index already taken, and
 * those with extra data then complete the entry it has just appended.
 */
#include "AAX_CComponentDescriptor.h"

AAX_Result AAX_CComponentDescriptor::Clear() {
  record = AAX_ComponentRecord();
  return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddField(AAX_CFieldIndex field, AAX_EFieldKind kind) {
  // An index may be used once, whatever the kind: after AddAudioIn(0), AddClock(0) fails and the
  // record stays as it was.
  for (const auto& existing : record.fields)
    if (existing.index == field) return AAX_ERROR_NULL_OBJECT;
  AAX_FieldRecord entry;
  entry.index = field;
  entry.kind = kind;
  record.fields.push_back(entry);
  return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddAudioIn(AAX_CFieldIndex field) {
  return AddField(field, AAX_EFieldKind::kAudioInput);
}
AAX_Result AAX_CComponentDescriptor::AddAudioOut(AAX_CFieldIndex field) {
  return AddField(field, AAX_EFieldKind::kAudioOutput);
}
AAX_Result AAX_CComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field) {
  return AddField(field, AAX_EFieldKind::kBufferLength);
}
AAX_Result AAX_CComponentDescriptor::AddSampleRate(AAX_CFieldIndex field) {
  return AddField(field, AAX_EFieldKind::kSampleRate);
}
AAX_Result AAX_CComponentDescriptor::AddClock(AAX_CFieldIndex field) {
  return AddField(field, AAX_EFieldKind::kClock);
}

AAX_Result AAX_CComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, AAX_EMidiNodeType kind, const char* name,
                                                 uint32_t channelMask) {
  AAX_Result result = AddField(field, AAX_EFieldKind::kMidiNode);
  if (result != AAX_SUCCESS) return result;
  // AddField succeeded, so the last entry is the new one; after a failure back() would be another
  // field.
  AAX_FieldRecord& entry = record.fields.back();
  entry.nodeKind = kind;
  entry.nodeName = name ? name : "";
  entry.channelMask = channelMask;
  return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) {
  // Checked before AddField, so a negative size leaves no half-filled field behind; zero is
  // accepted.
  if (size < 0) return AAX_ERROR_NULL_OBJECT;
  AAX_Result result = AddField(field, AAX_EFieldKind::kPrivateData);
  if (result != AAX_SUCCESS) return result;
  record.fields.back().size = size;
  record.fields.back().options = options;
  return AAX_SUCCESS;
}

AAX_IPropertyMap* AAX_CComponentDescriptor::NewPropertyMap() {
  maps.push_back(std::make_unique<AAX_CPropertyMap>());
  return maps.back().get();
}

AAX_Result AAX_CComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) {
  if (!proc) return AAX_ERROR_NULL_OBJECT;
  record.processProc = proc;
  // Keeps a missing map apart from an empty one.
  record.hasProperties = properties != nullptr;
  // A second call replaces the first, so without a map no properties of the earlier procedure may
  // remain.
  record.properties.clear();
  if (properties) record.properties = static_cast<AAX_CPropertyMap*>(properties)->Properties();
  return AAX_SUCCESS;
}
