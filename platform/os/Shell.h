// Opening a document or web page with the system's handler.
#pragma once

#include <string>
#include <vector>

class Shell {
 public:
  // Records address, then hands it to the responder when one is set, else to
  // the desktop's opener (xdg-open, started without a shell and not waited
  // for) when there is a desktop. A null address does nothing.
  static void openDocument(const char* address);

  // What was asked to open, oldest first, for tests and hosts.
  static const std::vector<std::string>& openedDocuments();
  static void clearOpenedDocuments();
};
