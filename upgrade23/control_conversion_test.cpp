/*
 * Builds version-2 control files in memory, runs ConvertControlV3 on them and compares
 * Accounts.Fil and the records left in Run23() with values written out by hand. WriteControlV3 is
 * tested separately, because the conversion leaves Control.Fil untouched and only this later call
 * replaces it from Run23().control. Failing cases compare the two message rows, which Stopped
 * returns joined by a bar.
 */
#include "data/accounts.h"
#include "data/control_config.h"
#include "upgrade23/converters.h"
#include "upgrade23/upgrade23_test_support.h"

namespace tb::testing23 {
namespace {

using ControlConversionTest = ConverterTest;

// The default port 1 stands for LPT2, as ports count from 0. A recordCount of 4 means no accounts,
// since entries start at record 4.
ControlV2 MakeControl(int16_t recordCount, int16_t port = 1) {
  ControlV2 c;
  c.VersionMajor = 2;
  c.PrinterPort = port;
  // The literal is split because E is a hex digit: written together, the escape would take it in
  // as part of the character code.
  c.StartListingCodes = Text<31>(
      "\x1b"
      "E");
  c.PauseBetweenPages = 1;
  c.CurrentAccount = 4;
  c.SupportFormfeed = 1;
  c.CarriedOption = 7;
  c.FiscalYearStart = DateRec{1989, 3, 1, 3};
  c.ControlDate = DateRec{1989, 6, 30, 5};
  c.RecordCount = recordCount;
  c.CarriedFlag = 9;
  return c;
}

AccountEntryV2 MakeEntryV2(uint8_t number, std::string_view name, int64_t balanceCents) {
  AccountEntryV2 e;
  e.AccountName = Text<20>(name);
  e.NumberText = Text<16>("12-345");
  e.AccountNo = number;
  e.LinkGroupNo = 5;
  e.LinkItemNo = 2;
  e.Unused41 = 0xEE;  // dropped
  e.EntryCount = 12;
  e.AccountType = kCreditCardAccount;
  e.AccountFlag = 1;
  e.CarriedWord = 0x1234;
  e.Balance = Cents(balanceCents);
  e.ViewLast = 11;
  e.ViewFirst = 2;
  e.ViewCurrent = 5;
  e.AccountOption = 3;
  return e;
}

// Spells the expected values out again instead of calling the converter, so a field that is
// swapped or forgotten there shows up here.
AccountV3 ExpectedV3(const AccountEntryV2& v2, int64_t balanceCents) {
  AccountV3 a;
  a.AccountName = v2.AccountName;
  a.NumberText = v2.NumberText;
  a.AccountNo = v2.AccountNo;
  a.LinkGroupNo = 5;
  a.LinkItemNo = 2;
  a.EntryCount = 12;
  a.AccountType = kCreditCardAccount;
  a.AccountFlag = 1;
  a.CarriedWord = 0x1234;
  a.Balance = CentsReal(balanceCents);
  a.ViewLast = 11;
  a.ViewFirst = 2;
  a.ViewCurrent = 5;
  a.AccountOption = 3;
  return a;
}

// Control.Fil: the control block, three unused records, the account entries.
std::string ControlFile(const ControlV2& control, const std::vector<AccountEntryV2>& entries) {
  // With records of 65 bytes the first entry starts at byte 260. The filler is not zero, so an
  // entry read from too early a record would not pass for an empty one.
  std::string bytes = Padded(control, 65) + std::string(3 * 65, '\x55');
  for (const AccountEntryV2& e : entries) bytes += Bytes(e);
  return bytes;
}

TEST_F(ControlConversionTest, AccountListControlRecordAndPrinterSettings) {
  const auto first = MakeEntryV2(4, "Checking", 123456);
  const auto second = MakeEntryV2(200, "Visa", -5050);
  // A count of 6 covers records 4 and 5, the two entries given.
  Write("Control.Fil", ControlFile(MakeControl(6), {first, second}));
  const std::string before = Read("Control.Fil");
  // The conversion writes its two characters over this field and then sets the length to 31, so
  // the 29 spaces expected below are those put here.
  Run23().config.StartListingCodes.Assign(std::string(31, ' '));

  ConvertControlV3();

  EXPECT_EQ(Read("Accounts.Fil"),
            FileOf(std::vector{ExpectedV3(first, 123456), ExpectedV3(second, -5050)}));
  EXPECT_EQ(Read("Control.Fil"), before);  // replaced only at the end of the run
  const ControlV3& control = Run23().control;
  ControlV3 expected;
  expected.VersionMajor = 3;
  expected.VersionMinor = 9;
  expected.CurrentAccount = 4;
  expected.FiscalYearStart = DateRec{1989, 3, 1, 3};
  expected.ControlDate = DateRec{1989, 6, 30, 5};
  expected.CarriedFlag = 9;
  EXPECT_EQ(Bytes(control), Bytes(expected));
  const ConfigV3& config = Run23().config;
  EXPECT_EQ(config.StartListingCodes.length, 31);
  EXPECT_EQ(config.StartListingCodes.Str(),
            "\x1b"
            "E" +
                std::string(29, ' '));
  EXPECT_EQ(config.PauseBetweenPages, 1);
  EXPECT_EQ(config.SupportFormfeed, 1);
  EXPECT_EQ(config.CarriedOption, 7);
}

TEST_F(ControlConversionTest, PrinterPortNamesTheDevice) {
  const struct {
    int16_t port;
    std::string name;
  } cases[] = {{0, "LPT1"}, {1, "LPT2"}, {2, "LPT3"}, {3, "COM1"}, {4, "COM2"}, {7, ""}, {-1, ""}};
  // Ports 7 and -1 follow COM2, so their blank result also shows that the name from the round
  // before is erased.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    Write("Control.Fil", ControlFile(MakeControl(4, c.port), {}));
    ConvertControlV3();
    const auto& name = Run23().config.PrinterFileName;
    EXPECT_EQ(name.length, 31);
    EXPECT_EQ(name.Str(), c.name + std::string(31 - c.name.size(), ' '));
  }
}

// Account entries are records 4 to RecordCount - 1: a count of 4 or less lists none, one beyond
// the file's end stops at the first entry that is not there, one below zero at once.
TEST_F(ControlConversionTest, RecordCountNamesTheAccountEntries) {
  const auto entry = MakeEntryV2(1, "Cash", 0);
  const struct {
    int16_t recordCount;
    int accounts;  // -1: the run stops
  } cases[] = {{4, 0}, {0, 0}, {5, 1}, {6, 2}, {7, -1}, {300, -1}, {-3, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recordCount);
    // The file holds records 0 to 5 whatever the count says: 5 leaves the second entry unread,
    // while 7 asks for record 6 and fails.
    Write("Control.Fil", ControlFile(MakeControl(c.recordCount), {entry, entry}));
    if (c.accounts < 0) {
      EXPECT_EQ(Stopped(ConvertControlV3), "Error on File: Control.Fil|Disk read error.");
    } else {
      ConvertControlV3();
      EXPECT_EQ(Read("Accounts.Fil").size(), c.accounts * sizeof(AccountV3));
    }
    // A round that stops at a missing entry has already filled the control record and printer
    // settings.
    ResetRun23();
  }
}

TEST_F(ControlConversionTest, NameLengthAboveCapacityIsClamped) {
  auto entry = MakeEntryV2(1, "Cash", 0);
  // Set directly, past the capacity of 20, as a damaged file could hold it. The first byte of
  // Accounts.Fil is this length after conversion.
  entry.AccountName.length = 200;
  Write("Control.Fil", ControlFile(MakeControl(5), {entry}));
  ConvertControlV3();
  EXPECT_EQ(static_cast<uint8_t>(Read("Accounts.Fil")[0]), 20);
}

TEST_F(ControlConversionTest, ConvertedOrMissingControlFileStopsTheRun) {
  ControlV2 done = MakeControl(4);
  done.VersionMajor = 3;
  Write("Control.Fil", ControlFile(done, {}));
  // The version is checked before Accounts.Fil is created, so a finished year keeps its account
  // list. The second message row is empty, hence the closing bar.
  EXPECT_EQ(Stopped(ConvertControlV3), "Convertion of Tallybooks' files has been done already|");
  EXPECT_FALSE(Exists("Accounts.Fil"));

  // At 46 bytes the file is shorter than one 65-byte record, so the read fails before any version
  // number can be compared.
  Write("Control.Fil", std::string(46, '\3'));  // a version-3 control file
  EXPECT_EQ(Stopped(ConvertControlV3), "Error on File: Control.Fil|Disk read error.");

  ASSERT_EQ(::unlink(Path("Control.Fil").c_str()), 0);
  EXPECT_EQ(Stopped(ConvertControlV3), "Error on File: Control.Fil|File not found.");
}

TEST_F(ControlConversionTest, WriteControlV3ReplacesTheFileWhole) {
  Write("Control.Fil", ControlFile(MakeControl(4), {}));
  ConvertControlV3();
  // Changed after the conversion, to show that the file is written from the record as it stands at
  // the end of the run.
  Run23().control.BillsFlag = 0x42;
  WriteControlV3();
  EXPECT_EQ(Read("Control.Fil"), Bytes(Run23().control));
  EXPECT_FALSE(Exists("Control.New"));
  EXPECT_FALSE(Exists("UPGRADE.JNL"));
}

TEST_F(ControlConversionTest, FailedReplacementIsReportedUnderTheControlFileName) {
  const std::string before = ControlFile(MakeControl(4), {});
  // Each of the replacement's operations in turn: create, write, commit, close, replace.
  for (uint64_t nth = 1; nth <= 5; ++nth) {
    SCOPED_TRACE(nth);
    Write("Control.Fil", before);
    // Set after the old file is written, so that operation 1 is the create in WriteControlV3.
    // There is no writing in place here, so the old file must survive each failure.
    FailFileOperation(nth, 101);
    const std::string rows = Stopped(WriteControlV3);
    ClearFileFaults();
    EXPECT_EQ(rows, "Error on File: Control.Fil|Disk write error.");
    EXPECT_EQ(Read("Control.Fil"), before);
  }
}

}  // namespace
}  // namespace tb::testing23
