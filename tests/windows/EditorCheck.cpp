// A small Windows host for one plug-in's editor (run under Wine by the cross
// build): opens the editor in a top-level window of its own, reads the child
// window's pixels back through PrintWindow and compares them with the Linux
// headless render of the same editor (drawn in the kit's built-in font, as
// the Windows builds draw), drags a control through posted mouse messages
// and checks the host saw the automation and the window the change, opens
// and closes the editor twenty times and once more with the parent
// destroyed first, and checks the module's window class is gone once the
// library is unloaded.
//   tarnwell-editor-check PLUGIN.dll HEADLESS.png [X Y PARAMETER]
// Prints what it checked; fails on the first difference.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CSurface.h"
#include "PngIO.h"
#include "aeffect.h"

namespace {

struct Automation {
  VstInt32 index;
  float value;
};
// Filled by hostCallback while the plug-in runs; main clears it before the drag so that earlier
// notifications do not count.
std::vector<Automation> automation;

// Ignores the AEffect it is handed, so it can answer while the plug-in's entry point is still
// running and main has no effect yet. Opcodes other than these two get 0.
VstIntPtr VSTCALLBACK hostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterAutomate) automation.push_back({index, opt});
  return 0;
}

typedef AEffect* (*EntryProc)(audioMasterCallback);

// The float argument is fixed at 0, which is why main sets the sample rate through the dispatcher
// directly.
VstIntPtr dispatch(AEffect* e, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr) {
  return e->dispatcher(e, opcode, index, value, ptr, 0.f);
}

// The host's event loop for a while, with its idle call every 20 ms.
void pump(AEffect* e, int milliseconds) {
  const DWORD end = GetTickCount() + DWORD(milliseconds);
  // Zero makes the first idle call due on the first pass, so even a short pump idles the editor.
  DWORD nextIdle = 0;
  do {
    MSG message;
    // Empties the queue before each idle check. Posted mouse messages reach the editor only here,
    // so nothing posted takes effect until the next pump.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (GetTickCount() >= nextIdle) {
      dispatch(e, effEditIdle);
      nextIdle = GetTickCount() + 20;
    }
    Sleep(5);
  } while (GetTickCount() < end);
}

LRESULT CALLBACK hostWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

HWND makeParent(int width, int height) {
  static bool registered = false;
  // The class is registered once per process; after a failure the flag stays false and the next
  // call tries again.
  if (!registered) {
    WNDCLASSA c;
    std::memset(&c, 0, sizeof c);
    c.lpfnWndProc = hostWindowProc;
    c.hInstance = GetModuleHandleA(nullptr);
    c.lpszClassName = "TarnwellEditorCheckHost";
    registered = RegisterClassA(&c) != 0;
  }
  RECT r = {0, 0, width, height};
  // Grows the rectangle by frame and title so that the client area gets the editor's size. Left
  // and top become negative, hence the differences in the call below.
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  HWND w = CreateWindowA("TarnwellEditorCheckHost", "editor check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return w;
}

bool capture(HWND child, int width, int height, CSurface& out) {
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height asks for a top-down bitmap, with row 0 first in memory, matching the order
  // of the copy loop.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!dc || !dib || !bits) return false;
  HGDIOBJ old = SelectObject(dc, dib);
  const bool printed = PrintWindow(child, dc, PW_CLIENTONLY) != 0;
  // GDI may batch its drawing, so it must be flushed before the bitmap's memory is read directly.
  GdiFlush();
  out.resize(width, height);
  // Pixels are stored blue, green, red and an unused byte, so the copy swaps them and sets alpha
  // to 255. Four bytes a pixel leave no padding between rows, and one pointer can run through the
  // whole image. The memory belongs to dib, so the copy comes before DeleteObject.
  const unsigned char* p = static_cast<const unsigned char*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, p += 4) out.at(x, y) = CPixel{p[2], p[1], p[0], 255};
  // A bitmap must be selected out of its device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
  return printed;
}

// Walks a's size and reads b at the same places, so b must be at least as large. Alpha is left out
// of the comparison; firstX and firstY stay -1 when the images agree.
long differences(const CSurface& a, const CSurface& b, int& firstX, int& firstY) {
  long count = 0;
  firstX = firstY = -1;
  for (int y = 0; y < a.getHeight(); ++y)
    for (int x = 0; x < a.getWidth(); ++x) {
      const CPixel& p = a.at(x, y);
      const CPixel& q = b.at(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) {
        if (count++ == 0) firstX = x, firstY = y;
      }
    }
  return count;
}

