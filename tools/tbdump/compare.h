// tbdump --compare: the books of two installations (or data directories, or fiscal years) of any
// versions, every difference named as a change the conversions make on purpose or as unexplained.
#pragma once

#include <filesystem>
#include <ostream>

namespace tb::dump {

// Compares the books under `before` with those under `after` (each an installation's top folder,
// a data directory or one fiscal year) and writes every difference to `out` as text: the
// conversions' intended changes, each tied to the line of AFTER's TB.LOG that tells it where
// there is one, and the unexplained ones (a loss, a change no conversion makes, a damaged or
// unreadable file). 0 when nothing is unexplained, 1 otherwise, 2 on bad usage (told on `err`).
int RunCompare(const std::filesystem::path& before, const std::filesystem::path& after,
               std::ostream& out, std::ostream& err);
// The same, written as one JSON object.
int RunCompareJson(const std::filesystem::path& before, const std::filesystem::path& after,
                   std::ostream& out, std::ostream& err);

}  // namespace tb::dump
