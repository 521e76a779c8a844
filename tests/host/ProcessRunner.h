// Runs a program without a shell and collects its exit, stdout and stderr.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
  bool started = false;
  bool signalled = false;  // ended by a signal (a crash, or the time limit)
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A variable to set, or with unset to remove, on top of this process's environment.
struct EnvChange {
  std::string name;
  std::string value;
  bool unset = false;
};

ProcessResult runProcess(const std::vector<std::string>& argv, const std::vector<EnvChange>& environment = {},
                         int timeLimitSeconds = 120);

// Lines of text without their line ends.
std::vector<std::string> splitLines(const std::string& text);
