/*
 * Hosts one plug-in view on a headless window. create() makes and initialises the view, then
 * attach() hands it this object as its container, through which it can reach the window with
 * GetPtr(). The timer and pixel calls reach the editor through function pointers in that window,
 * and only once a frame is set there.
 */
#include "AaxHostView.h"

#include <cstring>

#include "PngIO.h"

AaxHostView::AaxHostView(const AaxPluginLibrary& library, AaxHostInstance& instance)
    : AaxHostView([&library] { return library.createEffectGUI(); }, instance) {}

AaxHostView::AaxHostView(std::function<AAX_IEffectGUI*()> make, AaxHostInstance& instance)
    : makeView(std::move(make)), instance(instance) {
  std::memset(&window, 0, sizeof(window));
  // The kit inside the plug-in reads the window as a record only once declared.
  declareEditorWindow(window);
}

// The view gives up its container before it is uninitialised and deleted, and the window stays
// declared until the view is gone, since detaching may still use it.
AaxHostView::~AaxHostView() {
  if (view) {
    view->SetViewContainer(nullptr);
    view->Uninitialize();
    delete view;
  }
  retractEditorWindow(window);
}

bool AaxHostView::create(std::string& error, bool giveHost) {
  view = makeView ? makeView() : nullptr;
  if (!view) {
    error = "the library made no view";
    return false;
  }
  initStatus = view->Initialize(giveHost ? this : nullptr);
  return true;
}

AAX_Result AaxHostView::attach(int32_t containerType) {
  if (!view) return AAX_ERROR_NULL_OBJECT;
  // Set before the call, because the view may ask GetType() from inside SetViewContainer.
  type = containerType;
  return view->SetViewContainer(this);
}

AAX_Result AaxHostView::detach() { return view ? view->SetViewContainer(nullptr) : AAX_ERROR_NULL_OBJECT; }

void AaxHostView::timerWakeup(uint32_t milliseconds) {
  // The editor's clock moves first, so the view wakes to the new time; 0 milliseconds wakes the
  // view without moving the clock.
  if (window.frame && window.advanceTime && milliseconds) window.advanceTime(window.frame, milliseconds);
  if (view) view->TimerWakeup();
}

bool AaxHostView::readPixels(CSurface& pixels, std::string& error) const {
  AAX_Point size;
  if (!view || view->GetViewSize(&size) != AAX_SUCCESS) {
    error = "the view has no size";
    return false;
  }
  if (!window.frame || !window.readPixels) {
    error = "no editor is open on the view";
    return false;
  }
  pixels.resize((int)size.horz, (int)size.vert);
  if (!window.readPixels(window.frame, reinterpret_cast<uint8_t*>(pixels.data()), pixels.getWidth(),
                         pixels.getHeight())) {
    error = "the editor gave no pixels";
    return false;
  }
  return true;
}

bool AaxHostView::snapshot(const std::string& path, std::string& error) const {
  CSurface pixels;
  if (!readPixels(pixels, error)) return false;
  if (!PngIO::write(pixels, path.c_str())) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

AAX_IEffectParameters* AaxHostView::AcquireEffectParameters() {
  AAX_IEffectParameters* parameters = instance.parameters();
  if (parameters) ++acquired;
  return parameters;
}

void AaxHostView::ReleaseEffectParameters(AAX_IEffectParameters* parameters) {
  if (parameters) ++released;
}

// Only records the request: the view is told it succeeded, but the window is not changed.
AAX_Result AaxHostView::SetViewSize(const AAX_Point& size) {
  sizeRequests.push_back(size);
  return AAX_SUCCESS;
}
