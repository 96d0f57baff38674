#include "tools/tbexport/pairing.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "data/categories.h"
#include "tools/tbexport/sides.h"

namespace tb::exporter {

namespace {

constexpr int kReceivingItem = 2;  // of a transfers group

// Date (the weekday left out), amount, group and item.
using Key = std::tuple<int, int, int, int64_t, int, int>;

Key KeyOf(const Transaction& t, int itemNo) {
  return {t.date.Year, t.date.Month, t.date.Day, t.amountCents, t.groupNo, itemNo};
}

class Receipts {
 public:
  void Add(size_t index, const Transaction& t) { byKey_[KeyOf(t, t.itemNo)].push_back(index); }
  // The first receiving record not yet taken with `key` whose account `fits`, taken now.
  template <typename Fits>
  Transaction* Take(std::vector<Transaction>& all, const Key& key, Fits fits) {
    const auto it = byKey_.find(key);
    if (it == byKey_.end()) return nullptr;
    Transaction* best = nullptr;
    size_t* bestSlot = nullptr;
    for (size_t& index : it->second) {
      if (index == kTaken || !fits(all[index].account)) continue;
      // The lowest account first; records come account by account, so the first that fits
      // in the list is the first of the lowest account.
      best = &all[index];
      bestSlot = &index;
      break;
    }
    if (bestSlot != nullptr) *bestSlot = kTaken;
    return best;
  }

 private:
  static constexpr size_t kTaken = SIZE_MAX;
  std::map<Key, std::vector<size_t>> byKey_;
};

// The account other than `own` that (groupNo, itemNo) stands for.
int LinkedAccount(const Year& year, int own, int groupNo, int itemNo) {
  for (const Account& a : year.accounts) {
    const int linkItem = a.creditCard ? 1 : a.linkItem;
    if (a.number != own && a.linkGroup == groupNo && linkItem == itemNo) {
      return a.number;
    }
  }
  return 0;
}

// A register the account list lacks but a category item names takes that item as its link, as
// the upgrade to version 4 gives it a list entry with that link.
void LinkUnlistedRegisters(Year& year) {
  for (Account& a : year.accounts) {
    if (a.listed) continue;
    for (const dump::CategorySummary& c : year.categories) {
      if (c.itemNo == 0 || c.accountNo != a.number) continue;
      a.linkGroup = c.groupNo;
      a.linkItem = c.itemNo;
      for (const dump::CategorySummary& group : year.categories) {
        if (group.groupNo == c.groupNo && group.itemNo == 0) {
          a.creditCard = group.kind == kCreditCardPaymentGroup;
          break;
        }
      }
      break;
    }
  }
}

}  // namespace

void PairTransfers(Year& year) {
  LinkUnlistedRegisters(year);
  const YearIndex index(year);
  std::vector<Side> sides;
  Receipts receipts;
  for (size_t i = 0; i < year.transactions.size(); ++i) {
    sides.push_back(SideOf(year.transactions[i], index));
    if (sides.back() == Side::kReceiving) receipts.Add(i, year.transactions[i]);
  }
  for (size_t i = 0; i < year.transactions.size(); ++i) {
    if (sides[i] != Side::kPaying) continue;
    Transaction& t = year.transactions[i];
    const bool transfer = index.Category(t.groupNo, 0)->kind == kTransferGroup;
    Transaction* other = nullptr;
    if (transfer) {
      other = receipts.Take(year.transactions, KeyOf(t, kReceivingItem),
                            [&](int account) { return account != t.account; });
      if (other == nullptr) continue;
      t.otherAccount = other->account;
      t.otherItem = kReceivingItem;
      t.otherMark = other->mark;
      t.otherState = other->state;
    } else {
      t.otherAccount = LinkedAccount(year, t.account, t.groupNo, t.itemNo);
      if (t.otherAccount == 0) continue;
      t.otherItem = t.itemNo;
      other = receipts.Take(year.transactions, KeyOf(t, t.itemNo),
                            [&](int account) { return account == t.otherAccount; });
    }
    t.otherGroup = t.groupNo;
    if (other != nullptr) other->bookedFrom = t.account;
  }
}

}  // namespace tb::exporter
