// The maker's four web pages that the about menu opens. They are product
// settings: each has a placeholder here and can be set at build time with
// the compile definitions TARNWELL_WEB_HOME, TARNWELL_WEB_SUPPORT,
// TARNWELL_WEB_STORE and TARNWELL_WEB_UPDATES.
#pragma once

enum class WebPage { kHome, kSupport, kStore, kUpdates };

class WebAddresses {
 public:
  static const char* get(WebPage page);
};
