// tbdump --check: verifies the books of an installation or a data directory, file by file, and
// names each problem with its file and record.
#pragma once

#include <ostream>
#include <string>

namespace tb::dump {

// Checks `dir`: an installation's top folder (holding DATA/), a data directory (holding the
// fiscal-year directories) or one fiscal-year directory. The problems go to `out`, one line
// each; what stops the check to `err`. Returns kDumpOk when the books are sound, kDumpDamaged
// otherwise.
int RunCheck(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace tb::dump
