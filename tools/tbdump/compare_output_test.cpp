/*
 * Pins the text and the JSON of a small comparison byte for byte, so a change of wording, spacing
 * or key order fails here. Both tests render the comparison that Small() builds, and the text test
 * also renders an empty one.
 */
#include "tools/tbdump/compare_output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tb::dump {
namespace {

Comparison Small() {
  Comparison c;
  c.before = "/b/DATA";
  c.after = "/a/DATA";
  // One difference carries a log line and the other none, which takes both branches of each
  // writer; the quotes around Savings show that JSON escapes them and text does not.
  c.intended = {{ChangeKind::kBookedOnce, "fiscal year 1989, account 2 \"Savings\"",
                 "1 transfer received left out of this register: booked once, from the paying "
                 "account",
                 1, LogLine{9, "Transfers-IN processed before"}},
                {ChangeKind::kRemindersCut, "reminders",
                 "2 reminder texts cut to the 51 characters version 3 holds", 2, std::nullopt}};
  c.unexplained = {
      {ChangeKind::kUnexplained, "fiscal year 1989, bills", "3 bills became 2", 1, std::nullopt}};
  return c;
}

TEST(ComparisonText, TheBytesOfASmallComparison) {
  std::ostringstream out;
  WriteComparisonText(Small(), out);
  EXPECT_EQ(out.str(),
            "Books before: /b/DATA\n"
            "Books after:  /a/DATA\n"
            "\n"
            "Intended changes: 2\n"
            "  fiscal year 1989, account 2 \"Savings\": 1 transfer received left out of this "
            "register: booked once, from the paying account\n"
            "      TB.LOG line 9: Transfers-IN processed before\n"
            "  reminders: 2 reminder texts cut to the 51 characters version 3 holds\n"
            "\n"
            "Unexplained: 1\n"
            "  fiscal year 1989, bills: 3 bills became 2\n");
  // A default comparison has empty paths and no differences, so the spaces after both labels
  // remain and both groups say none.
  Comparison none;
  std::ostringstream empty;
  WriteComparisonText(none, empty);
  EXPECT_EQ(empty.str(),
            "Books before: \nBooks after:  \n\nIntended changes: none\n\nUnexplained: none\n");
}

TEST(ComparisonJson, TheBytesOfASmallComparison) {
  std::ostringstream out;
  WriteComparisonJson(Small(), out);
  // The raw literals join into one line, in which the backslashes before the quotes are real
  // output; the newline needs an ordinary literal, since a raw one would keep it as two
  // characters.
  EXPECT_EQ(
      out.str(),
      R"({"before":"/b/DATA","after":"/a/DATA","intended":[{"kind":"booked-once",)"
      R"("where":"fiscal year 1989, account 2 \"Savings\"","what":"1 transfer received left )"
      R"(out of this register: booked once, from the paying account","count":1,"logLine":9,)"
      R"("logText":"Transfers-IN processed before"},{"kind":"reminders-cut","where":"reminders",)"
      R"("what":"2 reminder texts cut to the 51 characters version 3 holds","count":2,)"
      R"("logLine":null,"logText":null}],"unexplained":[{"kind":"unexplained",)"
      R"("where":"fiscal year 1989, bills","what":"3 bills became 2","count":1,"logLine":null,)"
      R"("logText":null}]})"
      "\n");
}

}  // namespace
}  // namespace tb::dump
