/*
 * Works out what the given directory is and runs the readers of its parts in turn, all adding to
 * one Summary and one list of problems. A DATA directory below it is preferred; otherwise the
 * directory itself holds the data. If a Control.Fil lies there, it is read as a single year, and
 * the phone directory, reminders and inventory are not looked for.
 */
#include "tools/tbdump/summary_read.h"

#include <utility>

#include "platform/file_system.h"
#include "platform/join_path.h"
#include "tools/tbdump/detect.h"
#include "tools/tbdump/summary_accounts.h"
#include "tools/tbdump/summary_bills.h"
#include "tools/tbdump/summary_categories.h"
#include "tools/tbdump/summary_config.h"
#include "tools/tbdump/summary_data_dir.h"
#include "tools/tbdump/summary_files.h"

namespace tb::dump {

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2099;

std::string BaseName(const std::string& path) {
  // Without this, /b/1989/ would give an empty name instead of 1989.
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const size_t slash = trimmed.find_last_of('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

YearSummary ReadYear(const std::string& dir, const std::string& name, Problems& problems) {
  YearSummary year;
  year.name = name;
  year.version = DirectoryVersion(dir);
  if (year.version == 0) {
    problems.Add(JoinPath(dir, "Control.Fil"), "its size fits no version of a control file");
    return year;
  }
  // Carries the tallies from ReadAccounts to ReadCategories, so these two calls must keep their
  // order.
  CategoryTallies booked;
  ReadAccounts(dir, year, booked, problems);
  ReadCategories(dir, year, std::move(booked), problems);
  ReadBills(dir, year, problems);
  return year;
}

}  // namespace

bool IsYearDirectory(const std::string& dir) { return FileExists(JoinPath(dir, "Control.Fil")); }

Summary ReadSummary(const std::string& dir) {
  Summary summary;
  // This holds a reference to the summary's own list, so each problem added lands there at once.
  Problems problems(summary.problems);
  const std::string data = JoinPath(dir, "DATA");
  summary.dataDir = IsDirectory(data) ? data : dir;
  ReadConfig(dir, summary, problems);
  if (IsYearDirectory(summary.dataDir)) {
    summary.years.push_back(ReadYear(summary.dataDir, BaseName(summary.dataDir), problems));
    return summary;
  }
  // Trying each year in turn gives ascending order, whatever order the directory lists them in.
  for (int y = kFirstYear; y <= kLastYear; ++y) {
    const std::string yearDir = JoinPath(summary.dataDir, std::to_string(y));
    if (IsYearDirectory(yearDir)) {
      summary.years.push_back(ReadYear(yearDir, std::to_string(y), problems));
    }
  }
  if (summary.years.empty()) problems.Add(summary.dataDir, "holds no fiscal-year directory");
  ReadPhoneDirectory(summary.dataDir, summary, problems);
  ReadReminders(summary.dataDir, summary, problems);
  ReadInventory(summary.dataDir, summary, problems);
  return summary;
}

}  // namespace tb::dump
