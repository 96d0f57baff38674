// A conversion of a year directory stopped at any file operation, then run again, leaves exactly
// the files of a conversion that was never stopped.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/phone.h"
#include "data/reminders.h"
#include "upgrade23/converters.h"
#include "upgrade23/upgrade23_test_support.h"

namespace tb::testing23 {
namespace {

class InterruptedRunTest : public ConverterTest {
 protected:
  void WriteYear() {
    for (const auto& entry : std::filesystem::directory_iterator(Path(""))) {
      std::filesystem::remove_all(entry.path());
    }
    ControlV2 control;
    control.VersionMajor = 2;
    control.RecordCount = 7;
    std::string controlFile = Padded(control, 65) + std::string(3 * 65, '\0');
    for (uint8_t n : {3, 9, 12}) {
      AccountEntryV2 e;
      e.AccountName = Text<20>("Account " + std::to_string(n));
      e.AccountNo = n;
      e.Balance = Cents(n * 1001);
      e.AccountType = n == 12 ? kLoanAccount : kOrdinaryAccount;
      controlFile += Bytes(e);
      std::string reg;
      for (int k = 0; k < 4 + n; ++k) {
        RegisterEntryV2 r;
        r.Description = Text<35>("Entry " + std::to_string(k));
        r.GroupNo = static_cast<uint8_t>(1 + k % 2);
        r.ItemNo = static_cast<uint8_t>(k % 3);
        r.Amount = Cents(k * 125 - 300);
        r.Balance = Cents(k * 1000);
        reg += Bytes(r);
      }
      Write(RegisterFileName(n), reg);
    }
    Write("Control.Fil", controlFile);

    CodesHeaderV2 codesHeader;
    codesHeader.RecordCount = 6;
    std::string codes = Bytes(codesHeader);
    for (auto [kind, group, items] :
         {std::tuple{0, 1, 2}, {1, 1, 1}, {0, 2, 1}, {1, 2, 1}, {1, 1, 2}}) {
      CodeRecV2 c;
      c.Kind = static_cast<uint8_t>(kind);
      c.GroupNo = static_cast<uint8_t>(group);
      c.ItemCount = static_cast<uint8_t>(items);  // item: its ItemType
      c.ItemNo = kind == 1 ? static_cast<uint8_t>(items) : 0;
      codes += Bytes(c);
    }
    Write("Codes.fil", codes);
    SummaryHeaderV2 summaryHeader;
    summaryHeader.SummaryCount = 5;
    std::string summary = Bytes(summaryHeader);
    for (int i = 1; i <= 8; ++i) {
      SummaryRecV2 s;
      s.AmountsA[i % 12] = Cents(i * 777);
      summary += Bytes(s);
    }
    Write("Summary.Fil", summary);

    BillHeaderV2 billsHeader;
    billsHeader.BillRecords = 3;
    billsHeader.BillSettingsByte = 0x33;
    billsHeader.BillSettingsBlock.fill(0x44);
    BillRecV2 bill;
    bill.AmountDue = Cents(9999);
    Write("Bills.Fil", Bytes(billsHeader) + Bytes(bill) + Bytes(bill));

    // The phone directory and the reminders (of the data directory, here the same one).
    PhoneHeaderV2 phoneHeader;
    phoneHeader.PhoneEntries = 3;
    phoneHeader.PrintMode = 2;
    std::string ph1 = Bytes(phoneHeader), ph2 = Bytes(PhoneLinesHeaderV2{});
    std::string rmd = Bytes(ReminderRecV2{});
    for (uint8_t k = 1; k <= 3; ++k) {
      PhoneEntryRec entry;
      entry.Bytes.fill(k);
      ph1 += Bytes(entry);
      PhoneLinesRec lines;
      lines.Lines[0] = Text<31>("Line of entry " + std::to_string(k));
      ph2 += Bytes(lines);
      ReminderRecV2 reminder;
      reminder.ReminderText = Text<55>("Reminder " + std::to_string(k));
      rmd += Bytes(reminder);
    }
    Write("TB.PH1", ph1);
    Write("TB.PH2", ph2);
    Write("TB.RMD", rmd);
  }

  void ConvertYear() const {
    Run23().fiscalYear = 1989;
    Run23().config.DataPath.Assign(Path(""));
    Run23().dataDir = Path("");
    PushKeys("yy");  // every question is answered yes; keys left over answer yes again
    ConvertControlV3();
    ConvertCodesAndSummary();
    ConvertBillsV3();
    ConvertPhoneV3();
    ConvertRemindersV3();
    ConvertRegistersV3();
    CountCategoryUse();
    CloseRun23Files();
    WriteControlV3();
  }

  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Path(""))) {
      files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
    }
    return files;
  }
};

TEST_F(InterruptedRunTest, StoppedAtAnyOperationThenRunAgainGivesTheSameFiles) {
  WriteYear();
  const uint64_t before = FileOperationCount();
  ConvertYear();
  const uint64_t operations = FileOperationCount() - before;
  const auto expected = Files();
  // Control, Accounts, 3 registers, Category, 2 summary, Bills, 2 phone, reminders.
  ASSERT_EQ(expected.size(), 12u);

  WriteYear();
  const auto original = Files();

  for (uint64_t nth = 1; nth <= operations; ++nth) {
    SCOPED_TRACE(nth);
    WriteYear();
    ResetRun23();
    FailFileOperation(nth, 101);
    try {
      ConvertYear();  // the failed operation may be one whose failure the run survives
    } catch (const ProgramStop&) {
    }
    ClearFileFaults();
    ResetRun23();
    try {
      ConvertYear();
    } catch (const ProgramStop&) {
      // Stopped after the version-3 control file was in place: the year is converted.
      EXPECT_EQ(Trimmed(RowText(24)), "Error on File: Control.Fil");
    }
    auto files = Files();
    // A phone or reminder file that cannot be opened is passed over without a word, so a run
    // whose open of one failed leaves it (and its partner) as they were; nothing else may differ.
    for (const auto& group : {std::vector<std::string>{"TB.PH1", "TB.PH2"}, {"TB.RMD"}}) {
      bool untouched = true;
      for (const std::string& name : group) untouched &= files[name] == original.at(name);
      if (untouched) {
        for (const std::string& name : group) files[name] = expected.at(name);
      }
    }
    ASSERT_EQ(files, expected);
  }
}

}  // namespace
}  // namespace tb::testing23
