/*
 * Turns a command's words into checked values and brings a plug-in to the state the command needs.
 * CommandArguments sorts words into positionals and name-value pairs, which parseParameterSettings
 * then reads. Indexes are checked separately, because that needs a loaded effect. The parsers and
 * checks hand their reason back through error or a false result, while loadAndOpen and
 * loadAndStart print it themselves.
 */
#include "CommandSupport.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int fail(const std::string& message) {
  std::fprintf(stderr, "tarnwell-host: %s\n", message.c_str());
  return 1;
}

int usageError(const char* name, const char* usage) {
  std::fprintf(stderr, "usage: tarnwell-host %s %s\n", name, usage);
  return 2;
}

bool parseInteger(const std::string& text, long& value) {
  if (text.empty()) return false;
  // strtol reports overflow only through errno and never resets it, so a stale value would reject
  // good input.
  errno = 0;
  char* end = nullptr;
  long parsed = std::strtol(text.c_str(), &end, 10);
  // A nonzero *end means unread text, so "12x" fails; value is left untouched on failure.
  if (errno || *end) return false;
  value = parsed;
  return true;
}

bool parseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  // strtod accepts "inf" and "nan", hence the finite test.
  if (errno || *end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool parseParameterSettings(const CommandArguments& arguments, std::vector<ParameterSetting>& settings,
                            std::string& error) {
  for (const std::string& text : arguments.values("--param")) {
    ParameterSetting s;
    const size_t eq = text.find('=');
    // Splits at the first '=': "3=0.5" gives index 3 and value 0.5, while "=0.5" fails on its
    // empty index.
    if (eq == std::string::npos || !parseInteger(text.substr(0, eq), s.index) ||
        !parseNumber(text.substr(eq + 1), s.value)) {
      error = "parameter setting must look like INDEX=VALUE: " + text;
      return false;
    }
    if (s.value < 0.0 || s.value > 1.0) {
      error = "parameter value must be from 0 to 1: " + text;
      return false;
    }
    settings.push_back(s);
  }
  return true;
}

bool checkParameterIndexes(VstHost& host, const std::vector<ParameterSetting>& settings, std::string& error) {
  for (const ParameterSetting& s : settings) {
    // The range test comes before the cast, since a wide long such as 4294967296 would narrow to 0
    // and pass as a valid index.
    if (s.index >= 0 && s.index <= 0x7fffffffL && host.isParameterIndex((VstInt32)s.index)) continue;
    error = "parameter index " + std::to_string(s.index) + " out of range (the effect has " +
            std::to_string(host.getNumParams()) + " parameters)";
    return false;
  }
  return true;
}

bool CommandArguments::parse(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                             std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A single dash does not mark an option, so "-1" is positional.
    if (arg.compare(0, 2, "--") != 0) {
      positionals.push_back(arg);
      continue;
    }
    bool known = false;
    for (const std::string& name : valueOptions) known = known || name == arg;
    if (!known) {
      error = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = "option " + arg + " needs a value";
      return false;
    }
    // Takes the next word whatever it looks like, even one starting with "--". Repeats are all
    // kept, for values() to return in order.
    options.emplace_back(arg, args[++i]);
  }
  return true;
}

bool CommandArguments::has(const std::string& name) const {
  for (const auto& o : options)
    if (o.first == name) return true;
  return false;
}

// Gives an empty string when the option is absent; has() tells that apart from an empty value.
std::string CommandArguments::value(const std::string& name) const {
  std::string found;
  for (const auto& o : options)
    if (o.first == name) found = o.second;
  return found;
}

std::vector<std::string> CommandArguments::values(const std::string& name) const {
  std::vector<std::string> found;
  for (const auto& o : options)
    if (o.first == name) found.push_back(o.second);
  return found;
}

bool loadAndOpen(VstHost& host, const std::string& path) {
  std::string error;
  if (!host.load(path, error)) {
    fail(error);
    return false;
  }
  host.open();
  return true;
}

bool loadAndStart(VstHost& host, const std::string& path, double rate, long block) {
  if (!loadAndOpen(host, path)) return false;
  // Rate and block size are set before resume, so the effect starts processing with both known.
  host.setSampleRate(rate);
  host.setBlockSize((VstInt32)block);
  host.resume();
  return true;
}

std::string fileName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // Without a slash the whole path is the name; "a/b.so" gives "b.so".
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string displayName(VstHost& host) {
  std::string name = host.getEffectName();
  if (name.empty()) name = host.getProductString();
  if (name.empty()) name = fileName(host.getPath());
  return name;
}
