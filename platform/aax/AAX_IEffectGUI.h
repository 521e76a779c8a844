// The host's view of one plug-in instance's user interface.
#pragma once

#include "AAX.h"
#include "AAX_CString.h"
#include "AAX_GUITypes.h"

class AAX_IViewContainer;
class AAX_IViewHost;

// Counts the views alive in the library that made them.
class AAX_CLiveViewCount {
 public:
  AAX_CLiveViewCount();
  ~AAX_CLiveViewCount();
  AAX_CLiveViewCount(const AAX_CLiveViewCount&) = delete;
  AAX_CLiveViewCount& operator=(const AAX_CLiveViewCount&) = delete;
};

class AAX_IEffectGUI {
 public:
  virtual ~AAX_IEffectGUI() = default;

  virtual AAX_Result Initialize(AAX_IViewHost* host) = 0;
  virtual AAX_Result Uninitialize() = 0;
  virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;
  virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) = 0;
  virtual AAX_Result GetViewSize(AAX_Point* size) const = 0;
  virtual AAX_Result Draw(AAX_Rect* area) = 0;
  virtual AAX_Result TimerWakeup() = 0;
  virtual AAX_Result ParameterUpdated(const char* parameterId) = 0;
  virtual AAX_Result GetCustomLabel(AAX_CTypeID labelType, AAX_CString* label) const = 0;
  virtual AAX_Result SetControlHighlightInfo(const char* parameterId, bool highlighted, int32_t colour) = 0;

 private:
  AAX_CLiveViewCount liveCount;
};

// Number of view objects alive in this library.
int32_t AAX_LiveEffectGUICount();
