// One run of upgrade23 or upgrade34 on an installation in a sweep, headless, under a time
// limit, and what it came to: a completed conversion, a stop (or, for upgrade34, a logged
// failure) that names the damaged file, or a fault of the program. A run of upgrade34 that
// completes and names in TB.LOG what it could not take (a register a damaged list names that
// is not there, a partial record) is a completed conversion.
#pragma once

#include <map>
#include <set>
#include <string>

namespace tb::sweep {

enum class Verdict {
  kConverted,
  kStoppedOnFile,  // the stop or logged failure names the damaged file
  // upgrade23: the damaged file is the account list (Control.Fil), and the stop names the
  // register of an account it lists, which the register conversion opens.
  kStoppedOnListedRegister,
  kFault,  // a signal, a sanitizer report, a hang, another exit code, or a stop naming no file
};

struct RunOutcome {
  Verdict verdict = Verdict::kFault;
  std::string detail;  // what the program said, or what went wrong
};

// Runs `program` (upgrade23, or upgrade34) on the installation at `root` (its TB and DATA),
// of which `damagedFile` (relative to `root`; empty for none) is damaged. Errors that upgrade34
// logs in `cleanErrors` (those of the undamaged installation) are not the damage's.
RunOutcome RunProgramOn(const std::string& program, const std::string& root,
                        const std::string& damagedFile, int timeLimitSeconds,
                        const std::set<std::string>& cleanErrors = {});

// The errors of the last run of upgrade34 on `root`: the line after each error banner of its log.
std::set<std::string> LoggedErrors(const std::string& root);

// The books below `root` that a run of `program` leaves, by path: every file but the reports
// of a run (upgrade34's TB.LOG and KEYFILE.ERR).
std::map<std::string, std::string> BooksBelow(const std::string& program, const std::string& root);

// Whether `verdict` asks for the damaged file to be put back and the program run again.
inline bool NeedsRerun(Verdict verdict) {
  return verdict == Verdict::kStoppedOnFile || verdict == Verdict::kStoppedOnListedRegister;
}

}  // namespace tb::sweep
