/*
 * Writes the books in the version-2 layout, where most files open with a header record that counts
 * what follows. Each function turns the in-memory lists into records through the Make functions
 * and appends them in list order. The faults planned in FiscalYear take effect here: registers
 * left out, a partial record at the end of one, and a bill count that is too high.
 */
#include "tools/tbgen/write_v2.h"

#include <algorithm>
#include <cstring>

#include "data/control_config.h"
#include "platform/join_path.h"
#include "tools/tbgen/encode.h"
#include "tools/tbgen/file_writer.h"
#include "tools/tbgen/records.h"

namespace tb::gen {

namespace {

void WriteControlFile(const std::string& dir, const FiscalYear& fy) {
  ControlV2 control;
  control.VersionMajor = 2;
  control.PrinterPort = fy.printerPort;
  // The literal is split because a hex escape takes in every hex digit that follows: written as
  // one string, the E would become part of the escape.
  control.StartListingCodes.Assign(
      "\x1b"
      "E");
  control.PauseBetweenPages = 0;
  control.CurrentAccount = fy.currentAccount;
  control.SupportFormfeed = 1;
  control.CarriedOption = 2;
  control.FiscalYearStart = MakeDate(fy.year, 1, 1);
  control.ControlDate = fy.controlDate;
  // Counts the whole file: the control block, three unused records and the accounts.
  control.RecordCount = static_cast<int16_t>(4 + fy.accounts.size());
  control.CarriedFlag = 1;
  // The block is copied into a zeroed buffer of the full record length, so the bytes behind the
  // structure are defined and the same on each run.
  uint8_t record[kControlV2RecLen] = {};
  std::memcpy(record, &control, sizeof(control));

  RecordWriter file(JoinPath(dir, kControlFileName), kControlV2RecLen);
  file.Append(record);
  const uint8_t unused[kControlV2RecLen] = {};
  // These keep the account list at record 4, where readers of the file start.
  for (int r = 1; r <= 3; ++r) file.Append(unused);
  for (const Account& a : fy.accounts) file.Append(MakeAccountEntryV2(fy, a));
  file.Close();
}

void WriteRegisters(const std::string& dir, const FiscalYear& fy) {
  for (const auto& [account, records] : fy.registers) {
    // The account keeps its entry in the control file; only its register is not created.
    if (std::count(fy.missingRegisters.begin(), fy.missingRegisters.end(), account)) continue;
    const std::string path = JoinPath(dir, RegisterFileName(account));
    RecordWriter file(path, sizeof(RegisterEntryV2));
    for (const Transaction& t : records) file.Append(MakeRegisterEntryV2(t));
    file.Close();
    // Must follow Close, so that the extra bytes land behind the last complete record.
    if (account == fy.partialRecordAccount) AppendPartialRecord(path);
  }
}

void WriteCodesAndSummary(const std::string& dir, const FiscalYear& fy) {
  RecordWriter codes(JoinPath(dir, kCodesFileName), sizeof(CodeRecV2));
  CodesHeaderV2 header;
  // The header counts itself here, but SummaryCount below does not: 60 categories give 61 and 60.
  header.RecordCount = static_cast<int16_t>(1 + fy.categories.size());
  codes.Append(header);
  for (const Category& c : fy.categories) codes.Append(MakeCodeRecV2(c));
  codes.Close();

  const YearSummaries summaries = ComputeSummaries(fy);
  RecordWriter summary(JoinPath(dir, kSummaryFileName), sizeof(SummaryRecV2));
  SummaryHeaderV2 summaryHeader;
  summaryHeader.SummaryCount = static_cast<int16_t>(fy.categories.size());
  summary.Append(summaryHeader);
  // Codes and summaries both keep the order of fy.categories, so record n of one file belongs to
  // record n of the other. The totals come last, behind the categories.
  for (const MonthSeries& series : summaries.perCategory) summary.Append(MakeSummaryRecV2(series));
  for (const MonthSeries& total : summaries.totals) summary.Append(MakeSummaryRecV2(total));
  summary.Close();
}

void WriteBills(const std::string& dir, const FiscalYear& fy) {
  RecordWriter file(JoinPath(dir, kBillsFileName), sizeof(BillRecV2));
  BillHeaderV2 header;
  // The 1 is the header itself. A billHeaderExtra of 5 makes the file claim five bills that it
  // does not contain.
  header.BillRecords = static_cast<int16_t>(1 + fy.bills.size() + fy.billHeaderExtra);
  header.BillSettingsByte = fy.billSettingsByte;
  header.BillSettingsBlock = fy.billSettingsBlock;
  file.Append(header);
  for (const Bill& b : fy.bills) file.Append(MakeBillRecV2(b));
  file.Close();
}

}  // namespace

void WriteYearV2(const std::string& dir, const FiscalYear& fy) {
  WriteControlFile(dir, fy);
  WriteRegisters(dir, fy);
  WriteCodesAndSummary(dir, fy);
  WriteBills(dir, fy);
}

void WriteDataV2(const std::string& dir, const Books& books) {
  RecordWriter entries(JoinPath(dir, kPhoneEntriesFileName), sizeof(PhoneEntryRec));
  PhoneHeaderV2 header;
  // Unlike the bill header, this count leaves out the header record.
  header.PhoneEntries = static_cast<int16_t>(books.phone.size());
  header.PrintMode = books.phonePrintMode;
  header.PrintFormat = books.phonePrintFormat;
  header.EnvelopeLeftMargin = books.envelopeLeftMargin;
  header.EnvelopeTopMargin = books.envelopeTopMargin;
  entries.Append(header);
  for (const PhoneEntry& e : books.phone) entries.Append(MakePhoneEntryRec(e));
  entries.Close();

  RecordWriter lines(JoinPath(dir, kPhoneLinesFileName), sizeof(PhoneLinesRec));
  PhoneLinesHeaderV2 linesHeader;
  linesHeader.ReturnLabelCodes.Assign(books.returnLabelCodes);
  linesHeader.MailingLabelCodes.Assign(books.mailingLabelCodes);
  linesHeader.EnvelopeCodes.Assign(books.envelopeCodes);
  // This file has a header too, which keeps entry n at the same record number in both phone files.
  lines.Append(linesHeader);
  for (const PhoneEntry& e : books.phone) lines.Append(MakePhoneLinesRec(e));
  lines.Close();

  RecordWriter reminders(JoinPath(dir, kReminderFileName), sizeof(ReminderRecV2));
  ReminderRecV2 reminderHeader;  // not read by the kit; the count, as the program keeps it
  // A single byte holds the count, so it is exact up to 255 reminders.
  reminderHeader.FirstBlock[0] = static_cast<uint8_t>(books.reminders.size());
  reminders.Append(reminderHeader);
  for (const Reminder& r : books.reminders) reminders.Append(MakeReminderRecV2(r));
  reminders.Close();
}

}  // namespace tb::gen
