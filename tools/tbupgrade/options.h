// The command line of tbupgrade.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tb::upgrade {

struct Options {
  bool dryRun = false;
  int toVersion = 4;
  std::string installDir;
  std::string dataDir;  // empty: the one TB.CFG names
};

struct ParsedOptions {
  std::optional<Options> options;  // nothing when help, version or an error is to be shown
  bool help = false;
  bool version = false;
  std::string error;  // a usage error
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace tb::upgrade
