// tbgen's output read back through the record layouts: the books must hang together the way the
// converters expect them to.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/accounts.h"
#include "data/bcd10.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "data/control_files.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/record_io.h"
#include "data/reminders.h"
#include "platform/testing/temp_dir.h"
#include "tools/tbgen/books.h"
#include "tools/tbgen/encode.h"
#include "tools/tbgen/file_writer.h"
#include "tools/tbgen/gen_options.h"
#include "tools/tbgen/installation.h"

namespace tb::gen {
namespace {

// Opens the file with the length of Rec, so one file can be read once as its header type and once
// as its record type. The checks are EXPECT because gtest's fatal assertions cannot be used in a
// function that returns a value; a failed read therefore leaves a value-initialized record in the
// result.
template <typename Rec>
std::vector<Rec> ReadAll(const std::string& path) {
  RecordFile file;
  EXPECT_EQ(file.Open(path, sizeof(Rec)), kOk) << path;
  uint32_t count = 0;
  EXPECT_EQ(file.Size(count), kOk);
  std::vector<Rec> records(count);
  for (uint32_t r = 0; r < count; ++r) EXPECT_EQ(ReadRecordAt(file, r, records[r]), kOk);
  return records;
}

// Tells only that the path has readable attributes, so a directory counts as well.
bool Exists(const std::string& path) {
  uint8_t attributes = 0;
  return GetFileAttributes(path, attributes) == kOk;
}

// The seed is fixed so that each run checks the same books. The tests look for the results below
// "out", so their paths depend on this outDir.
GenOptions Options(const TempDir& dir, int version, int64_t registers, bool faults = false) {
  GenOptions o;
  o.outDir = dir.PathOf("out");
  o.dataVersion = version;
  o.registers = registers;
  o.faults = faults;
  o.seed = 42;
  return o;
}

// Builds all the books in memory before the first file is written. A WriteError passes through to
// the caller, which NeverWritesOverAnInstallation relies on.
void Generate(const GenOptions& options) { WriteInstallation(options, GenerateBooks(options)); }

// The digit pairs of 1234.56 stand at the end with the most significant pair last: 0x56, 0x34,
// 0x12. The sign is bit 0x80 of the first byte, so 0x43 becomes 0xC3 for the negative amount, and
// zero is ten zero bytes.
TEST(Encode, Bcd10OfCents) {
  EXPECT_EQ(CentsToBcd10(123456).bytes,
            (std::array<uint8_t, 10>{0x43, 0, 0, 0, 0, 0, 0, 0x56, 0x34, 0x12}));
  EXPECT_EQ(CentsToBcd10(-123456).bytes[0], 0xC3);
  EXPECT_EQ(CentsToBcd10(0).bytes, (std::array<uint8_t, 10>{}));
  // Compares two ways to the same real number: through BCD and directly from cents. Equality is
  // exact, so even amounts without a finite binary fraction, such as 0.01, must round alike on
  // both.
  for (int64_t cents :
       std::initializer_list<int64_t>{1, 5, 10, 99, 100, 2500, -1525, 8'425'000, 123'456'789'012}) {
    EXPECT_EQ(BcdToReal(CentsToBcd10(cents)), CentsToReal6(cents)) << cents;
  }
}

// Weekdays count from Sunday as 0, so Saturday is 6. DateInYear counts days from 0: in the leap
// year 1988, day 365 is the 366th and last day.
TEST(Encode, DatesCarryTheirWeekday) {
  EXPECT_EQ(MakeDate(1980, 1, 1).Weekday, 2);  // a Tuesday
  EXPECT_EQ(MakeDate(1992, 2, 29).Weekday, 6);
  EXPECT_EQ(MakeDate(1989, 3, 3).Weekday, 5);
  const DateRec last = DateInYear(1988, 365);
  EXPECT_EQ(last.Month, 12);
  EXPECT_EQ(last.Day, 31);
}

// The second run differs from the first only in its directory, the third also in its seed. Faults
// are switched on so that they too must come out the same for the same seed.
TEST(Tbgen, SameSeedSameBytes) {
  TempDir dir;
  GenOptions a = Options(dir, 3, 300, true);
  GenOptions b = a;
  b.outDir = dir.PathOf("again");
  GenOptions c = a;
  c.outDir = dir.PathOf("other");
  c.seed = 43;
  Generate(a);
  Generate(b);
  Generate(c);
  for (const char* file : {"DATA/1989/Account.001", "DATA/1990/Category.Fil", "DATA/TB.RMD",
                           "DATA/TB.IN2", "DATA/1989/Accounts.Fil"}) {
    EXPECT_EQ(ReadFileBytes(a.outDir + "/" + file), ReadFileBytes(b.outDir + "/" + file)) << file;
  }
  // Without this check a generator that ignored its seed would pass.
  EXPECT_NE(ReadFileBytes(a.outDir + "/DATA/1989/Account.001"),
            ReadFileBytes(c.outDir + "/DATA/1989/Account.001"));
}

// Register records of every year and account add up to the size asked for.
TEST(Tbgen, WritesExactlyTheRegisterRecordsAskedFor) {
  for (int version : {2, 3}) {
    // Covers no records at all, fewer records than there are accounts, and an odd number that two
    // years cannot share equally.
    for (int64_t registers : {0, 3, 1001}) {
      TempDir dir;
      Generate(Options(dir, version, registers));
      uint64_t records = 0;
      for (const char* year : {"1989", "1990"}) {
        // Tries each possible number instead of reading the account list, so a register that no
        // list names would be counted too. The counter is an int because a uint8_t could never
        // exceed 255 and the loop would not end.
        for (int n = 1; n <= 255; ++n) {
          const std::string path =
              dir.PathOf("out/DATA/") + year + "/" + RegisterFileName(static_cast<uint8_t>(n));
          if (!Exists(path)) continue;
          // A register record takes 65 bytes in version 2 and 57 in version 3.
          records += ReadFileBytes(path).size() / (version == 2 ? 65 : 57);
        }
      }
      EXPECT_EQ(records, static_cast<uint64_t>(registers)) << version << " " << registers;
    }
  }
}

// Identifies one transfer by what its two sides have in common, so the paying side can look up the
// receiving one in a map. The account is left out because it is where the sides differ.
struct SideKey {
  int month, day;
  double amount;
  uint8_t group;
  bool operator<(const SideKey& o) const {
    return std::tie(month, day, amount, group) < std::tie(o.month, o.day, o.amount, o.group);
  }
};

// Version 3 as upgrade34 reads it: the account list, registers, categories and summaries agree.
TEST(Tbgen, VersionThreeBooksHangTogether) {
  TempDir dir;
  Generate(Options(dir, 3, 4000));
  const std::string year = dir.PathOf("out/DATA/1989/");

  const auto accounts = ReadAll<AccountV3>(year + "Accounts.Fil");
  ASSERT_EQ(accounts.size(), 8u);
  std::map<uint8_t, AccountV3> byNumber;
  std::map<uint8_t, std::vector<RegisterEntryV3>> registers;
  std::set<int> types;
  for (const AccountV3& a : accounts) {
    byNumber[a.AccountNo] = a;
    types.insert(a.AccountType);
    registers[a.AccountNo] = ReadAll<RegisterEntryV3>(year + RegisterFileName(a.AccountNo));
    // The unary plus hands the macro a promoted copy of the field instead of a reference to it.
    EXPECT_EQ(+a.EntryCount, static_cast<int>(registers[a.AccountNo].size()));
    // An empty register has no last record to compare with, and back() on it would be undefined.
    if (!registers[a.AccountNo].empty()) {
      EXPECT_EQ(a.Balance, registers[a.AccountNo].back().Balance);
    }
  }
  EXPECT_EQ(types, (std::set<int>{kOrdinaryAccount, kCreditCardAccount, kLoanAccount}));

  // Each group is followed by exactly its items; note the special groups.
  const auto categories = ReadAll<CategoryRecV3>(year + "Category.Fil");
  std::map<uint8_t, uint8_t> groupType;
  // The step is taken at the end of the body: a group with two items at record 0 puts the next
  // group at record 3. A wrong ItemCount makes the walk land on an item, and the ASSERT on ItemNo
  // stops it there.
  for (size_t r = 0; r < categories.size();) {
    const CategoryRecV3& g = categories[r];
    ASSERT_EQ(g.ItemNo, 0) << "record " << r;
    groupType[g.GroupNo] = g.GroupType;
    for (int i = 1; i <= g.ItemCount; ++i) {
      // Fatal, because the next lines would read behind the end if the last group promised more
      // items than the file holds.
      ASSERT_LT(r + i, categories.size());
      EXPECT_EQ(categories[r + i].GroupNo, g.GroupNo);
      EXPECT_EQ(categories[r + i].ItemNo, i);
    }
    r += 1 + g.ItemCount;
  }
  // Summary.Fil has one record for each category record, and the three totals have a file of their
  // own.
  EXPECT_EQ(ReadAll<SummaryRecV3>(year + "Summary.Fil").size(), categories.size());
  EXPECT_EQ(ReadAll<SummaryRecV3>(year + "Summary.Tot").size(), 3u);

  // Every transfer's paying side has one receiving side in another account, and every card or
  // loan payment names an account whose link is that category.
  std::map<SideKey, int> receiving;
  // The receiving sides (item 2) are collected in a pass of their own, since the paying side may
  // stand in a register that comes earlier in the map.
  for (const auto& [number, list] : registers) {
    for (const RegisterEntryV3& e : list) {
      if (groupType[e.GroupNo] == kTransferGroup && e.ItemNo == 2)
        ++receiving[{e.EntryDate.Month, e.EntryDate.Day, e.Amount.ToDouble(), e.GroupNo}];
    }
  }
  int transfers = 0, payments = 0, fractional = 0, negative = 0, whole = 0;
  for (const auto& [number, list] : registers) {
    for (const RegisterEntryV3& e : list) {
      const double amount = e.Amount.ToDouble();
      negative += amount < 0;
      // The cast drops the fraction: 12.00 counts as whole, 12.50 as fractional, and zero as
      // neither.
      whole += amount == static_cast<int64_t>(amount) && amount != 0;
      fractional += amount != static_cast<int64_t>(amount);
      EXPECT_TRUE(e.GroupNo == 0 || groupType.count(e.GroupNo)) << +e.GroupNo;
      const uint8_t type = groupType[e.GroupNo];
      if (type == kTransferGroup && e.ItemNo == 1) {
        ++transfers;
        // The amount is part of the key with its sign, so both sides must carry the same signed
        // amount. Two transfers in the same group with equal date and amount would give 2 and
        // fail.
        EXPECT_EQ((receiving[{e.EntryDate.Month, e.EntryDate.Day, amount, e.GroupNo}]), 1);
      }
      // A payment is booked in the paying account and again in the card or loan account. The
      // latter is recognized by its own link to the group and skipped, so each payment is checked
      // from the paying side.
      if ((type == kCreditCardPaymentGroup || type == kLoanPaymentGroup) &&
          byNumber[number].LinkGroupNo != e.GroupNo) {
        ++payments;
        int sides = 0;
        // Adds 1 for each other account whose link matches both group and item. A sum of 0 would
        // mean a payment to nowhere, 2 an ambiguous one.
        for (const auto& [other, account] : byNumber) {
          sides +=
              other != number && account.LinkGroupNo == e.GroupNo && account.LinkItemNo == e.ItemNo;
        }
        EXPECT_EQ(sides, 1);
      }
    }
  }
  // These minimums make sure the loops above met enough data; books without transfers or payments
  // would otherwise pass unchecked.
  EXPECT_GT(transfers, 50);
  EXPECT_GT(payments, 50);
  EXPECT_GT(negative, 100);
  EXPECT_GT(whole, 100);
  EXPECT_GT(fractional, 100);

  // The control and configuration files are compared by their whole length, so a field added to or
  // lost from either layout shows here.
  EXPECT_EQ(ReadFileBytes(year + "Control.Fil").size(), 46u);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("out/TB/TB.CFG")).size(), 322u);
  EXPECT_FALSE(ReadAll<BillRecV3>(year + "Bills.Fil").empty());
}

TEST(Tbgen, DataDirectoryFilesOfVersionThree) {
  TempDir dir;
  Generate(Options(dir, 3, 50));
  const std::string data = dir.PathOf("out/DATA/");
  const auto entries = ReadAll<PhoneEntryRec>(data + "TB.PH1");
  const auto lines = ReadAll<PhoneLinesRec>(data + "TB.PH2");
  // The two phone files belong together record by record, so their counts must agree.
  ASSERT_EQ(entries.size(), lines.size());
  int blank = 0, text = 0, blanksOnly = 0;
  for (const PhoneLinesRec& rec : lines) {
    for (const auto& line : rec.Lines) {
      blank += IsBlankLine(line);
      text += !IsBlankLine(line);
      // Lines made of blanks alone are also counted in `blank`; this picks out those that have a
      // length but nothing to show.
      blanksOnly += IsBlankLine(line) && line.Length() > 0;
    }
  }
  EXPECT_GT(blank, 0);
  EXPECT_GT(text, 0);
  EXPECT_GT(blanksOnly, 0);

  const auto reminders = ReadAll<ReminderRecV3>(data + "TB.RMD");
  int full = 0;
  for (const ReminderRecV3& r : reminders) full += r.ReminderText.Length() == 51;
  EXPECT_GT(full, 1);  // long texts, cut to the field

  const auto groups = ReadAll<InventoryGroupRecV3>(data + "TB.IN1");
  const auto items = ReadAll<InventoryItemRecV3>(data + "TB.IN2");
  EXPECT_GE(groups.size(), 2u);
  EXPECT_GE(items.size(), 4u);
  // Two neighbours from different groups are enough to show that readers cannot expect the items
  // sorted by group.
  EXPECT_NE(items[0].GroupNo, items[1].GroupNo);  // not in group order
}

TEST(Tbgen, VersionTwoHeadersCountWhatFollows) {
  TempDir dir;
  Generate(Options(dir, 2, 500));
  const std::string data = dir.PathOf("out/DATA/");
  const std::string year = data + "1989/";
  EXPECT_FALSE(Exists(dir.PathOf("out/TB/TB.CFG")));  // a fresh version-2 installation
  EXPECT_TRUE(Exists(dir.PathOf("out/TB/TB.EXE")));

  ControlV2 control;
  ASSERT_EQ(ReadControlV2(year + "Control.Fil", control), kOk);
  EXPECT_EQ(control.VersionMajor, 2);
  // Reads the control block through the account layout as well, which works because all records of
  // the file have one length.
  const auto controlRecords = ReadAll<AccountEntryV2>(year + "Control.Fil");
  ASSERT_EQ(+control.RecordCount, static_cast<int>(controlRecords.size()));
  // Accounts start at record 4, behind the control block and three unused records. RecordCount
  // includes those four, so eight accounts would give 12.
  for (size_t r = 4; r < controlRecords.size(); ++r) {
    const AccountEntryV2& a = controlRecords[r];
    const auto reg = ReadAll<RegisterEntryV2>(year + RegisterFileName(a.AccountNo));
    EXPECT_EQ(+a.EntryCount, static_cast<int>(reg.size()));
    if (!reg.empty()) {
      // The bytes are compared, not the values, so the list must hold the very encoding of the
      // last register record.
      EXPECT_EQ(a.Balance.bytes, reg.back().Balance.bytes);
    }
  }

  // The header is record 0 and as long as a code record, so the file is read twice and `codes`
  // includes the header.
  const auto codes = ReadAll<CodeRecV2>(year + "Codes.fil");
  const CodesHeaderV2 codesHeader = ReadAll<CodesHeaderV2>(year + "Codes.fil")[0];
  EXPECT_EQ(+codesHeader.RecordCount, static_cast<int>(codes.size()));
  const auto summary = ReadAll<SummaryRecV2>(year + "Summary.Fil");
  const SummaryHeaderV2 summaryHeader = ReadAll<SummaryHeaderV2>(year + "Summary.Fil")[0];
  // SummaryCount counts categories only, while the file adds a header and three totals. With 60
  // categories it holds 64 records, and the RecordCount of the codes, which includes their header,
  // is 61.
  EXPECT_EQ(+summaryHeader.SummaryCount + 4, static_cast<int>(summary.size()));
  EXPECT_EQ(+summaryHeader.SummaryCount + 1, +codesHeader.RecordCount);

  const auto bills = ReadAll<BillRecV2>(year + "Bills.Fil");
  const BillHeaderV2 billHeader = ReadAll<BillHeaderV2>(year + "Bills.Fil")[0];
  // The bill count includes its header record, whereas the phone count below leaves it out and
  // needs the 1 added.
  EXPECT_EQ(+billHeader.BillRecords, static_cast<int>(bills.size()));

  const auto phone = ReadAll<PhoneEntryRec>(data + "TB.PH1");
  const PhoneHeaderV2 phoneHeader = ReadAll<PhoneHeaderV2>(data + "TB.PH1")[0];
  EXPECT_EQ(+phoneHeader.PhoneEntries + 1, static_cast<int>(phone.size()));
  EXPECT_EQ(ReadAll<PhoneLinesRec>(data + "TB.PH2").size(), phone.size());
  int longTexts = 0;
  for (const ReminderRecV2& r : ReadAll<ReminderRecV2>(data + "TB.RMD"))
    longTexts += r.ReminderText.Length() > 51;
  // Version 2 keeps reminder texts of more than 51 characters, the length to which version 3 cuts
  // them.
  EXPECT_GT(longTexts, 1);
  EXPECT_FALSE(Exists(data + "TB.IN1"));
}

TEST(Tbgen, FaultsAreTheOnesAnnounced) {
  for (int version : {2, 3}) {
    SCOPED_TRACE(version);
    // Each version needs a fresh directory, because generating into an existing installation
    // throws.
    TempDir dir;
    Generate(Options(dir, version, 600, true));
    const std::string year = dir.PathOf("out/DATA/1989/");
    const uint32_t length = version == 2 ? 65 : 57;
    EXPECT_FALSE(Exists(year + "Account.020"));
    EXPECT_TRUE(Exists(year + "Account.200"));
    // The remainder is the unfinished record at the end of the register: 15 bytes, whichever
    // record length applies.
    EXPECT_EQ(ReadFileBytes(year + "Account.001").size() % length, 15u);
    EXPECT_TRUE(Exists(dir.PathOf("out/DATA/1990/Account.020")));  // later years are sound
    if (version == 2) {
      const auto bills = ReadAll<BillRecV2>(year + "Bills.Fil");
      const BillHeaderV2 header = ReadAll<BillHeaderV2>(year + "Bills.Fil")[0];
      // The header promises five bill records more than the file holds. Version 3 bills have no
      // header, so the other branch checks a count in the account list instead.
      EXPECT_EQ(+header.BillRecords, static_cast<int>(bills.size()) + 5);
    } else {
      const auto savings = ReadAll<RegisterEntryV3>(year + "Account.002");
      for (const AccountV3& a : ReadAll<AccountV3>(year + "Accounts.Fil")) {
        if (a.AccountNo == 2) {
          // The list claims ten entries more than the savings register contains.
          EXPECT_EQ(+a.EntryCount, static_cast<int>(savings.size()) + 10);
        }
      }
    }
  }
}

TEST(Tbgen, NeverWritesOverAnInstallation) {
  TempDir dir;
  GenOptions options = Options(dir, 3, 10);
  Generate(options);
  const std::string before = ReadFileBytes(dir.PathOf("out/DATA/1989/Account.001"));
  // A different seed gives different books, so an overwritten register would show in the
  // comparison below.
  options.seed = 7;
  EXPECT_THROW(Generate(options), WriteError);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("out/DATA/1989/Account.001")), before);
}

