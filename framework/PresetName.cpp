/*
 * Makes one file name out of arbitrary text by replacing, trimming and then refusing what is still
 * unusable. clean is emptied first, so a refused name leaves an empty string there.
 */
#include "PresetName.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

bool isReservedDevice(const std::string& name) {
  // Devices keep their meaning with any extension ("CON.prg").
  std::string base = name.substr(0, name.find('.'));
  // toupper is undefined for negative values, hence the unsigned char.
  for (char& c : base) c = (char)std::toupper((unsigned char)c);
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* device : kDevices)
    if (base == device) return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
         base[3] <= '9';
}

}  // namespace

bool PresetName::clean(const char* typed, char* clean, size_t size) {
  if (!clean || size == 0) return false;
  clean[0] = 0;
  if (!typed) return false;
  std::string name;
  for (const char* p = typed; *p; ++p) {
    const unsigned char c = (unsigned char)*p;
    name += (c < 0x20 || c == 0x7f || std::strchr("\\/:*?\"<>|", c)) ? '_' : (char)c;
  }
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  // Tested before leading dots are replaced: ".." has been trimmed to nothing here, where the
  // other order would turn it into "__".
  if (name.empty() || isReservedDevice(name)) return false;
  // A leading dot would hide the file from every listing.
  for (char& c : name) {
    if (c != '.') break;
    c = '_';
  }
  // A name too long is refused, not cut.
  if (name.size() + 1 > size) return false;
  std::memcpy(clean, name.c_str(), name.size() + 1);
  return true;
}
