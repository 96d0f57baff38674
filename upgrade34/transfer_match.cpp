#include "upgrade34/transfer_match.h"

#include <algorithm>
#include <cstring>

#include "data/categories.h"
#include "upgrade34/account_list.h"

namespace tb {
namespace {

bool KeyLess(const TransferReceipt& a, const TransferReceipt& b) { return a.key < b.key; }

MatchResult MatchPayment(RegisterEntryV4& r, const AccountV3& a, uint8_t groupType,
                         const PaymentLinks& links) {
  if (a.LinkGroupNo == r.GroupNo) {
    if (groupType == kCreditCardPaymentGroup && r.ItemNo == 1) return kMatchCardPayment;
    if (groupType == kLoanPaymentGroup && r.ItemNo == a.LinkItemNo) return kMatchLoanPayment;
  }
  for (uint8_t other : links.accounts[r.GroupNo * 256 + r.ItemNo]) {
    if (other == 0 || other == a.AccountNo) continue;
    r.CounterAccountNo = other;
    r.CounterGroupNo = r.GroupNo;
    r.CounterItemNo = r.ItemNo;
    return kMatchWrite;
  }
  return kMatchNotFound;
}

MatchResult MatchTransferOut(RegisterEntryV4& r, const AccountV3& a,
                             const TransferReceipts& receipts) {
  if (r.ItemNo != kPayingItem) return kMatchTransferIn;
  const TransferReceipt* other =
      FindReceipt(receipts, MakeReceiptKey(r.EntryDate, r.Amount, r.GroupNo), a.AccountNo);
  if (other == nullptr) return kMatchNotFound;
  r.CounterAccountNo = other->accountNo;
  r.CounterGroupNo = r.GroupNo;
  r.CounterItemNo = kReceivingItem;
  r.CounterMark = other->entryMark;
  r.CounterState = other->entryState;
  return kMatchWrite;
}

}  // namespace

void BuildPaymentLinks(PaymentLinks& links) {
  links.accounts.assign(256 * 256, {0, 0});
  for (int n = 1; n <= 255; ++n) {
    if (!HasAccount(n)) continue;
    const AccountV3& b = AccountEntry(n);
    std::array<uint8_t, 2>& slot = links.accounts[b.LinkGroupNo * 256 + b.LinkItemNo];
    if (slot[0] == 0) {
      slot[0] = b.AccountNo;
    } else if (slot[1] == 0) {
      slot[1] = b.AccountNo;
    }
  }
}

ReceiptKey MakeReceiptKey(const DateRec& date, const Real6& amount, uint8_t groupNo) {
  // Every Real6 whose exponent byte is 0 is the value 0, whatever its other bytes; any other value
  // has exactly one form.
  std::array<uint8_t, 6> value{};
  if (!amount.IsZero()) value = amount.bytes;
  ReceiptKey key;
  key.head = uint64_t{static_cast<uint16_t>(date.Year)} << 48 | uint64_t{date.Month} << 40 |
             uint64_t{date.Day} << 32 | uint64_t{value[0]} << 8 | value[1];
  key.tail = uint64_t{value[2]} << 40 | uint64_t{value[3]} << 32 | uint64_t{value[4]} << 24 |
             uint64_t{value[5]} << 16 | groupNo;
  return key;
}

void AddReceipt(TransferReceipts& table, uint8_t accountNo, const RegisterEntryV3& entry) {
  table.receipts.push_back({MakeReceiptKey(entry.EntryDate, entry.Amount, entry.GroupNo), accountNo,
                            entry.EntryMark, entry.EntryState});
}

void FinishReceipts(TransferReceipts& table) {
  // Stable: within a key the receipts stay in account and register order.
  std::stable_sort(table.receipts.begin(), table.receipts.end(), KeyLess);
  auto sameAccountAndKey = [](const TransferReceipt& x, const TransferReceipt& y) {
    return x.key == y.key && x.accountNo == y.accountNo;
  };
  table.receipts.erase(std::unique(table.receipts.begin(), table.receipts.end(), sameAccountAndKey),
                       table.receipts.end());
  table.receipts.shrink_to_fit();
  table.built = true;
}

const TransferReceipt* FindReceipt(const TransferReceipts& table, const ReceiptKey& key,
                                   uint8_t exceptAccount) {
  TransferReceipt probe;
  probe.key = key;
  auto it = std::lower_bound(table.receipts.begin(), table.receipts.end(), probe, KeyLess);
  for (; it != table.receipts.end() && it->key == key; ++it) {
    if (it->accountNo != exceptAccount) return &*it;
  }
  return nullptr;
}

MatchResult MatchTransfer(RegisterEntryV4& r, const AccountV3& a, uint8_t groupType,
                          const PaymentLinks& links, const TransferReceipts& receipts) {
  if (groupType == kTransferGroup) return MatchTransferOut(r, a, receipts);
  return MatchPayment(r, a, groupType, links);
}

}  // namespace tb
