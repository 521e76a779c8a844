/*
 * Maps each page to a string literal fixed at compile time; a fallback applies only where the
 * build has not defined that macro.
 */
#include "WebAddresses.h"

#ifndef TARNWELL_WEB_HOME
#define TARNWELL_WEB_HOME "https://www.example.invalid/"
#endif
#ifndef TARNWELL_WEB_SUPPORT
#define TARNWELL_WEB_SUPPORT "https://www.example.invalid/support"
#endif
#ifndef TARNWELL_WEB_STORE
#define TARNWELL_WEB_STORE "https://www.example.invalid/store"
#endif
#ifndef TARNWELL_WEB_UPDATES
#define TARNWELL_WEB_UPDATES "https://www.example.invalid/downloads"
#endif

const char* WebAddresses::get(WebPage page) {
  switch (page) {
    case WebPage::kHome: return TARNWELL_WEB_HOME;
    case WebPage::kSupport: return TARNWELL_WEB_SUPPORT;
    case WebPage::kStore: return TARNWELL_WEB_STORE;
    case WebPage::kUpdates: return TARNWELL_WEB_UPDATES;
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return nullptr;
}
