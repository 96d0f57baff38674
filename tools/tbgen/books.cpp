/*
 * Builds a complete set of books in memory from the options, ready for the writer of either
 * version. GenerateBooks makes the fiscal years in order, because MakeYear takes opening balances
 * from the previous year's registers where those have entries; it then marks the faults and adds
 * phone, reminders and inventory. One Random is handed from generator to generator, so adding,
 * dropping or reordering a draw changes what a seed gives from that point on. Without faults the
 * data version is not consulted here.
 */
#include "tools/tbgen/books.h"

#include "data/accounts.h"
#include "tools/tbgen/chart.h"
#include "tools/tbgen/encode.h"
#include "tools/tbgen/extras.h"
#include "tools/tbgen/registers.h"

namespace tb::gen {

namespace {

// Register records of year `index`: an even share, the remainder going to the first years.
int64_t RecordsOfYear(const GenOptions& options, int index) {
  // 1000 records over 3 years give 334 to year 0 and 333 to each of years 1 and 2. The year count
  // must not be 0, as it divides.
  const int64_t share = options.registers / options.years;
  return share + (index < options.registers % options.years ? 1 : 0);
}

FiscalYear MakeYear(const GenOptions& options, int index, const FiscalYear* previous, Random& rng) {
  FiscalYear fy;
  fy.year = options.firstYear + index;
  fy.accounts = ChartAccounts();
  fy.categories = ChartCategories(options.faults);
  if (previous != nullptr) {  // each account starts where the year before ended
    for (Account& a : fy.accounts) {
      auto it = previous->registers.find(a.number);
      a.openingCents = it == previous->registers.end() || it->second.empty()
                           ? a.openingCents
                           : it->second.back().balanceCents;
    }
  }
  const bool firstYear = index == 0;
  // Accounts, openings and categories have to be in fy by now, since the call gets them only
  // through it.
  GenerateRegisters(fy, RecordsOfYear(options, index), options.faults, firstYear, rng);
  fy.bills = GenerateBills(fy.year, rng);
  fy.billSettingsByte = static_cast<uint8_t>(rng.Between(1, 3));
  for (uint8_t& b : fy.billSettingsBlock) b = static_cast<uint8_t>(rng.Between(0, 255));
  fy.printerPort = static_cast<int16_t>(rng.Between(0, 4));
  fy.currentAccount = kChecking;
  fy.controlDate = MakeDate(fy.year, 12, 31);
  fy.registers.try_emplace(kOldChecking);  // a listed account whose register is empty
  return fy;
}

// The faults real files have, each in the first year.
void AddYearFaults(FiscalYear& fy, int dataVersion, std::vector<std::string>& added) {
  const std::string dir = std::to_string(fy.year) + "/";
  fy.missingRegisters.push_back(kOldChecking);
  added.push_back(dir + RegisterFileName(kOldChecking) +
                  ": missing, though the account list has the account");
  // This entry and the next only report. The records they name are not made here;
  // GenerateRegisters is the one told about the faults and the first year.
  added.push_back(dir + RegisterFileName(kUnlistedBoatLoan) +
                  ": the register of an account the account list does not have");
  added.push_back(dir + RegisterFileName(kChecking) +
                  ": transactions of group 99 and of item 2:9, which the category list lacks");
  fy.partialRecordAccount = kChecking;
  added.push_back(dir + RegisterFileName(kChecking) + ": ends in a partial record");
  if (dataVersion == 2) {
    // The text below repeats this 5, so the two have to change together.
    fy.billHeaderExtra = 5;
    added.push_back(dir + "Bills.Fil: the header counts 5 bills beyond the file's end");
  } else {
    fy.overCountedAccount = kSavings;
    added.push_back(dir + "Accounts.Fil: the EntryCount of Savings is 10 beyond its register");
  }
}

}  // namespace

Books GenerateBooks(const GenOptions& options) {
  Random rng(options.seed);
  Books books;
  for (int index = 0; index < options.years; ++index) {
    // Taken anew in each round, because push_back may move the years; the pointer is used only
    // inside MakeYear, before the new year is added.
    const FiscalYear* previous = index == 0 ? nullptr : &books.years.back();
    books.years.push_back(MakeYear(options, index, previous, rng));
  }
  if (options.faults) AddYearFaults(books.years.front(), options.dataVersion, books.faultsAdded);
  books.phone = GeneratePhone(rng);
  books.reminders = GenerateReminders(options.firstYear, rng);
  GenerateInventory(books, options.faults && options.dataVersion == 3, rng);
  books.phonePrintMode = 2;
  books.phonePrintFormat = 1;
  books.envelopeLeftMargin = 45;
  books.envelopeTopMargin = 6;
  // The escape byte stands in a literal of its own because E is a hex digit: written together,
  // \x1bE would be read as one escape sequence.
  books.startListingCodes =
      "\x1b"
      "E";
  books.returnLabelCodes =
      "\x1b"
      "M";
  books.mailingLabelCodes =
      "\x1b"
      "P";
  books.envelopeCodes =
      "\x1b"
      "&l81A";
  return books;
}

}  // namespace tb::gen
