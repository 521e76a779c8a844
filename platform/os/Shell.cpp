/*
 * Logs each address asked for and passes it to the first taker: the responder, another module's
 * hooks, or the system.
 */
#include "Shell.h"

#include "Dialogs.h"
#include "OsHostHooks.h"
#include "SystemCalls.h"

namespace {

std::vector<std::string>& record() {
  static std::vector<std::string> opened;
  return opened;
}

}  // namespace

void Shell::openDocument(const char* address) {
  if (!address) return;
  // Logged before the choice below, so the list shows the request whoever handles it.
  record().push_back(address);
  if (OsResponder* responder = Dialogs::getResponder()) {
    responder->openDocument(address);
  } else if (const TarnwellOsHostHooks* host = foreignOsHostHooks()) {
    host->openDocument(address);
  } else {
    systemcalls::launchDocument(address);
  }
}

const std::vector<std::string>& Shell::openedDocuments() { return record(); }

void Shell::clearOpenedDocuments() { record().clear(); }