TEST(Tbgen, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    ParsedCommand::Action action;
  };
  // The rejected command lines cover a missing --out, an option without its value, values that are
  // not accepted, trailing letters after a number and an unknown option. The second entry is used
  // again below the loop, so its place in the table matters.
  const Case cases[] = {
      {{"--out", "x"}, ParsedCommand::kGenerate},
      {{"--out", "x", "--data-version", "2", "--seed", "9", "--registers", "500000", "--faults"},
       ParsedCommand::kGenerate},
      {{"--help"}, ParsedCommand::kHelp},
      {{"--version"}, ParsedCommand::kVersion},
      {{}, ParsedCommand::kBadUsage},
      {{"--out"}, ParsedCommand::kBadUsage},
      {{"--out", "x", "--data-version", "4"}, ParsedCommand::kBadUsage},
      {{"--out", "x", "--registers", "-1"}, ParsedCommand::kBadUsage},
      {{"--out", "x", "--registers", "12abc"}, ParsedCommand::kBadUsage},
      {{"--out", "x", "--years", "8"}, ParsedCommand::kBadUsage},
      {{"--out", "x", "--frobnicate"}, ParsedCommand::kBadUsage},
  };
  for (const Case& c : cases) {
    const ParsedCommand parsed = ParseCommandLine(c.args);
    // The last argument names the failing case; the empty command line has none, and back() must
    // not be called on it.
    EXPECT_EQ(parsed.action, c.action) << (c.args.empty() ? "" : c.args.back());
    if (parsed.action == ParsedCommand::kBadUsage) {
      EXPECT_FALSE(parsed.error.empty());
    }
  }
  // The action alone would not show whether the values arrived, so the fullest command line is
  // checked option by option.
  const ParsedCommand full = ParseCommandLine(cases[1].args);
  EXPECT_EQ(full.options.dataVersion, 2);
  EXPECT_EQ(full.options.seed, 9u);
  EXPECT_EQ(full.options.registers, 500000);
  EXPECT_TRUE(full.options.faults);
}

}  // namespace
}  // namespace tb::gen