int failure(const char* plugin, const std::string& why) {
  std::printf("FAIL %s: %s\n", plugin, why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 6) {
    std::fprintf(stderr, "usage: %s PLUGIN.dll HEADLESS.png [X Y PARAMETER]\n", argv[0]);
    return 2;
  }
  const char* plugin = argv[1];
  CSurface headless;
  if (!PngIO::read(argv[2], headless)) return failure(plugin, std::string("cannot read ") + argv[2]);
  HMODULE library = LoadLibraryA(plugin);
  EntryProc entry = library ? reinterpret_cast<EntryProc>(reinterpret_cast<void*>(GetProcAddress(library, "main")))
                            : nullptr;
  AEffect* effect = entry ? entry(hostCallback) : nullptr;
  if (!effect || !(effect->flags & effFlagsHasEditor)) return failure(plugin, "no effect with an editor");
  dispatch(effect, effOpen);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100.f);
  dispatch(effect, effSetBlockSize, 0, 512);
  dispatch(effect, effMainsChanged, 0, 1);

  // The plug-in stores a pointer here, not a rectangle, so null afterwards means it gave no
  // answer.
  ERect* rect = nullptr;
  dispatch(effect, effEditGetRect, 0, 0, &rect);
  if (!rect) return failure(plugin, "no editor rectangle");
  const int width = rect->right - rect->left, height = rect->bottom - rect->top;
  if (width != headless.getWidth() || height != headless.getHeight())
    return failure(plugin, "the editor's size differs from the headless render's");
  HWND parent = makeParent(width, height);
  if (!parent) return failure(plugin, "no parent window: " + std::to_string(GetLastError()));
  dispatch(effect, effEditOpen, 0, 0, parent);
  HWND child = GetWindow(parent, GW_CHILD);
  if (!child) return failure(plugin, "the editor made no child window");
  // The name is read now because the class is looked up at the end, when this window no longer
  // exists.
  char className[64] = {0};
  GetClassNameA(child, className, sizeof className);
  pump(effect, 300);
  CSurface shown;
  if (!capture(child, width, height, shown)) return failure(plugin, "PrintWindow failed");
  int fx = 0, fy = 0;
  const long differing = differences(shown, headless, fx, fy);
  if (differing)
    return failure(plugin, std::to_string(differing) + " pixels differ from the headless render, the first at " +
                               std::to_string(fx) + "," + std::to_string(fy));
  std::printf("%s: the window shows the headless render (%dx%d)\n", plugin, width, height);

  if (argc == 6) {
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    const VstInt32 parameter = std::atoi(argv[5]);
    const float before = effect->getParameter(effect, parameter);
    automation.clear();
    PostMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    // Eight moves of 5 pixels upwards: from y = 100 they go to 95, 90 and so on to 60, where the
    // button is released.
    for (int s = 1; s <= 8; ++s) PostMessageA(child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y - 5 * s));
    PostMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(x, y - 40));
    pump(effect, 200);
    bool seen = false;
    for (const Automation& a : automation) seen = seen || a.index == parameter;
    const float after = effect->getParameter(effect, parameter);
    // Both are required: a notification for this parameter, and a value that really changed.
    if (!seen || after == before) return failure(plugin, "the drag did not automate parameter " + std::to_string(parameter));
    CSurface moved;
    if (!capture(child, width, height, moved) || differences(moved, shown, fx, fy) == 0)
      return failure(plugin, "the window does not show the moved control");
    std::printf("%s: a drag at %d,%d moved parameter %d from %.4f to %.4f\n", plugin, x, y, parameter, before, after);
  }
  dispatch(effect, effEditClose);
  if (GetWindow(parent, GW_CHILD)) return failure(plugin, "closing left the child window");

  for (int i = 0; i < 20; ++i) {
    dispatch(effect, effEditOpen, 0, 0, parent);
    pump(effect, 20);
    dispatch(effect, effEditClose);
    if (GetWindow(parent, GW_CHILD)) return failure(plugin, "open and close " + std::to_string(i) + " left a window");
  }
  // A host that destroys the parent before closing the editor.
  dispatch(effect, effEditOpen, 0, 0, parent);
  pump(effect, 20);
  // Destroying the parent destroys its child windows too, so the effEditClose below reaches an
  // editor whose window is already gone.
  DestroyWindow(parent);
  pump(effect, 20);
  dispatch(effect, effEditClose);
  std::printf("%s: 20 open and close cycles and a parent destroyed first left no window\n", plugin);

  dispatch(effect, effMainsChanged, 0, 0);
  // The effect must be closed before FreeLibrary, since its code lives in the library; the pointer
  // is not used after this.
  dispatch(effect, effClose);
  WNDCLASSEXA info;
  info.cbSize = sizeof info;
  // Found before unloading, the class shows that the lookup works; without this, a wrong name
  // would pass the second test. Windows does not unregister a DLL's classes on unload, so the
  // plug-in has to do it. After FreeLibrary the handle serves only as a lookup value.
  const bool classBefore = GetClassInfoExA(library, className, &info) != 0;
  FreeLibrary(library);
  const bool classAfter = GetClassInfoExA(library, className, &info) != 0;
  if (!classBefore || classAfter) return failure(plugin, std::string("the window class ") + className +
                                                             (classBefore ? " outlived the library" : " was never registered"));
  std::printf("%s: the window class went with the library\n", plugin);
  return 0;
}
