// Component descriptor that records its fields, properties and procedure.
#pragma once

#include <memory>
#include <vector>

#include "AAX_CPropertyMap.h"
#include "AAX_DescriptionRecord.h"
#include "AAX_IComponentDescriptor.h"

// Gathers what a component declares into one AAX_ComponentRecord. Property maps are created here,
// filled by the caller and read when passed to AddProcessProc_Native. The descriptor owns them, so
// their pointers are good only during its lifetime.
class AAX_CComponentDescriptor : public AAX_IComponentDescriptor {
 public:
  AAX_Result Clear() override;
  AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
  AAX_Result AddSampleRate(AAX_CFieldIndex field) override;
  AAX_Result AddClock(AAX_CFieldIndex field) override;
  AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMidiNodeType kind, const char* name,
                         uint32_t channelMask) override;
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) override;

  // Refers to the live record: later Add calls or Clear change it, so a caller that wants to keep
  // a state must copy it.
  const AAX_ComponentRecord& Record() const { return record; }

 private:
  // Sets only index and kind; callers fill in the rest after success.
  AAX_Result AddField(AAX_CFieldIndex field, AAX_EFieldKind kind);

  AAX_ComponentRecord record;
  // Maps stay alive with the descriptor: a caller may still hold one after Clear.
  std::vector<std::unique_ptr<AAX_CPropertyMap>> maps;
};
