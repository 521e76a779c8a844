// What the commands share: one-line failures, strict number parsing, options,
// and loading a plug-in ready to process.
#pragma once

#include <string>
#include <vector>

#include "VstHost.h"

// Prints "tarnwell-host: message" on stderr and returns exit status 1.
int fail(const std::string& message);
// Prints the usage line of a command on stderr and returns exit status 2.
int usageError(const char* name, const char* usage);

bool parseInteger(const std::string& text, long& value);
bool parseNumber(const std::string& text, double& value);  // finite numbers only

// "INDEX=VALUE" for --param options, VALUE normalised.
struct ParameterSetting {
  long index;
  double value;
};
// Parses every --param of arguments into settings; false with the reason.
class CommandArguments;
bool parseParameterSettings(const CommandArguments& arguments, std::vector<ParameterSetting>& settings,
                            std::string& error);
// False with the reason when a setting's index is not one of the effect's.
bool checkParameterIndexes(VstHost& host, const std::vector<ParameterSetting>& settings, std::string& error);

// The arguments of a command: positional ones in order, "--name value" options.
class CommandArguments {
 public:
  // valueOptions lists the options that take a value; anything else starting
  // with "--" is an error.
  bool parse(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
             std::string& error);
  const std::vector<std::string>& positional() const { return positionals; }
  bool has(const std::string& name) const;
  std::string value(const std::string& name) const;  // the last one given
  std::vector<std::string> values(const std::string& name) const;

 private:
  std::vector<std::string> positionals;
  std::vector<std::pair<std::string, std::string>> options;
};

// Loads path and opens its effect at rate and block, resumed; prints the
// reason and returns false when it cannot.
bool loadAndStart(VstHost& host, const std::string& path, double rate, long block);
// Loads and opens only (no processing planned).
bool loadAndOpen(VstHost& host, const std::string& path);

// The effect's name for people: the effect name, else the product string, else the file name.
std::string displayName(VstHost& host);
std::string fileName(const std::string& path);

const long kMaxBlockSize = 1 << 16;
