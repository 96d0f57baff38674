/*
 * Checks the lookup tables against plain searches. The receipt test fills random registers, feeds
 * their item-2 records to AddReceipt, calls FinishReceipts and then compares FindReceipt with a
 * linear scan of the same registers. The link test puts three accounts with one link into the
 * shared account list, builds the links and lets MatchTransfer choose the counter account.
 */
#include "upgrade34/transfer_match.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "upgrade34/account_list.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

// The search as the register conversion describes it: the accounts in number order, each register
// in order, the first record of the same date, amount (by value) and group with item 2.
const RegisterEntryV3* ScanForReceipt(const std::map<int, std::vector<RegisterEntryV3>>& registers,
                                      const RegisterEntryV3& r, int exceptAccount, int& foundIn) {
  // The map iterates in ascending account number, so the first hit is in the lowest-numbered
  // account, the order FindReceipt must reproduce.
  for (const auto& [accountNo, entries] : registers) {
    if (accountNo == exceptAccount) continue;
    for (const RegisterEntryV3& e : entries) {
      if (e.EntryDate.Year == r.EntryDate.Year && e.EntryDate.Month == r.EntryDate.Month &&
          e.EntryDate.Day == r.EntryDate.Day && e.Amount == r.Amount && e.GroupNo == r.GroupNo &&
          e.ItemNo == 2) {
        foundIn = accountNo;
        return &e;
      }
    }
  }
  return nullptr;
}

// `spread` widens the dates and amounts: 1 gives a few keys met many times, more gives many keys
// (a table of keys that must grow and probe past taken slots).
RegisterEntryV3 RandomEntry(std::mt19937& random, int spread) {
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  // Spread 1 gives 3 months, 4 days, 3 amounts and 2 groups, so 72 keys and many duplicates;
  // spread 40 gives 9 * 9 * 120 * 2 = 19440.
  RegisterEntryV3 e =
      Entry(Date(1989, 1 + pick(2 * spread % 12 + 1), 1 + pick(3 * spread % 28 + 1)), "",
            3 + pick(2), 1 + pick(2), pick(3 * spread) * 10.0, static_cast<uint8_t>(pick(256)),
            static_cast<uint8_t>(pick(256)));
  // Neither the scan nor the key looks at the weekday, so a random one must not change a match.
  e.EntryDate.Weekday = static_cast<uint8_t>(pick(7));
  if (e.Amount.IsZero()) e.Amount.bytes[3] = static_cast<uint8_t>(pick(256));  // zeros of any form
  return e;
}

TEST(TransferReceiptsTest, FindsWhatTheScanFinds) {
  std::mt19937 random(1234);
  struct Case {
    int rounds, maxEntries, spread;
  };
  for (const Case c : {Case{50, 30, 1}, Case{4, 3000, 40}}) {
    for (int round = 0; round < c.rounds; ++round) {
      std::map<int, std::vector<RegisterEntryV3>> registers;
      for (int accountNo : {1, 2, 5, 9, 200}) {
        std::vector<RegisterEntryV3>& entries = registers[accountNo];
        for (int j = static_cast<int>(random() % c.maxEntries); j > 0; --j)
          entries.push_back(RandomEntry(random, c.spread));
      }
      TransferReceipts table;
      for (const auto& [accountNo, entries] : registers) {
        for (const RegisterEntryV3& e : entries) {
          // The key holds no item number, so paying records have to be kept out here.
          if (e.ItemNo == 2) AddReceipt(table, static_cast<uint8_t>(accountNo), e);
        }
      }
      FinishReceipts(table);
      for (int query = 0; query < 300; ++query) {
        const RegisterEntryV3 r = RandomEntry(random, c.spread);
        // 0 excludes nothing, as no register has that number; 1 to 9 may name a register or none.
        const int exceptAccount = static_cast<int>(random() % 3 == 0 ? 0 : 1 + random() % 9);
        int foundIn = 0;
        const RegisterEntryV3* expected = ScanForReceipt(registers, r, exceptAccount, foundIn);
        const TransferReceipt* got =
            FindReceipt(table, MakeReceiptKey(r.EntryDate, r.Amount, r.GroupNo),
                        static_cast<uint8_t>(exceptAccount));
        ASSERT_EQ(got != nullptr, expected != nullptr);
        if (got == nullptr) continue;
        EXPECT_EQ(got->accountNo, foundIn);
        // Mark and state are random bytes, so they show whether the first of several records with
        // equal keys was returned.
        EXPECT_EQ(got->entryMark, expected->EntryMark);
        EXPECT_EQ(got->entryState, expected->EntryState);
      }
    }
  }
  EXPECT_EQ(FindReceipt(TransferReceipts{}, ReceiptKey{}, 0), nullptr);  // never finished
}

TEST(PaymentLinksTest, TakesTheFirstOtherAccountCarryingTheLink) {
  AccountListState& list = AccountList34();
  list.entries = {Account(3, "A", kCreditCardAccount, 2, 1),
                  Account(7, "B", kCreditCardAccount, 2, 1),
                  Account(9, "C", kCreditCardAccount, 2, 1)};
  list.AccountIndex.fill(0);
  // Index values are 1-based positions in the entries; 0 means the account is not listed.
  list.AccountIndex[3] = 1;
  list.AccountIndex[7] = 2;
  list.AccountIndex[9] = 3;
  PaymentLinks links;
  BuildPaymentLinks(links);
  const TransferReceipts none;
  // Payer 1 gets 3, the lowest carrier; payer 3 cannot pay itself and gets 7; payer 7 gets 3
  // again.
  for (auto [payer, expected] : {std::pair{1, 3}, std::pair{3, 7}, std::pair{7, 3}}) {
    RegisterEntryV4 r{};
    r.GroupNo = 2;
    r.ItemNo = 1;
    const AccountV3 a = Account(static_cast<uint8_t>(payer), "payer");  // linked to nothing
    EXPECT_EQ(MatchTransfer(r, a, 2, links, none), kMatchWrite);
    EXPECT_EQ(r.CounterAccountNo, expected);
  }
  // The list is shared state, so it is emptied for later tests.
  list.entries.clear();
  list.AccountIndex.fill(0);
}

}  // namespace
}  // namespace tb
