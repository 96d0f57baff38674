/*
 * Pins the plain-text summary byte by byte. Each report test fills a Summary by hand, lets
 * WriteSummaryText render it into a string stream and compares the whole result with one literal,
 * so a change in wording, spacing or order shows up at once. No data file is read; the paths in
 * the values are mere text. One report has accounts, bills, lists and problems to print, the other
 * leaves nearly all of them empty to fix what is printed for nothing.
 */
#include "tools/tbdump/summary_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tb::dump {
namespace {

TEST(CentsText, SignsAndShortFractions) {
  // Between -99 and -1 the whole part is 0 and has no sign of its own, so -5 shows whether the
  // minus survives. INT64_MIN has no positive counterpart in int64_t, so code that simply negates
  // the cents would overflow on it.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0.00"},         {5, "0.05"},     {-5, "-0.05"},
      {123456, "1234.56"}, {-100, "-1.00"}, {INT64_MIN, "-92233720368547758.08"}};
  for (const auto& [cents, text] : cases) EXPECT_EQ(CentsText(cents), text) << cents;
}

TEST(SummaryText, TheBytesOfAYear) {
  Summary s;
  s.dataDir = "/books/DATA";
  YearSummary y;
  y.name = "1989";
  y.version = 4;
  AccountSummary checking;
  checking.number = 1;
  checking.name = "Checking";
  checking.numberText = "123-4";
  checking.type = "ordinary";
  checking.listedBalanceCents = -534675;
  checking.transactions = 2;
  checking.amountSumCents = 1005;
  checking.lastBalanceCents = -534675;
  checking.bookedFromOtherSide = 3;
  // Leaves the number text and the last balance unset: the report still prints number "" but says
  // none for the last balance, and drops the line about the other side.
  AccountSummary closed;
  closed.number = 20;
  closed.name = "Old";
  closed.type = "flagged";
  // Goes into unlistedRegisters, so the report has no name, type or listed balance for it and says
  // that the account list does not hold it.
  AccountSummary unlisted;
  unlisted.number = 30;
  unlisted.transactions = 1;
  unlisted.amountSumCents = -600000;
  unlisted.lastBalanceCents = -600000;
  // Item number 0 makes this the group's own line, Group 9, without an account; item 1 is indented
  // under it as 9:1 and names account 2.
  CategorySummary group{
      .groupNo = 9, .itemNo = 0, .name = "Transfers", .kind = 3, .accountNo = 0, .booked = {}};
  CategorySummary item{.groupNo = 9,
                       .itemNo = 1,
                       .name = "Out",
                       .kind = 3,
                       .accountNo = 2,
                       .booked = {.transactions = 4, .amountSumCents = 2500}};
  y.categories = {group, item};
  // The pair 0:0 is worded as no category, while 40:1 is reported as a category missing from the
  // list.
  y.unlistedCategories = {{0, 0, {2, -1750}}, {40, 1, {1, -4200}}};
  y.bills = {{.description = "Rent",
              .dueDate = "1989-04-07",
              .payByDate = "1989-04-03",
              .amountDueCents = 65000,
              .balanceCents = 1,
              .codeA = 1,
              .codeB = 0,
              .codeC = 10,
              .codeD = 0}};
  y.accounts = {checking, closed};
  y.unlistedRegisters = {unlisted};
  s.years = {y};
  // The trailing blank of the printer name and the backslashes of the path must come out unchanged
  // between the quotes. Pause and form feed differ, as do the two margins, so swapped fields would
  // show.
  s.config = ConfigSummary{.path = "/books/TB/TB.CFG",
                           .version = 3,
                           .dataPath = "C:\\TB\\",
                           .printerFileName = "LPT1 ",
                           .startListingCodes = "",
                           .resetCodes = "",
                           .returnLabelCodes = "",
                           .mailingLabelCodes = "",
                           .envelopeCodes = "",
                           .pauseBetweenPages = true,
                           .supportFormfeed = false,
                           .phonePrintMode = 1,
                           .phonePrintFormat = 2,
                           .envelopeLeftMargin = 40,
                           .formLength = 66,
                           .envelopeTopMargin = 8};
  s.phoneEntries = {{"0C 4D", {"Miller, John", "  Work"}}};
  s.reminders = {{"C5 07 03 03 05", "00 00 00 00 00", 1, 0, "Pay rent"}};
  InventoryItemSummary sofa{.groupNo = 1,
                            .itemNo = 1,
                            .textA = "Sofa",
                            .textB = "",
                            .textC = "",
                            .textD = "",
                            .note = "",
                            .block = "C2 07",
                            .valueACents = 129900,
                            .valueBCents = 0,
                            .valueCCents = -1,
                            .word = 1};
  // A copy of the sofa with group 9, which is no group in s.inventory, so it appears under the
  // heading for items without a group.
  InventoryItemSummary canoe = sofa;
  canoe.groupNo = 9;
  canoe.textA = "Canoe";
  s.inventory = {{1, "Living Room", 0, {sofa}}};
  s.inventoryWithoutGroup = {canoe};
  s.problems = {"/books/DATA/1989/Register.Fil: ends in 3 bytes that are no whole record of 73"};
  std::ostringstream out;
  WriteSummaryText(s, out);
  EXPECT_EQ(out.str(), R"(Books in /books/DATA

Settings in /books/TB/TB.CFG, version 3
  data directory: "C:\TB\"
  printer: "LPT1 "
  start listing codes: ""
  reset codes: ""
  return label codes: ""
  mailing label codes: ""
  envelope codes: ""
  pause between pages: yes, form feed: no, form length: 66
  phone directory print mode: 1, format: 2, envelope margins: left 40, top 8

Fiscal year 1989, version 4
  Accounts:
    Account 1: "Checking", number "123-4", ordinary
      balance in the list: -5346.75
      transactions: 2, their amounts: 10.05, last balance: -5346.75
      booked from the other side: 3
    Account 20: "Old", number "", flagged
      balance in the list: 0.00
      transactions: 0, their amounts: 0.00, last balance: none
    Register of account 30, which the account list does not hold
      transactions: 1, their amounts: -6000.00, last balance: -6000.00
  Categories:
    Group 9: "Transfers", kind 3, 0 transactions, their amounts: 0.00
      Item 9:1: "Out", kind 3, account 2, 4 transactions, their amounts: 25.00
    Booked to 0:0, no category, 2 transactions, their amounts: -17.50
    Booked to 40:1, which the category list does not hold, 1 transactions, their amounts: -42.00
  Bills:
    "Rent", due 1989-04-07, pay by 1989-04-03, amount due 650.00, balance 0.01, codes 1 0 10 0

Phone directory:
  Entry 0C 4D
    "Miller, John"
    "  Work"

Reminders:
  "Pay rent", blocks C5 07 03 03 05 / 00 00 00 00 00, settings 1 0

Inventory:
  Group 1: "Living Room", setting 0
    Item 1:1: "Sofa", "", "", "", values 1299.00 0.00 -0.01, word 1, block C2 07, note ""
  Items of no group the inventory holds:
    Item 9:1: "Canoe", "", "", "", values 1299.00 0.00 -0.01, word 1, block C2 07, note ""

Problems:
  /books/DATA/1989/Register.Fil: ends in 3 bytes that are no whole record of 73
)");
}

