// Which side of a transfer, credit-card payment or loan payment a register record is, and what
// it does to its account's balance.
//
// A transfer between two accounts is booked in both registers with the same date, amount and
// group of type 3 (transfers): item 1 in the paying account, item 2 in the receiving one. A card
// or loan payment carries the group (type 2 card payments, type 4 loan payments) and item that
// stand for the card or loan account, in the paying account and in the card or loan account
// itself. Both sides store the amount alike: the paying side's balance goes down by it, the
// receiving side's up. Every other record changes its balance by its amount as stored.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "tools/tbexport/books.h"

namespace tb::exporter {

enum class Side { kPlain, kPaying, kReceiving };

// The category list and the accounts of one year, looked up by number.
class YearIndex {
 public:
  explicit YearIndex(const Year& year);
  // The listed category (groupNo, itemNo), or null.
  const dump::CategorySummary* Category(int groupNo, int itemNo) const;
  // The account of that number, or null.
  const Account* FindAccount(int number) const;
  const Year& year() const { return year_; }

 private:
  const Year& year_;
  std::map<std::pair<int, int>, const dump::CategorySummary*> categories_;
  std::map<int, const Account*> accounts_;
};

// The side of `t`: plain unless its group and item are both listed and the group is of type 2,
// 3 or 4, as the version-4 conversion places it.
Side SideOf(const Transaction& t, const YearIndex& index);
// What `t`, on side `side`, does to its own account's balance.
int64_t Effect(const Transaction& t, Side side);

}  // namespace tb::exporter
