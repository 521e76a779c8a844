/*
 * Runs a child process to its end with its output and errors sent to two temporary files, then
 * reads the files back and removes them. runCommand wraps a command line in "sh -c" and hands it
 * to runProcess, which puts the time limit in front and blocks until the child is done. With files
 * instead of pipes, a child that prints a lot cannot stall on a full pipe while this process
 * waits.
 */
#include "ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An inherited entry named in changes is dropped first and the new value appended after, so a
// changed variable does not appear twice with the old value winning.
std::vector<std::string> buildEnvironment(const std::vector<EnvChange>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const EnvChange& c : changes) replaced = replaced || c.name == name;
    if (!replaced) env.push_back(entry);
  }
  for (const EnvChange& c : changes)
    if (!c.unset) env.push_back(c.name + "=" + c.value);
  return env;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::vector<EnvChange>& environment,
                         int timeLimitSeconds) {
  ProcessResult result;
  char outPath[] = "/tmp/tarnwell-out-XXXXXX";
  char errPath[] = "/tmp/tarnwell-err-XXXXXX";
  int outFd = mkstemp(outPath);
  int errFd = mkstemp(errPath);
  if (outFd < 0 || errFd < 0) return result;

  // The time limit is the coreutils timeout program, so a hung child is killed
  // without this process waiting on a clock.
  std::vector<std::string> args = {"timeout", "-s", "KILL", std::to_string(timeLimitSeconds)};
  args.insert(args.end(), argv.begin(), argv.end());
  // These pointers lead into the strings of args, as cenv's do into env; neither vector may change
  // before the spawn.
  std::vector<char*> cargs;
  for (std::string& a : args) cargs.push_back(&a[0]);
  cargs.push_back(nullptr);
  std::vector<std::string> env = buildEnvironment(environment);
  std::vector<char*> cenv;
  for (std::string& e : env) cenv.push_back(&e[0]);
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads its input meets the end of file at once instead of waiting on a terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  pid_t pid;
  int spawned = posix_spawnp(&pid, cargs[0], &actions, nullptr, cargs.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  close(outFd);
  close(errFd);
  if (spawned == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) {
      // This says that timeout itself ran: a program it cannot find still counts as started, with
      // exit code 127.
      result.started = true;
      if (WIFSIGNALED(status)) {
        result.signalled = true;
      } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
        // timeout reports a killed child as 137 (128 + KILL) and a crashed one as 128 + its signal.
        result.signalled = result.exitCode >= 128;
      }
    }
  }
  result.out = readAll(outPath);
  result.err = readAll(errPath);
  unlink(outPath);
  unlink(errPath);
  return result;
}

std::string runCommand(const std::string& commandLine, int& status, int timeLimitSeconds) {
  // The redirection binds to the last command of the line only; what an earlier one in "a; b"
  // writes to stderr arrives in r.err and is appended after the output.
  const ProcessResult r = runProcess({"sh", "-c", commandLine + " 2>&1"}, {}, timeLimitSeconds);
  status = r.started && !r.signalled ? r.exitCode : -1;
  return r.out + r.err;
}

// "a\n\nb\n" gives "a", "" and "b": empty lines are kept, but the final line end adds none.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}
