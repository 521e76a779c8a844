// Parent windows that a host declared headless. A plug-in's kit may read a
// parent window passed to effEditOpen as its own record only when the host
// declared it; any other pointer (an X11 window id, a real native handle) is
// opaque and never dereferenced.
#pragma once

namespace HeadlessWindows {

void declare(const void* window);
void retract(const void* window);
// Asks the host process when this copy of the layer runs inside a plug-in.
bool isDeclared(const void* window);

}  // namespace HeadlessWindows
