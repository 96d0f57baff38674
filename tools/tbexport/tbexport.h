// tbexport: writes the books of an installation of any version as CSV files, JSON or a
// ledger/hledger journal (see --help).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tb::exporter {

// Exit codes.
inline constexpr int kExportOk = 0;
inline constexpr int kExportSkipped = 1;  // a damaged file: the rest is exported, it is named
inline constexpr int kExportUsage = 2;
inline constexpr int kExportNotWritten = 3;  // the output folder or a file in it cannot be written

// Runs tbexport with the arguments after the program name; JSON and the journal go to `out`,
// what was left out and why to `err`.
int RunTbexport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string TbexportHelp();

}  // namespace tb::exporter
