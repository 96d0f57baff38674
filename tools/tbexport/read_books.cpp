/*
 * Takes the categories, bills, phone entries, reminders and inventory over from one tbdump
 * summary, then reads the accounts and register records of each selected year itself. Years of
 * version 2 or 3 go through PairTransfers last, since pairing needs both their categories and
 * their registers. The account selection is not applied here, so pairing sees both registers of a
 * transfer even when only one of them is selected.
 */
#include "tools/tbexport/read_books.h"

#include <algorithm>

#include "platform/join_path.h"
#include "tools/tbdump/summary_files.h"
#include "tools/tbdump/summary_read.h"
#include "tools/tbexport/pairing.h"
#include "tools/tbexport/registers.h"

namespace tb::exporter {

bool Selection::TakesYear(const std::string& name) const {
  // An empty list takes every year; otherwise the folder name is compared as a number.
  return years.empty() ||
         std::find(years.begin(), years.end(), std::atoi(name.c_str())) != years.end();
}

bool Selection::TakesAccount(int number) const {
  return accounts.empty() || std::find(accounts.begin(), accounts.end(), number) != accounts.end();
}

Books ReadBooks(const std::string& dir, const Selection& selection) {
  dump::Summary summary = dump::ReadSummary(dir);
  Books books;
  books.problems = std::move(summary.problems);
  // The summary has named every damaged file already, registers included.
  std::vector<std::string> namedBefore;
  dump::Problems again(namedBefore);
  // A directory that holds Control.Fil is itself the year, so its registers lie directly in it and
  // not in a subfolder named after the year.
  const bool oneYear = dump::FileExists(JoinPath(summary.dataDir, "Control.Fil"));
  for (dump::YearSummary& y : summary.years) {
    if (!selection.TakesYear(y.name)) continue;
    Year year;
    year.name = y.name;
    year.version = y.version;
    year.categories = std::move(y.categories);
    year.bills = std::move(y.bills);
    ReadRegisters(oneYear ? summary.dataDir : JoinPath(summary.dataDir, y.name), year, again);
    if (year.version == 2 || year.version == 3) PairTransfers(year);
    books.years.push_back(std::move(year));
  }
  books.phoneEntries = std::move(summary.phoneEntries);
  books.reminders = std::move(summary.reminders);
  books.inventory = std::move(summary.inventory);
  books.inventoryWithoutGroup = std::move(summary.inventoryWithoutGroup);
  return books;
}

}  // namespace tb::exporter
