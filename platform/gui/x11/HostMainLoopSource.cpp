/*
 * Adds a file descriptor watch and a periodic timeout to GLib's default main context, through
 * function pointers found with dlsym. attach first drops an earlier attachment, then checks that
 * GLib is there and that the calling thread owns the context; both sources then lead to the same
 * callback. An id of 0 means that source is not attached, so detach can be called at any time, as
 * attach and the destructor do.
 */
#include "HostMainLoopSource.h"

#include <dlfcn.h>

namespace {

// The few GLib entry points used, with GLib's C types spelled out: gboolean
// is int, guint unsigned, GIOCondition an enum passed as unsigned.
using ContextDefault = void* (*)();
using ContextIsOwner = int (*)(void* context);
using FdAddFull = unsigned (*)(int priority, int fd, unsigned condition, int (*function)(int, unsigned, void*),
                               void* data, void (*notify)(void*));
using TimeoutAddFull = unsigned (*)(int priority, unsigned interval, int (*function)(void*), void* data,
                                    void (*notify)(void*));
using SourceRemove = int (*)(unsigned id);

const unsigned kInput = 1;   // G_IO_IN
const int kDefaultPriority = 0;  // G_PRIORITY_DEFAULT

struct Glib {
  ContextDefault contextDefault = nullptr;
  ContextIsOwner contextIsOwner = nullptr;
  FdAddFull fdAddFull = nullptr;
  TimeoutAddFull timeoutAddFull = nullptr;
  SourceRemove sourceRemove = nullptr;
  bool complete() const { return contextDefault && contextIsOwner && fdAddFull && timeoutAddFull && sourceRemove; }
};

template <typename T>
T lookUp(const char* name) {
  return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
}

// The lookups run once, on the first call, and their result holds for the rest of the process; a
// name not found stays null and makes complete() false.
const Glib& glib() {
  static const Glib g = [] {
    Glib found;
    found.contextDefault = lookUp<ContextDefault>("g_main_context_default");
    found.contextIsOwner = lookUp<ContextIsOwner>("g_main_context_is_owner");
    found.fdAddFull = lookUp<FdAddFull>("g_unix_fd_add_full");
    found.timeoutAddFull = lookUp<TimeoutAddFull>("g_timeout_add_full");
    found.sourceRemove = lookUp<SourceRemove>("g_source_remove");
    return found;
  }();
  return g;
}

}  // namespace

HostMainLoopSource::~HostMainLoopSource() { detach(); }

bool HostMainLoopSource::attach(int fd, unsigned periodMs, Callback cb, void* cbData) {
  detach();
  const Glib& g = glib();
  if (!g.complete() || !cb) return false;
  // Only a loop this thread is running now: a context some other thread
  // iterates would call back beside the host's code.
  void* context = g.contextDefault();
  if (!context || !g.contextIsOwner(context)) return false;
  callback = cb;
  data = cbData;
  // A negative fd adds no watch, so the timeout alone calls back. Both sources get this as their
  // data, so the object must stay at its address until detach.
  if (fd >= 0) watchId = g.fdAddFull(kDefaultPriority, fd, kInput, &HostMainLoopSource::onReady, this, nullptr);
  timeoutId = g.timeoutAddFull(kDefaultPriority, periodMs, &HostMainLoopSource::onTimeout, this, nullptr);
  return isAttached();
}

void HostMainLoopSource::detach() {
  const Glib& g = glib();
  if (watchId && g.sourceRemove) g.sourceRemove(watchId);
  if (timeoutId && g.sourceRemove) g.sourceRemove(timeoutId);
  watchId = timeoutId = 0;
}

int HostMainLoopSource::onReady(int, unsigned, void* self) {
  auto* source = static_cast<HostMainLoopSource*>(self);
  // Nothing of source is read after the callback, which may therefore detach it.
  source->callback(source->data);
  return 1;  // keep watching
}

int HostMainLoopSource::onTimeout(void* self) {
  auto* source = static_cast<HostMainLoopSource*>(self);
  source->callback(source->data);
  // Returning 0 would make GLib remove the timeout while timeoutId still names it.
  return 1;
}
