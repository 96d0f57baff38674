// tbdump --summary: the books of an installation, the same for the same books in every version.
#pragma once

#include <ostream>
#include <string>

namespace tb::dump {

// Writes the summary of the books under `dir`, as JSON when `json`; kDumpOk when every file read is
// sound, else kDumpDamaged (the problems are named in the summary).
int RunSummary(const std::string& dir, bool json, std::ostream& out);

}  // namespace tb::dump