// Version 2 keeps the printer settings in each year's Control.Fil and the phone directory's in
// the headers of TB.PH1 and TB.PH2.
TEST(SummaryText, TheSettingsOfVersion2) {
  Summary s;
  s.dataDir = "/v2/DATA";
  YearSummary y;
  y.name = "1989";
  y.version = 2;
  // The literal is split because a hex escape takes every hex digit that follows: with E joined
  // on, \x90E would be one escape too large for a char. The three bytes are the UTF-8 arrow that
  // the report prints as it is.
  y.printer = PrinterSettingsSummary{3,
                                     "\xe2\x86\x90"
                                     "E",
                                     false, true};
  // No config is set, so the whole settings block is left out, while empty lists keep their
  // headings: Accounts and Categories stand bare, the others say none.
  s.years = {y};
  s.phoneSettings = PhoneSettingsSummary{2, 1, 45, 6, "M", "P", ""};
  std::ostringstream out;
  WriteSummaryText(s, out);
  EXPECT_EQ(out.str(), R"(Books in /v2/DATA

Fiscal year 1989, version 2
  Printer settings in Control.Fil: port 3, start listing codes "←E", pause between pages: no, form feed: yes
  Accounts:
  Categories:
  Bills: none

Phone directory: none
  Print settings in the headers: mode 2, format 1, envelope margins: left 45, top 6; return label codes "M", mailing label codes "P", envelope codes ""

Reminders: none

Inventory: none

Problems: none
)");
}

}  // namespace
}  // namespace tb::dump
