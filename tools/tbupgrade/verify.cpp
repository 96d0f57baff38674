/*
 * Judges a conversion by running tbdump's compare and check on folders of links to the books.
 * MakeViews must come first, as VerifyConversion reads only through the views it makes.
 */
#include "tools/tbupgrade/verify.h"

#include <sstream>

#include "platform/host_tree.h"
#include "platform/join_path.h"
#include "tools/tbdump/check.h"
#include "tools/tbdump/compare.h"
#include "tools/tbdump/tbdump.h"

namespace tb::upgrade {

namespace {

// The folder is made first because both links go inside it. The fixed names TB and DATA give both
// sides the same shape, whatever the real folders are called.
std::string MakeView(const std::string& view, const std::string& install, const std::string& data) {
  if (std::string failure = MakeHostDirectory(view); !failure.empty()) return failure;
  if (std::string failure = MakeHostLink(install, JoinPath(view, "TB")); !failure.empty()) {
    return failure;
  }
  return MakeHostLink(data, JoinPath(view, "DATA"));
}

}  // namespace

std::string MakeViews(const Layout& layout) {
  if (std::string failure = MakeView(layout.before, layout.installDir, layout.dataDir);
      !failure.empty()) {
    return failure;
  }
  return MakeView(layout.after, layout.stagedInstall, layout.stagedData);
}

Verdict VerifyConversion(const Layout& layout) {
  Verdict verdict;
  std::ostringstream compared;
  std::ostringstream compareErrors;
  const int differences = dump::RunCompare(layout.before, layout.after, compared, compareErrors);
  verdict.report = "The books before and after the conversion:\n" + compared.str();
  // Any nonzero result ends here, so the check is skipped and the report holds the comparison
  // alone.
  if (differences != 0) {
    verdict.step = "compare";
    verdict.said = compareErrors.str();
    return verdict;
  }
  std::ostringstream checked;
  std::ostringstream checkErrors;
  const int check = dump::RunCheck(layout.after, checked, checkErrors);
  // Added before the result is tested, so that problems found reach the report as well.
  verdict.report += "\nThe check of the converted books:\n" +
                    (checked.str().empty() ? std::string("  no problem found\n") : checked.str());
  if (check != dump::kDumpOk) {
    verdict.step = "check";
    verdict.said = checkErrors.str();
    return verdict;
  }
  // Set only here; each earlier return keeps the default of false.
  verdict.sound = true;
  return verdict;
}

}  // namespace tb::upgrade
