// The link entries of the about-and-links menu that the editors of every
// framework line show, and the maker's page each one opens; with the
// version line and the maker's notice of the about boxes.
#pragma once

class AboutLinks {
 public:
  static constexpr const char* kWebsiteEntry = "Tarnwell Website";
  static constexpr const char* kSupportEntry = "Online Support";
  static constexpr const char* kStoreEntry = "Online Store";
  static constexpr const char* kUpdatesEntry = "Check Updates";
  static constexpr const char* kVersion = "Version 5.1r3 (08/2015)";
  static constexpr const char* kNotice = "Audio plug-ins by Tarnwell.";

  // Opens the page behind a link entry's text; false for any other text.
  static bool open(const char* entry);
};
