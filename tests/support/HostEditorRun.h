// The host's headless editor on a deliverable of the bundle, for tests built
// with TARNWELL_HOST_PATH and TARNWELL_BUNDLE_DIR: the documents folder given,
// the picture saved in it, then the events (clicks, drags, menus, dialogs).
#pragma once

#include <string>

#include "ProcessRunner.h"

inline std::string runBundleEditor(const std::string& file, const std::string& documents, const std::string& events,
                                   int& status) {
  const std::string command = std::string(TARNWELL_HOST_PATH) + " editor '" + TARNWELL_BUNDLE_DIR + "/" + file +
                              ".so' --documents '" + documents + "' --png '" + documents + "/shot.png' " + events;
  return runCommand(command, status);
}
