// The host's GLib main loop, when the host runs one on the editor's thread
// (GTK and most Qt hosts do): a watch on a file descriptor and a periodic
// timeout added to it call back on that thread, between the host's own
// events, so they never run beside the host's code. GLib is looked up in the
// process at run time; nothing is linked, and without it (or when the
// calling thread is not running the loop now) nothing is attached.
#pragma once

class HostMainLoopSource {
 public:
  using Callback = void (*)(void* data);

  HostMainLoopSource() = default;
  ~HostMainLoopSource();
  HostMainLoopSource(const HostMainLoopSource&) = delete;
  HostMainLoopSource& operator=(const HostMainLoopSource&) = delete;

  // Calls callback when fd has something to read and every periodMs; false
  // when there is no loop to attach to.
  bool attach(int fd, unsigned periodMs, Callback callback, void* data);
  void detach();
  bool isAttached() const { return watchId || timeoutId; }

 private:
  static int onReady(int fd, unsigned condition, void* self);
  static int onTimeout(void* self);

  Callback callback = nullptr;
  void* data = nullptr;
  unsigned watchId = 0;
  unsigned timeoutId = 0;
};
