/*
 * Prints the control and configuration files field by field, in the order of the calls, by reading
 * record 0 into the struct of the file's version. Fields that two versions share go through
 * templates, which need only the same member names in both structs; the public views add what a
 * single version has. For versions 3 and 4 ReadSingleRecord checks the exact file size, which
 * takes the place of a tail check. The version-2 control file goes on after its control block with
 * account entries, whose number comes from that block.
 */
#include "tools/tbdump/view_control_config.h"

#include <cstring>

#include "data/accounts.h"
#include "data/control_config.h"
#include "tools/tbdump/records_loop.h"

namespace tb::dump {

namespace {

std::string Byte(uint8_t b) { return std::to_string(b); }
// Gives the raw bytes beside the readable date, so a damaged date can still be examined.
std::string Date(const DateRec& d) { return ShortDate(d) + "  (" + Hex(&d, sizeof d) + ")"; }

// recordCount covers the whole file: the control block, three unused records and the entries. A
// count of 7 therefore means entries in records 4, 5 and 6.
void ShowAccountEntriesV2(View& view, int16_t recordCount) {
  const uint32_t end = RecordsAnnounced(view, recordCount, recordCount,
                                        "the control block, three unused and the account entries");
  // The lower limit of 4 keeps the printed range from running backwards when the count is 4 or
  // less.
  view.out << "\nAccount list (records 4 to " << (recordCount > 4 ? recordCount - 1 : 4) << "):\n";
  Table table(view.out, {{"Rec", 5, true},
                         {"No", 3, true},
                         {"Type", 4, true},
                         {"Flag", 4, true},
                         {"Link", 7},
                         {"Entries", 7, true},
                         {"Balance", 14, true},
                         {"Last/First/Cur", 14},
                         {"Opt", 3, true},
                         {"Account Name / Number", 0}});
  table.Header();
  EachRecord<AccountEntryV2>(view, 4, end, [&](uint32_t n, const AccountEntryV2& a) {
    // Ten cells for ten columns: the three view positions share one cell, as in "40/21/35", and
    // the account's name and number text share the last.
    table.Row({Num(n), Byte(a.AccountNo), Byte(a.AccountType), Byte(a.AccountFlag),
               Category(a.LinkGroupNo, a.LinkItemNo), Num(a.EntryCount), Amount(a.Balance),
               Num(a.ViewLast) + "/" + Num(a.ViewFirst) + "/" + Num(a.ViewCurrent),
               Byte(a.AccountOption),
               view.Text(a.AccountName, n, "AccountName") + " " +
                   view.Text(a.NumberText, n, "NumberText")});
  });
}

void ShowControlV2(View& view) {
  // ReadRaw delivers a whole record, so the buffer has the full record length even though only the
  // first sizeof c bytes are copied into the struct.
  uint8_t record[kControlV2RecLen];
  // Without a whole record 0 there is no RecordCount either, so the account entries are not
  // attempted. The caller still checks the tail.
  if (view.source.Records() == 0 || !view.source.ReadRaw(0, record)) {
    view.report.Problem("the file has no whole 65-byte record 0");
    return;
  }
  ControlV2 c;
  // The cast to void* marks the raw copy over the struct as intended; GCC warns about memcpy into
  // a class type that is not trivial.
  std::memcpy(static_cast<void*>(&c), record, sizeof c);
  view.out << "Control block (record 0):\n";
  Field(view.out, "VersionMajor", Byte(c.VersionMajor));
  Field(view.out, "PrinterPort", Num(c.PrinterPort));
  Field(view.out, "StartListingCodes", view.Text(c.StartListingCodes, 0, "StartListingCodes"));
  Field(view.out, "PauseBetweenPages", Byte(c.PauseBetweenPages));
  Field(view.out, "CurrentAccount", Byte(c.CurrentAccount));
  Field(view.out, "SupportFormfeed", Byte(c.SupportFormfeed));
  Field(view.out, "CarriedOption", Byte(c.CarriedOption));
  Field(view.out, "FiscalYearStart", Date(c.FiscalYearStart));
  Field(view.out, "ControlDate", Date(c.ControlDate));
  Field(view.out, "RecordCount", Num(c.RecordCount));
  Field(view.out, "CarriedFlag", Byte(c.CarriedFlag));
  // The mark does not change how the file is read: the layout was chosen before, and the records
  // are still in version-2 form.
  if (c.VersionMajor == 3) view.out << "  (VersionMajor 3: the data is marked as converted)\n";
  ShowAccountEntriesV2(view, c.RecordCount);
}

// Serves ControlV3 and ControlV4, which are separate types with these members in common. Renaming
// one of the members in either struct stops the build here.
template <typename Control>
void ShowControlCommon(View& view, const Control& c) {
  Field(view.out, "VersionMajor", Byte(c.VersionMajor));
  Field(view.out, "VersionMinor", Byte(c.VersionMinor));
  Field(view.out, "CurrentAccount", Byte(c.CurrentAccount));
  Field(view.out, "FiscalYearStart", Date(c.FiscalYearStart));
  Field(view.out, "ControlDate", Date(c.ControlDate));
  Field(view.out, "CarriedFlag", Byte(c.CarriedFlag));
}

// A file whose size is its version mark: it must be exactly one record.
template <typename Rec>
bool ReadSingleRecord(View& view, Rec& rec) {
  // The size is compared first, so a file of the wrong size is not read until the problem has been
  // reported.
  if (view.source.Bytes() != sizeof(Rec) || !view.source.Read(0, rec)) {
    view.report.Problem("the file is " + std::to_string(view.source.Bytes()) +
                        " bytes long, not the " + std::to_string(sizeof(Rec)) +
                        " bytes of version " + std::to_string(view.layout.version));
    // True means that rec is filled, not that the file is right. A file longer than one record is
    // reported and its first record still shown; one too short to hold a record gives false, and
    // the caller prints nothing more.
    return view.source.Records() > 0 && view.source.Read(0, rec);
  }
  return true;
}

}  // namespace

void ShowControl(View& view) {
  // Version 2 alone needs CheckTail, because its length depends on the number of accounts; the
  // other versions have one fixed size.
  if (view.layout.version == 2) {
    ShowControlV2(view);
    CheckTail(view);
    return;
  }
  if (view.layout.version == 3) {
    ControlV3 c;
    if (!ReadSingleRecord(view, c)) return;
    view.out << "Control record:\n";
    ShowControlCommon(view, c);
    Field(view.out, "BillsFlag", Byte(c.BillsFlag));
    Field(view.out, "BillsBlock", Hex(c.BillsBlock.data(), c.BillsBlock.size()));
    Field(view.out, "ControlDate2", Date(c.ControlDate2));
    // Shown although unused, so that unexpected values in these bytes do not go unnoticed.
    Field(view.out, "bytes 8 and 16", Byte(c.Unused8) + " " + Byte(c.Unused16));
    return;
  }
  // Reached for every layout version other than 2 and 3, so a new version would need its own
  // branch above.
  ControlV4 c;
  if (!ReadSingleRecord(view, c)) return;
  view.out << "Control record:\n";
  ShowControlCommon(view, c);
  Field(view.out, "BillsBlock", Hex(c.BillsBlock.data(), c.BillsBlock.size()));
  Field(view.out, "ControlDate2", Date(c.ControlDate2));
}

namespace {

template <typename Config>
void ShowPrinterFields(View& view, const Config& c) {
  // The 0 passed to Text in these calls is the record number: the file has just one record.
  Field(view.out, "DataPath", view.Text(c.DataPath, 0, "DataPath"));
  Field(view.out, "PrinterFileName", view.Text(c.PrinterFileName, 0, "PrinterFileName"));
  Field(view.out, "StartListingCodes", view.Text(c.StartListingCodes, 0, "StartListingCodes"));
  Field(view.out, "ResetCodes", view.Text(c.ResetCodes, 0, "ResetCodes"));
  Field(view.out, "ReturnLabelCodes", view.Text(c.ReturnLabelCodes, 0, "ReturnLabelCodes"));
  Field(view.out, "MailingLabelCodes", view.Text(c.MailingLabelCodes, 0, "MailingLabelCodes"));
}

// Kept apart from the printer fields because the versions differ in what stands between the two
// groups: version 3 prints EnvelopeCodes there, version 4 PrinterText6 and then EnvelopeCodes.
template <typename Config>
void ShowScreenFields(View& view, const Config& c) {
  Field(view.out, "PauseBetweenPages", Byte(c.PauseBetweenPages));
  Field(view.out, "SupportFormfeed", Byte(c.SupportFormfeed));
  Field(view.out, "PhonePrintMode", Byte(c.PhonePrintMode));
  Field(view.out, "PhonePrintFormat", Byte(c.PhonePrintFormat));
  Field(view.out, "EnvelopeLeftMargin", Num(c.EnvelopeLeftMargin));
  Field(view.out, "FormLength", Num(c.FormLength));
  Field(view.out, "EnvelopeTopMargin", Num(c.EnvelopeTopMargin));
  Field(view.out, "CarriedOption", Byte(c.CarriedOption));
  Field(view.out, "SnowCheck", Byte(c.SnowCheck));
}

template <typename Config>
void ShowWindowsAndColours(View& view, const Config& c) {
  Field(view.out, "Colours", Hex(c.Colours.data(), c.Colours.size()));
  std::string windows;
  for (const WindowPosition& w : c.WindowPositions) {
    // Column comes first, then row: column 5 and row 10 are written as "(5, 10) ".
    windows += "(" + Byte(w.Column) + ", " + Byte(w.Row) + ") ";
  }
  Field(view.out, "WindowPositions", windows);
}

// The view covers exactly one byte and needs no terminator, so a zero byte is passed on as a text
// of length one. The quotes make a space visible.
std::string Char(char c) { return "'" + Display(std::string_view(&c, 1)) + "'"; }

}  // namespace

void ShowConfig(View& view) {
  if (view.layout.version == 3) {
    ConfigV3 c;
    if (!ReadSingleRecord(view, c)) return;
    view.out << "Configuration:\n";
    ShowPrinterFields(view, c);
    Field(view.out, "EnvelopeCodes", view.Text(c.EnvelopeCodes, 0, "EnvelopeCodes"));
    ShowScreenFields(view, c);
    ShowWindowsAndColours(view, c);
    return;
  }
  ConfigV4 c;
  if (!ReadSingleRecord(view, c)) return;
  view.out << "Configuration:\n";
  // From here the calls keep version 4's own order, with its additional fields set between the
  // shared groups.
  Field(view.out, "ConfigByteA/B", Byte(c.ConfigByteA) + " " + Byte(c.ConfigByteB));
  ShowPrinterFields(view, c);
  Field(view.out, "PrinterText6", view.Text(c.PrinterText6, 0, "PrinterText6"));
  Field(view.out, "EnvelopeCodes", view.Text(c.EnvelopeCodes, 0, "EnvelopeCodes"));
  ShowScreenFields(view, c);
  Field(view.out, "PrefixChar1/2", Char(c.PrefixChar1) + " " + Char(c.PrefixChar2));
  Field(view.out, "DirectVideo", Byte(c.DirectVideo));
  ShowWindowsAndColours(view, c);
  Field(view.out, "ConfigByteC/D/E",
        Byte(c.ConfigByteC) + " " + Byte(c.ConfigByteD) + " " + Byte(c.ConfigByteE));
  Field(view.out, "ConfigText", view.Text(c.ConfigText, 0, "ConfigText"));
  Field(view.out, "DecimalPoint", Char(c.DecimalPoint));
  Field(view.out, "ThousandsSeparator", Char(c.ThousandsSeparator));
}

}  // namespace tb::dump
