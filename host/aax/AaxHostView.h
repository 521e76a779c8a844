// The view of one instance under the stand-in AAX host: makes the library's
// view object, gives it the instance and a container that carries a
// headless editor window, and reads back what the editor shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "AAX_IEffectGUI.h"
#include "AAX_IViewContainer.h"
#include "AAX_IViewHost.h"
#include "AaxHostInstance.h"
#include "CSurface.h"
#include "EditorWindow.h"

class AaxHostView : public AAX_IViewHost, public AAX_IViewContainer {
 public:
  AaxHostView(const AaxPluginLibrary& library, AaxHostInstance& instance);
  AaxHostView(std::function<AAX_IEffectGUI*()> make, AaxHostInstance& instance);
  ~AaxHostView() override;  // detaches, uninitialises and deletes the view
  AaxHostView(const AaxHostView&) = delete;
  AaxHostView& operator=(const AaxHostView&) = delete;

  // Makes and initialises the view; false when none could be made. The
  // initialisation's answer is kept in initResult().
  bool create(std::string& error, bool giveHost = true);
  AAX_Result initResult() const { return initStatus; }
  AAX_IEffectGUI* gui() const { return view; }

  // Hands the view this container, as a window of the given type, or none.
  AAX_Result attach(int32_t containerType = AAX_eViewContainer_Type_HWND);
  AAX_Result detach();
  // True while an editor's frame lives on the container's window.
  bool editorOpen() const { return window.frame != nullptr; }
  // The host's timer: moves the editor's clock on and wakes the view.
  void timerWakeup(uint32_t milliseconds);
  // The editor's pixels at the view's size; false without an open frame.
  bool readPixels(CSurface& pixels, std::string& error) const;
  bool snapshot(const std::string& path, std::string& error) const;

  AAX_IEffectParameters* AcquireEffectParameters() override;
  void ReleaseEffectParameters(AAX_IEffectParameters* parameters) override;
  int32_t GetType() override { return type; }
  void* GetPtr() override { return &window; }
  AAX_Result SetViewSize(const AAX_Point& size) override;

  // What the view asked of the host.
  std::vector<AAX_Point> sizeRequests;
  int acquired = 0;
  int released = 0;

 private:
  std::function<AAX_IEffectGUI*()> makeView;
  AaxHostInstance& instance;
  AAX_IEffectGUI* view = nullptr;
  AAX_Result initStatus = AAX_SUCCESS;
  int32_t type = AAX_eViewContainer_Type_HWND;
  EditorWindow window;
};
