/*
 * Connects the host's view calls to the VST editor of one instance. Initialize must come first,
 * because it fetches the parameters object and the effect on which the other methods depend.
 * SetViewContainer opens and closes the editor, and Uninitialize undoes both steps in reverse
 * order.
 */
#include "VOV2UVO_GUI.h"

#include "AAX_IViewContainer.h"
#include "AAX_IViewHost.h"
#include "EffectCalls.h"
#include "TarnwellVendorCodes.h"
#include "VOV2UVO_Parameters.h"

VOV2UVO_GUI::VOV2UVO_GUI() = default;

// Covers a host that never called Uninitialize; after an earlier call the null checks there make
// this one do nothing.
VOV2UVO_GUI::~VOV2UVO_GUI() { Uninitialize(); }

AAX_Result VOV2UVO_GUI::Initialize(AAX_IViewHost* viewHost) {
  if (!viewHost) return AAX_ERROR_NULL_ARGUMENT;
  AAX_IEffectParameters* found = viewHost->AcquireEffectParameters();
  if (!found) return AAX_ERROR_NULL_OBJECT;
  host = viewHost;
  // Our own factory made the instance's effect-parameters object.
  parameters = static_cast<VOV2UVO_Parameters*>(found);
  effect = parameters->effect;
  // Lets the host callback find this view when the effect asks for another window size.
  parameters->gui = this;
  return AAX_SUCCESS;
}

AAX_Result VOV2UVO_GUI::Uninitialize() {
  // Closes the editor first, while the parameters object is still held.
  SetViewContainer(nullptr);
  if (parameters) {
    // Another view may have registered itself since; its pointer must stay.
    if (parameters->gui == this) parameters->gui = nullptr;
    if (host) host->ReleaseEffectParameters(parameters);
  }
  parameters = nullptr;
  host = nullptr;
  return AAX_SUCCESS;
}

AAX_Result VOV2UVO_GUI::SetViewContainer(AAX_IViewContainer* container) {
  // An open editor is closed before a new container is taken, so the effect never has two open at
  // once. A null container only closes.
  if (viewContainer) {
    viewContainer.reset();
    if (effect) dispatchEffect(effect, effEditClose);
  }
  if (!container) return AAX_SUCCESS;
  viewContainer.reset(new HeldContainer{container});
  attachNativeView();
  return AAX_SUCCESS;
}

void VOV2UVO_GUI::attachNativeView() {
  // The editor opens only on a Windows window handle; any other container type is held without an
  // editor.
  if (viewContainer && viewContainer->container->GetType() == AAX_eViewContainer_Type_HWND)
    openEditorOn(viewContainer->container->GetPtr());
}

void VOV2UVO_GUI::openEditorOn(void* window) {
  nativeWindow = window;
  if (effect) dispatchEffect(effect, effEditOpen, 0, 0, window);
}

AAX_Result VOV2UVO_GUI::GetViewSize(AAX_Point* size) const {
  if (!effect || !size) return AAX_ERROR_NULL_OBJECT;
  // The effect points this at a rectangle of its own, and null afterwards means it gave none.
  ERect* rect = nullptr;
  dispatchEffect(effect, effEditGetRect, 0, 0, &rect);
  if (!rect) return AAX_ERROR_NULL_OBJECT;
  size->vert = (float)(rect->bottom - rect->top);
  size->horz = (float)(rect->right - rect->left);
  return AAX_SUCCESS;
}

AAX_Result VOV2UVO_GUI::Draw(AAX_Rect* area) {
  if (!area) return AAX_SUCCESS;
  ERect rect;
  rect.top = (VstInt16)area->top;
  rect.left = (VstInt16)area->left;
  // The host gives a height and width, VST wants edges: top 20 and height 100 give bottom 120.
  rect.bottom = (VstInt16)(area->top + area->height);
  rect.right = (VstInt16)(area->left + area->width);
  if (effect) dispatchEffect(effect, effEditDraw, 0, 0, &rect);
  return AAX_SUCCESS;
}

AAX_Result VOV2UVO_GUI::TimerWakeup() {
  if (effect) dispatchEffect(effect, effEditIdle);
  return AAX_SUCCESS;
}

AAX_Result VOV2UVO_GUI::SetControlHighlightInfo(const char* parameterId, bool highlighted, int32_t colour) {
  int32_t index = -1;
  // A parameter that is not found is ignored, and the host still gets success.
  if (!parameters || parameters->GetParameterIndex(parameterId, &index) != AAX_SUCCESS) return AAX_SUCCESS;
  // Both facts travel in one float: colour 3 is sent as 259 when highlighted and as 3 when not.
  const float option = (float)(highlighted ? colour + 256 : colour);
  if (effect) dispatchEffect(effect, effVendorSpecific, kTarnwellHighlightCode, index, nullptr, option);
  return AAX_SUCCESS;
}

void VOV2UVO_GUI::resizeView() {
  AAX_Point size;
  // Without a size from the editor the view keeps its present one.
  if (GetViewSize(&size) != AAX_SUCCESS) return;
  if (viewContainer) viewContainer->container->SetViewSize(size);
}
