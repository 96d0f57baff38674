// The command line of tbgen.
#pragma once

#include <string>
#include <vector>

#include "tools/tbgen/books.h"

namespace tb::gen {

struct ParsedCommand {
  enum Action { kGenerate, kHelp, kVersion, kBadUsage } action = kGenerate;
  GenOptions options;
  std::string error;  // what is wrong, for kBadUsage
};

ParsedCommand ParseCommandLine(const std::vector<std::string>& args);
// The text of --help.
std::string HelpText();

}  // namespace tb::gen
