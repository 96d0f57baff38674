// The large version-3 year the benchmarks and the instruction count of upgrade34 run on: DIR/TB
// (TB.EXE, TB.CFG) and DIR/DATA/1989 with 255 accounts (five credit cards and five loans among
// them) and `records` register records: a fifth of them transfers booked on both sides, card and
// loan payments on both sides, the rest ordinary transactions. The same records for the same
// count on every machine (a fixed seed).
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/accounts.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "platform/testing/temp_dir.h"

namespace tb::bench {

// Each card has a payment group of its own (the conversion links every card to item 1 of its
// group); the loans share one group, an item each.
constexpr uint8_t kHousehold = 1, kTransfers = 2, kLoans = 4, kFirstCardGroup = 10;
constexpr int kAccounts = 255, kFirstCard = 246, kFirstLoan = 251;

template <typename Rec>
inline void WriteAll(const std::string& path, const std::vector<Rec>& records) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(records.data()),
            static_cast<std::streamsize>(records.size() * sizeof(Rec)));
}

inline CategoryRecV3 Category(uint8_t group, uint8_t item, uint8_t typeOrItemType,
                              uint8_t countOrAccount) {
  CategoryRecV3 rec;
  rec.GroupNo = group;
  rec.ItemNo = item;
  rec.Name.Assign(item == 0 ? "Group" : "Item");
  rec.GroupType = typeOrItemType;
  rec.ItemCount = countOrAccount;
  return rec;
}

inline RegisterEntryV3 Entry(std::mt19937& random, uint8_t group, uint8_t item, double amount) {
  RegisterEntryV3 e;
  e.EntryDate.Year = 1989;
  e.EntryDate.Month = static_cast<uint8_t>(1 + random() % 12);
  e.EntryDate.Day = static_cast<uint8_t>(1 + random() % 28);
  e.Description.Assign("Transaction of the sample year");
  e.GroupNo = group;
  e.ItemNo = item;
  e.Amount = Real6::FromDouble(amount);
  e.Balance = Real6::FromDouble(1000);
  return e;
}

inline double Cents(std::mt19937& random) {
  return static_cast<double>(random() % 1000000) / 100.0;
}

inline void WriteLargeYear(const std::string& dir, int64_t records) {
  MakeHostDirectories(dir + "/TB");
  MakeHostDirectories(dir + "/DATA/1989");
  WriteFileBytes(dir + "/TB/TB.EXE", "placeholder");
  WriteAll(dir + "/TB/TB.CFG", std::vector<ConfigV3>(1));
  const std::string year = dir + "/DATA/1989/";
  WriteAll(year + "Control.Fil", std::vector<ControlV3>(1));

  std::vector<CategoryRecV3> categories = {Category(kHousehold, 0, 0, 20)};
  for (uint8_t i = 1; i <= 20; ++i) categories.push_back(Category(kHousehold, i, 1, 0));
  categories.push_back(Category(kTransfers, 0, 3, 2));
  categories.push_back(Category(kTransfers, 1, 1, 0));
  categories.push_back(Category(kTransfers, 2, 1, 0));
  for (uint8_t i = 0; i < 5; ++i) {
    categories.push_back(Category(kFirstCardGroup + i, 0, 2, 1));
    categories.push_back(Category(kFirstCardGroup + i, 1, 1, kFirstCard + i));
  }
  categories.push_back(Category(kLoans, 0, 4, 5));
  for (uint8_t i = 1; i <= 5; ++i) categories.push_back(Category(kLoans, i, 1, kFirstLoan - 1 + i));
  WriteAll(year + "Category.Fil", categories);
  WriteAll(year + "Summary.Fil", std::vector<SummaryRecV3>(categories.size()));
  WriteAll(year + "Summary.Tot", std::vector<SummaryRecV3>(3));

  std::vector<AccountV3> accounts;
  for (int n = 1; n <= kAccounts; ++n) {
    AccountV3 a;
    a.AccountName.Assign("Account " + std::to_string(n));
    a.AccountNo = static_cast<uint8_t>(n);
    if (n >= kFirstLoan) {
      a.AccountType = kLoanAccount;
      a.LinkGroupNo = kLoans;
      a.LinkItemNo = static_cast<uint8_t>(n - kFirstLoan + 1);
    } else if (n >= kFirstCard) {
      a.AccountType = kCreditCardAccount;
      a.LinkGroupNo = static_cast<uint8_t>(kFirstCardGroup + n - kFirstCard);
      a.LinkItemNo = 1;
    }
    accounts.push_back(a);
  }
  WriteAll(year + "Accounts.Fil", accounts);

  std::mt19937 random(42);
  std::map<int, std::vector<RegisterEntryV3>> registers;
  auto ordinaryAccount = [&] { return static_cast<int>(1 + random() % (kFirstCard - 1)); };
  for (int64_t made = 0; made < records;) {
    const unsigned kind = random() % 100;
    if (kind < 12) {  // a transfer, on both sides: a fifth of all records
      const int from = ordinaryAccount();
      int to = ordinaryAccount();
      if (to == from) to = from % (kFirstCard - 1) + 1;
      const RegisterEntryV3 out = Entry(random, kTransfers, 1, Cents(random));
      RegisterEntryV3 in = out;  // the same date and amount on the receiving side
      in.ItemNo = 2;
      registers[from].push_back(out);
      registers[to].push_back(in);
      made += 2;
    } else if (kind < 17) {  // a card or loan payment, on both sides
      const int target = kFirstCard + static_cast<int>(random() % 10);
      const AccountV3& account = accounts[target - 1];
      RegisterEntryV3 pay = Entry(random, account.LinkGroupNo, account.LinkItemNo, Cents(random));
      registers[ordinaryAccount()].push_back(pay);
      registers[target].push_back(pay);
      made += 2;
    } else {
      registers[ordinaryAccount()].push_back(
          Entry(random, kHousehold, static_cast<uint8_t>(1 + random() % 20), -Cents(random)));
      ++made;
    }
  }
  for (int n = 1; n <= kAccounts; ++n) {
    WriteAll(year + RegisterFileName(static_cast<uint8_t>(n)), registers[n]);
  }
}

}  // namespace tb::bench
