// Runs the host commands for the tests: a program without a shell, collecting
// its exit, stdout and stderr, or a command line through the shell.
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

// Runs a command line through the shell with its error output joined to its
// output. status is the exit code; -1 when it did not start or ended by a
// signal (a crash, or the time limit).
std::string runCommand(const std::string& commandLine, int& status, int timeLimitSeconds = 120);

// Lines of text without their line ends.
std::vector<std::string> splitLines(const std::string& text);
