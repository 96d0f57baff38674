/*
 * Holds the JSON output to exact bytes, first for the escaping of single strings and then for a
 * whole summary with some parts filled and others left out. Because the full text is compared, a
 * renamed or reordered member fails the test just as a wrong value does.
 */
#include "tools/tbdump/summary_json.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tb::dump {
namespace {

TEST(JsonString, EscapesQuotesBackslashesAndControlBytes) {
  // The literal is split after \x1b because a hex escape takes in all the hex digits that follow
  // it, and E is one.
  EXPECT_EQ(JsonString("C:\\TB\\ \"x\"\x1b"
                       "E"),
            R"("C:\\TB\\ \"x\"\u001bE")");
  EXPECT_EQ(JsonString("\xe2\x86\x90"), "\"\xe2\x86\x90\"");  // UTF-8 passes as it is
}

TEST(SummaryJson, TheBytesOfASmallSummary) {
  Summary s;
  s.dataDir = "/b/DATA";
  YearSummary y;
  y.name = "1989";
  y.version = 2;
  AccountSummary a;
  a.number = 1;
  a.name = "Checking";
  a.type = "ordinary";
  // No last balance is set, so the expected text has null for it.
  a.listedBalanceCents = -5;
  y.accounts = {a};
  y.unlistedCategories = {{0, 0, {2, -1750}}};
  y.printer = PrinterSettingsSummary{3, "E", false, true};
  s.years = {y};
  s.phoneEntries = {{"0C", {"Miller"}}};
  s.phoneSettings = PhoneSettingsSummary{2, 1, 45, 6, "M", "P", ""};
  s.problems = {"/b/DATA/1989/Codes.fil: cannot be read"};
  std::ostringstream out;
  WriteSummaryJson(s, out);
  // The adjacent literals are joined into one. The final newline stands in an ordinary literal,
  // since a raw one would keep the backslash.
  EXPECT_EQ(
      out.str(),
      R"({"dataDir":"/b/DATA","config":null,"years":[{"name":"1989","version":2,"accounts":[)"
      R"({"number":1,"name":"Checking","numberText":"","type":"ordinary","listedBalanceCents":-5,)"
      R"("transactions":0,"amountSumCents":0,"lastBalanceCents":null,"bookedFromOtherSide":0}],)"
      R"("unlistedRegisters":[],"categories":[],"unlistedCategories":[{"groupNo":0,"itemNo":0,)"
      R"("booked":{"transactions":2,"amountSumCents":-1750}}],"bills":[],)"
      R"("printer":{"printerPort":3,"startListingCodes":"E","pauseBetweenPages":false,)"
      R"("supportFormfeed":true}}],"phoneEntries":[{"entry":"0C","lines":["Miller"]}],)"
      R"("phoneSettings":{"printMode":2,"printFormat":1,"envelopeLeftMargin":45,)"
      R"("envelopeTopMargin":6,"returnLabelCodes":"M","mailingLabelCodes":"P",)"
      R"("envelopeCodes":""},"reminders":[],"inventory":[],)"
      R"("inventoryWithoutGroup":[],"problems":["/b/DATA/1989/Codes.fil: cannot be read"]})"
      "\n");
}

}  // namespace
}  // namespace tb::dump
