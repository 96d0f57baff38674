/*
 * Checks the text forms of amounts, cheque numbers and dates and the parsing of number lists, then
 * the CSV and JSON writers. The first tests run through lists of inputs with their expected
 * results and print the input when one fails. The writer tests share the table from Sample, which
 * gathers the awkward values: a comma, quotes, a line break, characters outside ASCII, a negative
 * number and an amount below one unit. A change to Sample therefore changes the expected text of
 * each writer.
 */
#include "tools/tbexport/tables.h"

#include <gtest/gtest.h>

#include "tools/tbexport/csv_export.h"
#include "tools/tbexport/json_export.h"
#include "tools/tbexport/options.h"

namespace tb::exporter {
namespace {

TEST(TablesTest, AmountsAreDecimalsWithTheCents) {
  // -5 shows that the sign survives when the whole part is 0; INT64_MIN has no positive
  // counterpart in int64_t.
  const std::vector<std::pair<int64_t, std::string>> cases = {{0, "0.00"},
                                                              {5, "0.05"},
                                                              {-5, "-0.05"},
                                                              {-100, "-1.00"},
                                                              {123456, "1234.56"},
                                                              {-8425000, "-84250.00"},
                                                              {INT64_MIN, "-92233720368547758.08"}};
  for (const auto& [cents, text] : cases) EXPECT_EQ(MoneyText(cents), text) << cents;
}

TEST(TablesTest, ChequeNumbersAndCalendarDates) {
  const std::vector<std::pair<std::string, std::string>> cheques = {
      {"Chk 1001 Safeway", "1001"}, {"Chk 77", "77"},     {"Chk 10x Safeway", ""},
      {"Chk  12 two blanks", ""},   {"chk 12 lower", ""}, {"Safeway Chk 12", ""}};
  for (const auto& [description, number] : cheques) {
    EXPECT_EQ(ChequeNumber(description), number) << description;
  }
  const std::vector<std::pair<DateRec, bool>> dates = {
      {{1989, 3, 5, 0}, true},   {{1988, 2, 29, 0}, true},  {{1989, 2, 29, 0}, false},
      {{2000, 2, 29, 0}, true},  {{1900, 2, 29, 0}, false}, {{1989, 13, 1, 0}, false},
      {{1989, 4, 31, 0}, false}, {{1989, 1, 0, 0}, false},  {{0, 1, 1, 0}, false}};
  for (const auto& [date, valid] : dates) {
    EXPECT_EQ(IsCalendarDate(date), valid) << IsoDateText(date);
  }
}

TEST(TablesTest, NumberLists) {
  std::vector<int> numbers;
  EXPECT_TRUE(ParseNumberList("1989,1991-1993", 1980, 2099, numbers));
  EXPECT_EQ(numbers, (std::vector<int>{1989, 1991, 1992, 1993}));
  // These fail, in turn, for an empty list, a trailing comma, a number below the minimum, a
  // falling range, a letter, a range without an end, one without a start, and an empty element.
  for (const std::string bad :
       {"", "1989,", "1979", "1993-1991", "19x9", "1989-", "-1989", "1,,2"}) {
    // The value put in beforehand shows that a refused list leaves the output alone, even when its
    // first part is valid, as in "1989,".
    std::vector<int> kept = {7};
    EXPECT_FALSE(ParseNumberList(bad, 1980, 2099, kept)) << bad;
    EXPECT_EQ(kept, std::vector<int>{7}) << bad;
  }
}

Table Sample() {
  return {"sample",
          {"name", "number", "amount"},
          {{std::string("Smith, \"Bob\""), int64_t{-7}, Money{-1050}},
           {std::string("two\r\nlines ╔═╗"), int64_t{0}, Money{5}}}};
}

TEST(CsvExportTest, QuotesTextAsRfc4180AndLeavesNumbersBare) {
  // A quote inside text is doubled, and the line break stays as it is within the quotes, so the
  // second row spans two lines of the file.
  EXPECT_EQ(CsvText(Sample()),
            "\"name\",\"number\",\"amount\"\r\n"
            "\"Smith, \"\"Bob\"\"\",-7,-10.50\r\n"
            "\"two\r\nlines ╔═╗\",0,0.05\r\n");
}

TEST(JsonExportTest, TheSameRowsAsADocumentAndAsLines) {
  // JSON amounts are numbers without trailing zeros, so -1050 cents reads -10.5 here and -10.50 in
  // the CSV.
  EXPECT_EQ(JsonDocument({Sample()}, {"Account.001: damaged"}),
            "{\"sample\":[{\"name\":\"Smith, \\\"Bob\\\"\",\"number\":-7,\"amount\":-10.5},"
            "{\"name\":\"two\\r\\nlines ╔═╗\",\"number\":0,\"amount\":0.05}],"
            "\"problems\":[\"Account.001: damaged\"]}\n");
  // Each line must stand alone, so it names its table, and a problem becomes a line of its own
  // instead of an entry in a closing array.
  EXPECT_EQ(
      JsonLines({Sample()}, {"Account.001: damaged"}),
      "{\"table\":\"sample\",\"name\":\"Smith, \\\"Bob\\\"\",\"number\":-7,\"amount\":-10.5}\n"
      "{\"table\":\"sample\",\"name\":\"two\\r\\nlines ╔═╗\",\"number\":0,\"amount\":0.05}\n"
      "{\"table\":\"problem\",\"text\":\"Account.001: damaged\"}\n");
}

}  // namespace
}  // namespace tb::exporter
