// The command line of tbexport.
#pragma once

#include <string>
#include <vector>

#include "tools/tbexport/books.h"

namespace tb::exporter {

enum class Format { kNone, kCsv, kJson, kJsonLines, kJournal };

struct Options {
  Format format = Format::kNone;
  std::string csvDir;        // --csv DIR
  std::string installation;  // the folder read
  Selection selection;
  bool help = false, showVersion = false;
  std::string error;  // a usage error, or empty
};

Options ParseOptions(const std::vector<std::string>& args);
// "1989,1991-1993" as 1989, 1991, 1992, 1993; false (and `numbers` unchanged) when the text is
// no such list of numbers from `low` to `high`.
bool ParseNumberList(const std::string& text, int low, int high, std::vector<int>& numbers);

}  // namespace tb::exporter
