// A virtual X server of the test's own: Xvfb on a display number it picks
// itself, so parallel tests never share one; DISPLAY points at it while it
// runs.
#pragma once

#include <sys/types.h>

#include <string>

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // False, with the reason, when no server could be started.
  bool start(std::string& why);
  void stop();
  const std::string& displayName() const { return display; }

 private:
  pid_t pid = -1;
  std::string display;
};
