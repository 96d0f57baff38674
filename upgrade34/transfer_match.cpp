#include "upgrade34/transfer_match.h"

#include <cstddef>

#include "data/categories.h"
#include "upgrade34/account_list.h"

namespace tb {
namespace {

size_t SlotOf(const ReceiptKey& key, size_t mask) {
  // The date and the amount's leading bytes in `head`, the rest of the amount and the group in
  // `tail`: a multiplication mixes both into the high bits, which are taken.
  const uint64_t mixed = (key.head * 0x9E3779B97F4A7C15ull ^ key.tail) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<size_t>(mixed >> 32) & mask;
}

// The slot of `key`: the one holding it, or the empty one where it goes.
size_t FindSlot(const TransferReceipts& table, const ReceiptKey& key) {
  const size_t mask = table.slots.size() - 1;
  size_t at = SlotOf(key, mask);
  while (table.slots[at].first >= 0 && table.receipts[table.slots[at].first].key != key) {
    at = (at + 1) & mask;
  }
  return at;
}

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
  size_t size = 16;
  while (size < 2 * table.receipts.size()) size *= 2;
  table.slots.assign(size, {});
  for (int32_t i = 0; i < static_cast<int32_t>(table.receipts.size()); ++i) {
    TransferReceipt& receipt = table.receipts[i];
    TransferReceipts::Slot& slot = table.slots[FindSlot(table, receipt.key)];
    if (slot.first < 0) {
      slot.first = slot.last = i;
      continue;
    }
    // An account's records come together and the accounts in ascending order: a receipt of the
    // account linked last is a later one of that account, which is never the one found.
    TransferReceipt& last = table.receipts[slot.last];
    if (last.accountNo == receipt.accountNo) continue;
    last.next = i;
    slot.last = i;
  }
  table.built = true;
}

const TransferReceipt* FindReceipt(const TransferReceipts& table, const ReceiptKey& key,
                                   uint8_t exceptAccount) {
  if (table.slots.empty()) return nullptr;
  for (int32_t i = table.slots[FindSlot(table, key)].first; i >= 0; i = table.receipts[i].next) {
    if (table.receipts[i].accountNo != exceptAccount) return &table.receipts[i];
  }
  return nullptr;
}

MatchResult MatchTransfer(RegisterEntryV4& r, const AccountV3& a, uint8_t groupType,
                          const PaymentLinks& links, const TransferReceipts& receipts) {
  if (groupType == kTransferGroup) return MatchTransferOut(r, a, receipts);
  return MatchPayment(r, a, groupType, links);
}

}  // namespace tb
