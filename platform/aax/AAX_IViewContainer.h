// The host's container for a plug-in view: what kind of native view it
// carries, that view, and where the plug-in asks for a new view size.
#pragma once

#include "AAX.h"
#include "AAX_GUITypes.h"

class AAX_IViewContainer {
 public:
  virtual ~AAX_IViewContainer() = default;
  virtual int32_t GetType() = 0;
  virtual void* GetPtr() = 0;
  virtual AAX_Result SetViewSize(const AAX_Point& size) = 0;
};
