// The large version-2 year upgrade23 is measured on: 255 accounts (five credit cards and five loans
// among them), `records` register records spread evenly over them, 30 groups of six items with
// their summaries, and 40 bills. The same records for the same count on every machine (a fixed
// seed). WriteLargeYearV2 writes a whole installation, DIR/TB/TB.EXE and DIR/DATA/1989, for a run
// of the program; WriteLargeYearV2Files only the year's files, for its converters in process.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "platform/testing/temp_dir.h"
#include "tools/tbgen/encode.h"

namespace tb::bench {
namespace large_year_v2 {

constexpr int kAccounts = 255;
constexpr int kGroups = 30, kItemsPerGroup = 6;

// Writes the object's bytes as they lie in memory, so Rec must be trivially copyable and laid out
// exactly like the record in the file.
template <typename Rec>
inline void Append(std::ofstream& out, const Rec& rec) {
  out.write(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// One generator serves all registers in turn, so an added or removed draw changes every record
// after it.
inline void WriteYearFiles(const std::string& dir, int64_t registerRecords) {
  std::filesystem::create_directories(dir);
  std::mt19937 random(23);
  {
    std::ofstream control(dir + "/Control.Fil", std::ios::binary);
    ControlV2 block;
    block.VersionMajor = 2;
    block.CurrentAccount = 1;
    // The first 4 are the control block and the three zero records after it; with the 255 accounts
    // that makes 259.
    block.RecordCount = 4 + kAccounts;
    // The block is padded with zeros to the full record length, which must be at least sizeof
    // block for the copy to fit.
    std::string record(kControlV2RecLen, '\0');
    std::memcpy(record.data(), &block, sizeof block);
    control << record << std::string(3 * kControlV2RecLen, '\0');
    for (int n = 1; n <= kAccounts; ++n) {
      AccountEntryV2 entry;
      entry.AccountName.Assign("Account " + std::to_string(n));
      entry.AccountNo = static_cast<uint8_t>(n);
      // Accounts 1 to 245 are ordinary, 246 to 250 credit cards, 251 to 255 loans.
      entry.AccountType = n > 250 ? kLoanAccount : n > 245 ? kCreditCardAccount : kOrdinaryAccount;
      entry.Balance = gen::CentsToBcd10(n * 10'007);
      Append(control, entry);
    }
  }
  for (int n = 1; n <= kAccounts; ++n) {
    std::ofstream reg(dir + "/" + RegisterFileName(static_cast<uint8_t>(n)), std::ios::binary);
    // The first accounts take the remainder, one record each: 500,000 records give 1,961 to
    // accounts 1 to 200 and 1,960 to the other 55.
    const int64_t records = registerRecords / kAccounts + (n <= registerRecords % kAccounts);
    int64_t balance = 0;
    for (int64_t k = 0; k < records; ++k) {
      RegisterEntryV2 entry;
      // Days stop at 28, so that each is valid in every month.
      entry.EntryDate = DateRec{1989, static_cast<uint8_t>(1 + k % 12),
                                static_cast<uint8_t>(1 + k % 28), static_cast<uint8_t>(k % 7)};
      entry.Description.Assign("Transaction " + std::to_string(k));
      entry.GroupNo = static_cast<uint8_t>(1 + random() % kGroups);
      // Draws 0 to 6, while the item records are numbered from 1: about one entry in seven names a
      // group without an item.
      entry.ItemNo = static_cast<uint8_t>(random() % (kItemsPerGroup + 1));
      // The cast comes before the subtraction because the generator's values are unsigned and
      // would wrap below zero. Amounts run from -10,000.00 to 9,999.99.
      const int64_t amount = static_cast<int64_t>(random() % 2'000'000) - 1'000'000;
      balance += amount;
      entry.Amount = gen::CentsToBcd10(amount);
      entry.Balance = gen::CentsToBcd10(balance);
      Append(reg, entry);
    }
  }
  {
    std::ofstream codes(dir + "/Codes.fil", std::ios::binary);
    std::ofstream summary(dir + "/Summary.Fil", std::ios::binary);
    // 30 groups of 1 + 6 records make 210. The codes header counts itself too, hence 211; the
    // summary header counts neither itself nor the three records at the end.
    const int count = kGroups * (1 + kItemsPerGroup);
    CodesHeaderV2 header;
    header.RecordCount = static_cast<int16_t>(1 + count);
    Append(codes, header);
    SummaryHeaderV2 summaryHeader;
    summaryHeader.SummaryCount = static_cast<int16_t>(count);
    Append(summary, summaryHeader);
    SummaryRecV2 amounts;
    for (size_t m = 0; m < kSummaryMonths; ++m)
      amounts.AmountsA[m] = gen::CentsToBcd10(123'456 + m);
    // Each code record is written together with one summary record, so both files keep the same
    // order, a group directly before its items.
    for (int g = 1; g <= kGroups; ++g) {
      CodeRecV2 group;
      group.Kind = kCodeGroup;
      group.GroupNo = static_cast<uint8_t>(g);
      group.Name.Assign("Group");
      group.ItemCount = kItemsPerGroup;
      Append(codes, group);
      Append(summary, amounts);
      for (int i = 1; i <= kItemsPerGroup; ++i) {
        CodeRecV2 item;
        item.Kind = kCodeItem;
        item.GroupNo = static_cast<uint8_t>(g);
        item.Name.Assign("Item");
        item.ItemNo = static_cast<uint8_t>(i);
        Append(codes, item);
        Append(summary, amounts);
      }
    }
    for (int t = 0; t < 3; ++t) Append(summary, amounts);
  }
  std::ofstream bills(dir + "/Bills.Fil", std::ios::binary);
  BillHeaderV2 header;
  // The count includes the header, so the loop from 1 to 40 writes the 40 bills, due 10.01 to
  // 400.40.
  header.BillRecords = 41;
  Append(bills, header);
  for (int b = 1; b < 41; ++b) {
    BillRecV2 bill;
    bill.Description.Assign("Bill");
    bill.AmountDue = gen::CentsToBcd10(b * 1'001);
    Append(bills, bill);
  }
}

}  // namespace large_year_v2

inline void WriteLargeYearV2Files(const std::string& dir, int64_t registerRecords) {
  large_year_v2::WriteYearFiles(dir, registerRecords);
}

// Only the program's directory is made here; WriteYearFiles creates the year's directory with its
// parents.
inline void WriteLargeYearV2(const std::string& dir, int64_t registerRecords) {
  MakeHostDirectories(dir + "/TB");
  WriteFileBytes(dir + "/TB/TB.EXE", "placeholder");
  WriteLargeYearV2Files(dir + "/DATA/1989", registerRecords);
}

}  // namespace tb::bench
