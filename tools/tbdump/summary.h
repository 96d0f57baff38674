// The books of an installation as read, the same for the same books in versions 2, 3 and 4: the
// model that the summary's text and JSON writers show and that a comparison of two summaries
// takes. Amounts are whole cents; texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb::dump {

// One account of a year: its list entry and what its register holds.
struct AccountSummary {
  int number = 0;
  std::string name;
  std::string numberText;
  // "ordinary", "credit card", "loan", "flagged" (an account whose flag is set: version 4 keeps
  // no type for it), or "type N" for a code the package does not define.
  std::string type;
  int64_t listedBalanceCents = 0;  // the balance the account list holds
  int64_t transactions = 0;        // the register's transactions
  int64_t amountSumCents = 0;      // the sum of their amounts as stored
  // The running balance the register holds after its last transaction (the opening balance
  // when it holds no other); none for an empty register.
  std::optional<int64_t> lastBalanceCents;
  // Version 4 only: transactions booked in another account's register that name this one as
  // their other side (a transfer, card or loan payment booked once, from its paying side).
  int64_t bookedFromOtherSide = 0;

  bool operator==(const AccountSummary&) const = default;
};

struct YearSummary {
  std::string name;                      // the fiscal-year directory's name, "1989"
  int version = 0;                       // 2, 3 or 4; 0 when it cannot be told
  std::vector<AccountSummary> accounts;  // in ascending number
  // Registers of account numbers the list does not hold (name, number text and type empty).
  std::vector<AccountSummary> unlistedRegisters;

  bool operator==(const YearSummary&) const = default;
};

struct Summary {
  std::string dataDir;  // the data directory read
  std::vector<YearSummary> years;
  // Files that are damaged or cannot be read, each named with what is wrong; what they hold is
  // shown as far as it could be read.
  std::vector<std::string> problems;
};

}  // namespace tb::dump
