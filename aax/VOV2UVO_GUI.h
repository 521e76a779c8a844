// The AAX view of one plug-in instance: opens the effect's own editor in the
// host's native window and passes the host's drawing, timer and highlight
// calls to it.
#pragma once

#include <memory>

#include "AAX_IEffectGUI.h"
#include "aeffect.h"

class AAX_IViewContainer;
class AAX_IViewHost;
class VOV2UVO_Parameters;

class VOV2UVO_GUI : public AAX_IEffectGUI {
 public:
  VOV2UVO_GUI();
  ~VOV2UVO_GUI() override;

  AAX_Result Initialize(AAX_IViewHost* host) override;
  AAX_Result Uninitialize() override;
  AAX_Result NotificationReceived(AAX_CTypeID, const void*, uint32_t) override { return AAX_SUCCESS; }
  AAX_Result SetViewContainer(AAX_IViewContainer* container) override;
  AAX_Result GetViewSize(AAX_Point* size) const override;
  AAX_Result Draw(AAX_Rect* area) override;
  AAX_Result TimerWakeup() override;
  AAX_Result ParameterUpdated(const char*) override { return AAX_SUCCESS; }
  AAX_Result GetCustomLabel(AAX_CTypeID, AAX_CString*) const override { return AAX_ERROR_NULL_OBJECT; }
  AAX_Result SetControlHighlightInfo(const char* parameterId, bool highlighted, int32_t colour) override;

  // The effect asked its host for another window size; the view takes the editor's own rectangle.
  void resizeView();
  void attachNativeView();
  void openEditorOn(void* window);

  AEffect* effect = nullptr;
  VOV2UVO_Parameters* parameters = nullptr;
  void* nativeWindow = nullptr;

 private:
  // The host's container as this view holds it.
  struct HeldContainer {
    AAX_IViewContainer* container;
  };

  std::unique_ptr<HeldContainer> viewContainer;
  AAX_IViewHost* host = nullptr;
};
