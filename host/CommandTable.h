// The host's commands. Each command file registers itself with
// TARNWELL_HOST_COMMAND; main.cpp keeps the table and dispatches to it.
#pragma once

#include <string>
#include <vector>

// args holds what follows the command name. Returns the exit status.
typedef int (*HostCommandProc)(const std::vector<std::string>& args);

struct HostCommand {
  const char* name;
  const char* usage;  // the arguments, for the help text
  HostCommandProc run;
};

bool registerHostCommand(const HostCommand& command);

#define TARNWELL_HOST_COMMAND(id, name, usage, run) \
  static const bool id##Registered = registerHostCommand(HostCommand{name, usage, run})
