/*
 * Works out what kind of directory it was given and runs the checks that fit. An installation
 * leads to its data directory, a data directory to each of its years and then its own version-4
 * files, and a year to the checker for its version. All of them write to one CheckReport, whose
 * count of problems decides the exit code.
 */
#include "tools/tbdump/check.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/dos_path.h"
#include "platform/join_path.h"
#include "tools/tbdump/check_old_year.h"
#include "tools/tbdump/check_year.h"
#include "tools/tbdump/detect.h"
#include "tools/tbdump/tbdump.h"

namespace tb::dump {

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& dir, const char* name) {
  return MatchDirectoryEntry(dir, name).has_value();
}

bool IsYearName(const std::string& name) {
  return name.size() == 4 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The fiscal-year directories of a data directory, in year order.
std::vector<std::string> YearsOf(const std::string& dataDir) {
  std::vector<std::string> years;
  std::error_code ec;
  // If the directory cannot be opened, the error code leaves the loop without entries, and the
  // caller reports that there are no years.
  for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsYearName(name) && entry.is_directory(ec)) years.push_back(name);
  }
  // Directory entries come in no fixed order; sorting keeps the report the same from run to run.
  std::sort(years.begin(), years.end());
  return years;
}

// A year that upgrade34 has converted: it leaves a year alone that holds all three of these.
bool IsYearV4(const std::string& dir) {
  return Has(dir, "Category.Fil") && Has(dir, "Register.Fil") && Has(dir, "Acc_Log.Fil");
}

void CheckYear(const std::string& dir, const std::string& shown, CheckReport& report) {
  const CheckPlace at{dir, shown, report};
  // Asked before DirectoryVersion, so a year with all three files is checked as version 4 whatever
  // else lies in it.
  if (IsYearV4(dir)) return CheckYearV4(at);
  switch (DirectoryVersion(dir)) {
    case 3:
      return CheckYearV3(at);
    case 2:
      return CheckYearV2(at);
    case 4:  // some of its files are missing
      return CheckYearV4(at);
    default:
      report.File(shown, "no fiscal year of version 2, 3 or 4: its files do not tell");
  }
}

void CheckDataDirectory(const std::string& dir, const std::string& shown, CheckReport& report) {
  const std::vector<std::string> years = YearsOf(dir);
  if (years.empty()) report.File(shown, "no fiscal-year directory (such as 1990) in it");
  for (const std::string& year : years) {
    CheckYear(JoinPath(dir, year), JoinPath(shown, year), report);
  }
  CheckDataFilesV4({dir, shown, report});
}

}  // namespace

int RunCheck(const std::string& dir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    err << "tbdump: " << dir << ": not a directory\n";
    return kDumpDamaged;
  }
  CheckReport report(out);
  // DATA is tried first, and a plain file of that name falls through to the other cases.
  if (const auto data = MatchDirectoryEntry(dir, "DATA");
      data && fs::is_directory(JoinPath(dir, *data), ec)) {
    CheckDataDirectory(JoinPath(dir, *data), JoinPath(dir, *data), report);
  } else if (Has(dir, "Control.Fil") || IsYearV4(dir)) {
    CheckYear(dir, dir, report);
  } else {
    CheckDataDirectory(dir, dir, report);
  }
  out.flush();
  return report.Count() == 0 ? kDumpOk : kDumpDamaged;
}

}  // namespace tb::dump
