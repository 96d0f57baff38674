// The chart of a generated installation: its accounts, its category list and what each ordinary
// category is spent on.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/tbgen/books.h"

namespace tb::gen {

// Account numbers of the chart (with gaps, as real lists have).
inline constexpr uint8_t kChecking = 1;
inline constexpr uint8_t kSavings = 2;
inline constexpr uint8_t kCash = 4;
inline constexpr uint8_t kVisa = 7;
inline constexpr uint8_t kMasterCard = 9;
inline constexpr uint8_t kCarLoan = 12;
inline constexpr uint8_t kMortgage = 15;
inline constexpr uint8_t kOldChecking = 20;        // closed: its AccountFlag is set
inline constexpr uint8_t kUnlistedBoatLoan = 200;  // a register without a list entry (faults)

// Group numbers of the chart.
inline constexpr uint8_t kIncomeGroup = 1;
inline constexpr uint8_t kHouseholdGroup = 2;
inline constexpr uint8_t kTransfersGroup = 9;  // item 1 paying side, item 2 receiving side
inline constexpr uint8_t kVisaGroup = 10;
inline constexpr uint8_t kMasterCardGroup = 11;
inline constexpr uint8_t kLoanGroup = 12;
inline constexpr uint8_t kMissingGroup = 99;  // in no list (faults)

// The accounts in list order (not quite ascending, as a list grows).
std::vector<Account> ChartAccounts();
// The category list in code-file order. With `faults`, the loan group also has an item for the
// unlisted boat loan.
std::vector<Category> ChartCategories(bool faults);

// What an ordinary category is used for: payees and the range of one amount.
struct Spending {
  uint8_t groupNo;
  uint8_t itemNo;  // 0: booked on the group itself
  std::vector<const char*> payees;
  int64_t minCents;
  int64_t maxCents;
  int weight;  // how often it comes up among expenses
};
const std::vector<Spending>& ExpenseSpending();
const std::vector<Spending>& IncomeSpending();

// The card group of a card account and the loan item of a loan account.
uint8_t CardGroupOf(uint8_t cardAccount);
uint8_t LoanItemOf(uint8_t loanAccount);

}  // namespace tb::gen
