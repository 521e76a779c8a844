// The host's text object: what a display delegate writes a value text into.
#pragma once

#include <cstddef>
#include <string>

class AAX_CString {
 public:
  AAX_CString() = default;
  explicit AAX_CString(const char* text) : text(text ? text : "") {}

  void Set(const char* newText) { text = newText ? newText : ""; }
  const char* Get() const { return text.c_str(); }
  std::size_t Length() const { return text.size(); }
  bool operator==(const char* other) const { return other && text == other; }

 private:
  std::string text;
};
