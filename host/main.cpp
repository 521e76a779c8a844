// tarnwell-host: loads a VST 2.4 plug-in and inspects, runs, renders,
// benchmarks or drives it. Commands register themselves in the table below.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CommandTable.h"

namespace {

// A static inside the function is built on first use, so commands can register from other files'
// static initialisers in whatever order those run.
std::vector<HostCommand>& commandTable() {
  static std::vector<HostCommand> table;
  return table;
}

int printUsage(FILE* out) {
  // Sorts a copy, leaving the table in registration order.
  std::vector<HostCommand> sorted = commandTable();
  std::sort(sorted.begin(), sorted.end(),
            [](const HostCommand& a, const HostCommand& b) { return std::strcmp(a.name, b.name) < 0; });
  std::fprintf(out, "usage: tarnwell-host COMMAND ARGUMENTS\n");
  for (const HostCommand& c : sorted) std::fprintf(out, "  %s %s\n", c.name, c.usage);
  return 2;
}

}  // namespace

// The constant true lets a registration initialise a static variable. Names are not checked for
// duplicates: main runs the first match.
bool registerHostCommand(const HostCommand& command) {
  commandTable().push_back(command);
  return true;
}

int main(int argc, char** argv) {
  if (argc < 2) return printUsage(stderr);
  std::string name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") {
    // Help that was asked for goes to stdout with status 0; printUsage's own 2 is dropped.
    printUsage(stdout);
    return 0;
  }
  for (const HostCommand& c : commandTable()) {
    if (name == c.name) return c.run(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "tarnwell-host: unknown command %s\n", name.c_str());
  return printUsage(stderr);
}
