#include "upgrade34/year_directories.h"

#include <string>

#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"
#include "upgrade34/deletion_list.h"

namespace tb {

void ScanYearDirectories() {
  Upgrade34Run& run = Run34();
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    FoundEntry entry;
    run.yearFound[year - kFirstYear] =
        FindFirst(std::to_string(year), kAttrDirectory, entry) == kOk;
  }
}

bool IsConvertedDirectory() {
  return FileExists("Category.Fil") && FileExists("Register.Fil") && FileExists("Acc_Log.Fil");
}

namespace {

// A failure of a file that exists keeps the year from counting as converted: nothing of version
// 3 is deleted, and every file converted so far is complete, so the next run, once the file is
// put right, finishes the year as it finishes one whose run was stopped.
void ConvertYearFiles(const std::string& name) {
  Run34().failuresLogged = 0;
  ConvertControlV4();
  ConvertCategoriesV4();
  // The registers are looked up in the version-4 category list; a missing list stops the run
  // there, as it always has.
  if (!CategoriesLeftInVersion3()) ConvertAccountsV4();
  ConvertBillsV4();
  if (!IsConvertedDirectory()) {
    LogMessage("Directory " + name +
                   " not converted: once the files named above are put right, a new run of the "
                   "upgrade converts it",
               kLogError);
  }
}

}  // namespace

void ProcessYearDirectory(int year) {
  Upgrade34Run& run = Run34();
  const std::string name = std::to_string(year);
  // The scan also finds a plain file of that name; the change into it fails and the year is
  // skipped, so no converter ever works on the start directory by mistake.
  if (SetCurrentDirectory(name) != kOk) {
    LogMessage("Cannot change to directory " + name, kLogError);
    return;
  }
  LogMessage("\r\n--------- Processing Directory " + name, kLogComment);
  if (IsConvertedDirectory()) {
    LogMessage("Files were converted\r\n", kLogComment);
    // What a run that got this far can have left: the deletion of the version-3 account files
    // (a stop after Acc_Log.Fil took its name), summaries that a failure kept in version 3, and
    // the bills, which are converted last.
    FinishStoppedDeletions();
    ConvertSummariesLeftInVersion3();
    if (BillsLeftInVersion3()) ConvertBillsV4();
  } else {
    ConvertYearFiles(name);
  }
  if (SetCurrentDirectory(run.startDir) != kOk) {
    LogMessage("Cannot change to directory " + run.startDir, kLogError);
    EndRun();
  }
}

}  // namespace tb
