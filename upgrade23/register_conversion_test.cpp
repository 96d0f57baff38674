/*
 * Checks the rewriting of the account registers from version 2 to version 3 records. Each test
 * lists its accounts in Accounts.Fil, writes their Account.NNN files and runs ConvertRegistersV3,
 * which finds its work through that list alone. The results are compared byte for byte with
 * EntryV3, which builds from the same arguments what EntryV2 should turn into.
 */
#include "data/accounts.h"
#include "upgrade23/converters.h"
#include "upgrade23/upgrade23_test_support.h"

namespace tb::testing23 {
namespace {

class RegisterConversionTest : public ConverterTest {
 protected:
  // The order of `numbers` is the order of the records in the file, and a number may come twice.
  void List(const std::vector<uint8_t>& numbers) {
    std::vector<AccountV3> entries;
    for (uint8_t n : numbers) {
      AccountV3 a;
      a.AccountName = Text<20>("Account " + std::to_string(n));
      a.AccountNo = n;
      entries.push_back(a);
    }
    Write("Accounts.Fil", FileOf(entries));
  }
};

RegisterEntryV2 EntryV2(int day, int64_t amount, int64_t balance) {
  RegisterEntryV2 e;
  e.EntryDate = DateRec{1989, 2, static_cast<uint8_t>(day), 1};
  e.Description = Text<35>("Groceries " + std::to_string(day));
  e.GroupNo = 3;
  e.ItemNo = 1;
  e.Amount = Cents(amount);
  e.Balance = Cents(balance);
  // Two different values, so that a mark and a state that changed places would show.
  e.EntryMark = 0xA1;
  e.EntryState = 0xB2;
  return e;
}

// The dates, text and marks equal those of EntryV2; only the amounts change their form, from BCD
// to reals.
RegisterEntryV3 EntryV3(int day, int64_t amount, int64_t balance) {
  const RegisterEntryV2 v2 = EntryV2(day, amount, balance);
  RegisterEntryV3 e;
  e.EntryDate = v2.EntryDate;
  e.Description = v2.Description;
  e.GroupNo = 3;
  e.ItemNo = 1;
  e.Amount = CentsReal(amount);
  e.Balance = CentsReal(balance);
  e.EntryMark = 0xA1;
  e.EntryState = 0xB2;
  return e;
}

TEST_F(RegisterConversionTest, EveryListedRegisterIsRewrittenUnderItsName) {
  List({7, 12});
  Write("Account.007", FileOf(std::vector{EntryV2(1, 123456, 123456), EntryV2(2, -5025, 118431)}));
  // A register without records: the copying loop never runs, and an empty work file takes its
  // place.
  Write("Account.012", "");
  const std::string unlisted = FileOf(std::vector{EntryV2(3, 100, 100)});
  Write("Account.200", unlisted);

  ConvertRegistersV3();

  EXPECT_EQ(Read("Account.007"),
            FileOf(std::vector{EntryV3(1, 123456, 123456), EntryV3(2, -5025, 118431)}));
  EXPECT_EQ(Read("Account.012"), "");
  EXPECT_EQ(Read("Account.200"), unlisted);
  EXPECT_FALSE(Exists("Temp.acc"));
  EXPECT_EQ(Run23().control.CurrentAccount, 7);  // the first listed account stands in for 0
}

TEST_F(RegisterConversionTest, OddRecordsAndFieldsConvertWithinBounds) {
  List({1});
  RegisterEntryV2 odd = EntryV2(1, 0, 0);
  odd.Description.length = 99;          // above the capacity
  odd.Balance.bytes = {0, 1, 2, 3, 4};  // first byte 0: the value 0
  odd.Amount = Cents(123456);
  // The expected amount is still 123456, as the digits overwritten here were leading zeros.
  odd.Amount.bytes[1] = 0xFF;  // digits above 9 count as 0
  // The 14 bytes at the end are too few for a record, so they are not carried over.
  Write("Account.001", Bytes(odd) + "partial record");

  ConvertRegistersV3();

  RegisterEntryV3 expected = EntryV3(1, 123456, 0);
  expected.Description.length = 35;
  EXPECT_EQ(Read("Account.001"), Bytes(expected));
}

TEST_F(RegisterConversionTest, DuplicateNumbersConvertTheRegisterOnce) {
  // The account table has one slot for each number, so the loop over the numbers meets 5 once.
  List({5, 5});
  Write("Account.005", FileOf(std::vector{EntryV2(1, 100, 100)}));
  ConvertRegistersV3();
  EXPECT_EQ(Read("Account.005"), FileOf(std::vector{EntryV3(1, 100, 100)}));
  EXPECT_EQ(Run23().accounts.table[5], 1);  // the later entry
}

// Register 2 is already in its work file when opening Account.005 fails; it is put in place before
// the stop goes on to the caller.
TEST_F(RegisterConversionTest, MissingRegisterStopsTheRunAfterTheOnesBefore) {
  List({2, 5});
  Write("Account.002", FileOf(std::vector{EntryV2(1, 100, 100)}));
  EXPECT_EQ(Stopped(ConvertRegistersV3), "Error on File: Account.005|File not found.");
  EXPECT_EQ(Read("Account.002"), FileOf(std::vector{EntryV3(1, 100, 100)}));
}

// The work files live in the directory Temp.acc while the registers are converted: a file of
// that name (an older program's work file) is overwritten, and the directory goes at the end
// unless it holds something else.
TEST_F(RegisterConversionTest, WorkDirectoryTakesThePlaceOfAnOldWorkFileAndGoes) {
  List({4});
  Write("Account.004", FileOf(std::vector{EntryV2(1, 100, 100)}));
  Write("Temp.acc", "an old work file");
  ConvertRegistersV3();
  EXPECT_EQ(Read("Account.004"), FileOf(std::vector{EntryV3(1, 100, 100)}));
  EXPECT_FALSE(Exists("Temp.acc"));

  // The first run marked register 4 as done in its journal record, and a run that still held this
  // mark would pass the register over.
  ResetRun23();
  List({4});
  Write("Account.004", FileOf(std::vector{EntryV2(2, 200, 200)}));
  MakeHostDirectories(Path("Temp.acc"));
  // This file keeps the directory from being removed, a result that the conversion accepts without
  // stopping.
  Write("Temp.acc/notes.txt", "someone's");
  ConvertRegistersV3();
  EXPECT_EQ(Read("Account.004"), FileOf(std::vector{EntryV3(2, 200, 200)}));
  EXPECT_EQ(Read("Temp.acc/notes.txt"), "someone's");
}

}  // namespace
}  // namespace tb::testing23
