// The host's commands on deliverables of the bundle, for tests built with
// TARNWELL_HOST_PATH and TARNWELL_BUNDLE_DIR, and what the host prints.
#pragma once

#include <string>

#include "ProcessRunner.h"

// The host with these arguments.
inline std::string runHostCommand(const std::string& arguments, int& status) {
  return runCommand(std::string(TARNWELL_HOST_PATH) + " " + arguments, status);
}

// The headless editor: the documents folder given, the picture saved in it,
// then the events (clicks, drags, menus, dialogs).
inline std::string runBundleEditor(const std::string& file, const std::string& documents, const std::string& events,
                                   int& status) {
  const std::string command = std::string(TARNWELL_HOST_PATH) + " editor '" + TARNWELL_BUNDLE_DIR + "/" + file +
                              ".so' --documents '" + documents + "' --png '" + documents + "/shot.png' " + events;
  return runCommand(command, status);
}

// The first line the host printed for a change of the parameter at index, or
// "" when there is none.
inline std::string parameterLine(const std::string& output, int index) {
  const std::string prefix = "parameter " + std::to_string(index) + " ";
  const size_t at = output.find(prefix);
  return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}
