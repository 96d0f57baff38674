// The proof that the converted copy holds the same books: the comparison of the books before and
// after, and the check of the result.
#pragma once

#include <string>

#include "tools/tbupgrade/layout.h"

namespace tb::upgrade {

struct Verdict {
  bool sound = false;  // only intended changes, and the check found nothing
  std::string step;    // the step that found fault: "compare" or "check"
  std::string report;  // the comparison and the check, as REPORT.TXT holds them
  std::string said;    // what stopped a step, when it could not run
};

// Compares the books of the original with the converted copy (through the views before/ and
// after/ of the staging folder, each holding TB and DATA) and checks the copy.
Verdict VerifyConversion(const Layout& layout);

// Makes the two views: before/ links to the original folders, after/ to the staged ones.
std::string MakeViews(const Layout& layout);

}  // namespace tb::upgrade
