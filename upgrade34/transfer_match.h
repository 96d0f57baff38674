// Finding the other side of a transfer, credit-card payment or loan payment while the registers of
// a directory are merged into Register.Fil.
//
// The search that MatchTransfer describes walks the account list, and for a transfer every other
// register, once per transaction. Here both are answered from tables built once per directory that
// give exactly what that walk finds:
//  - PaymentLinks: for each (LinkGroupNo, LinkItemNo), the first two listed accounts that carry it,
//    in account-number order (two, so that one can be the paying account itself);
//  - TransferReceipts: for each (date, amount, group), the first receiving record (item 2) of each
//    account's register, in account-number order, found through a hash table of the keys.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/accounts.h"
#include "data/date_rec.h"
#include "data/real6.h"

namespace tb {

enum MatchResult : int {
  kMatchWrite = 0,            // write the record
  kMatchNotFound = 1,         // no matching record on the other side
  kMatchUnknownCategory = 2,  // the category is not in the category list
  kMatchTransferIn = 3,       // transfer received, booked from the other side
  kMatchCardPayment = 4,      // credit-card payment booked from the other side
  kMatchLoanPayment = 5,      // loan payment booked from the other side
};

constexpr uint8_t kPayingItem = 1;  // of a transfers group
constexpr uint8_t kReceivingItem = 2;

struct PaymentLinks {
  // By LinkGroupNo * 256 + LinkItemNo: up to two account numbers, 0 for none.
  std::vector<std::array<uint8_t, 2>> accounts;
};
// From the listed accounts of the account list (account_list.h), in account-number order.
void BuildPaymentLinks(PaymentLinks& links);

// Date (year, month, day: the weekday is not compared), amount by value and group number, as two
// numbers: year, month, day and the first two amount bytes in `head`, the other four amount bytes
// and the group in `tail`.
struct ReceiptKey {
  uint64_t head = 0;
  uint64_t tail = 0;
  auto operator<=>(const ReceiptKey&) const = default;
};
ReceiptKey MakeReceiptKey(const DateRec& date, const Real6& amount, uint8_t groupNo);

struct TransferReceipt {
  ReceiptKey key{};
  uint8_t accountNo = 0;
  uint8_t entryMark = 0;
  uint8_t entryState = 0;
  int32_t next = -1;  // the next receipt of the same key (a higher account), -1 for none
};

struct TransferReceipts {
  // In the order taken; after FinishReceipts the first receipt of each account for each key is
  // reached from its key's slot, the receipts of one key linked in ascending account order.
  std::vector<TransferReceipt> receipts;
  // An open-addressing table of the keys (a power of two in size, at most half full): the first
  // receipt of a key and the last one linked so far, -1 in both for an empty slot.
  struct Slot {
    int32_t first = -1;
    int32_t last = -1;
  };
  std::vector<Slot> slots;
  bool built = false;
};
// Takes one receiving record of `accountNo`. Records come account by account in ascending
// account number, each account's in register order.
void AddReceipt(TransferReceipts& table, uint8_t accountNo, const RegisterEntryV3& entry);
// Builds the table of keys: for each key, the first record of each account.
void FinishReceipts(TransferReceipts& table);
// The receipt of the lowest-numbered account other than `exceptAccount` with this key, or null.
const TransferReceipt* FindReceipt(const TransferReceipts& table, const ReceiptKey& key,
                                   uint8_t exceptAccount);

// Places record `r` of account `a`, whose category (GroupNo, ItemNo) is an item of a group of
// type `groupType` (2 credit-card payments, 3 transfers, 4 loan payments): fills its counter fields
// when the other side is found and says what to do with it. `receipts` must be finished when
// `groupType` is 3.
MatchResult MatchTransfer(RegisterEntryV4& r, const AccountV3& a, uint8_t groupType,
                          const PaymentLinks& links, const TransferReceipts& receipts);

}  // namespace tb
