/*
 * Looks a menu entry's text up in a small table and passes the address of the paired page to
 * Shell.
 */
#include "AboutLinks.h"

#include <cstring>

#include "Shell.h"
#include "WebAddresses.h"

bool AboutLinks::open(const char* entry) {
  if (!entry) return false;
  struct Link {
    const char* entry;
    WebPage page;
  };
  static const Link kLinks[] = {{kStoreEntry, WebPage::kStore},
                                {kUpdatesEntry, WebPage::kUpdates},
                                {kSupportEntry, WebPage::kSupport},
                                {kWebsiteEntry, WebPage::kHome}};
  // The whole text must match, so a menu has to show these same constants.
  for (const Link& link : kLinks)
    if (std::strcmp(entry, link.entry) == 0) {
      Shell::openDocument(WebAddresses::get(link.page));
      return true;
    }
  return false;
}
