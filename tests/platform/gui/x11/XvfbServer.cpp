#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

const int kStartTimeoutMs = 20000;

}  // namespace

XvfbServer::~XvfbServer() { stop(); }

bool XvfbServer::start(std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe for Xvfb";
    return false;
  }
  pid = fork();
  if (pid < 0) {
    why = "cannot fork Xvfb";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    const int quiet = open("/dev/null", O_RDWR);
    if (quiet >= 0) {
      dup2(quiet, 0);
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    const std::string fd = std::to_string(fds[1]);
    // The server writes the display number it took to fd, then runs. It
    // must not reset when its last client goes (between two editors), or
    // the next one to connect meanwhile is refused.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  for (;;) {
    pollfd p = {fds[0], POLLIN, 0};
    if (poll(&p, 1, kStartTimeoutMs) <= 0) break;
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    stop();
    why = "Xvfb did not start (Debian's xvfb package, in scripts/packages.txt)";
    return false;
  }
  display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  return true;
}

void XvfbServer::stop() {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
  unsetenv("DISPLAY");
}
