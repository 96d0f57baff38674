/*
 * Feeds ConvertCodesAndSummary version-2 Codes.fil and Summary.Fil files and checks the
 * Category.Fil, Summary.Fil and Summary.Tot it leaves. Paired builders make the same group, item
 * or summary in both versions, so a case lists its input and its expected output side by side.
 * Every summary is built from the number of its code record, which shows whether a category got
 * the right amounts. The remaining tests set header counts against what the files hold and check
 * which file the error line names.
 */
#include "data/categories.h"
#include "upgrade23/converters.h"
#include "upgrade23/upgrade23_test_support.h"

namespace tb::testing23 {
namespace {

using CodesConversionTest = ConverterTest;

CodeRecV2 Group(uint8_t groupNo, uint8_t items, uint8_t groupType = 1) {
  CodeRecV2 c;
  c.Kind = kCodeGroup;
  c.GroupNo = groupNo;
  c.Name = Text<20>("Group " + std::to_string(groupNo));
  c.GroupType = groupType;
  c.ItemCount = items;
  // The expected record from GroupV3 has nothing to match this value, so it must not be carried
  // into the category.
  c.Unused25 = 0x77;
  return c;
}

CodeRecV2 Item(uint8_t groupNo, uint8_t itemNo, uint8_t account = 0) {
  CodeRecV2 c;
  c.Kind = kCodeItem;
  c.GroupNo = groupNo;
  c.Name = Text<20>("Item " + std::to_string(groupNo) + "." + std::to_string(itemNo));
  c.ItemNo = itemNo;
  c.ItemType = 9;
  c.AccountNo = account;
  return c;
}

// A record that is neither group nor item. The converter passes over it, but it still takes up a
// record number: in the case that uses it, the item behind it is code record 4 and takes summary
// 4. The group and item numbers are plausible ones, so that taking it for an item of group 1 would
// show.
CodeRecV2 Other() {
  CodeRecV2 c = Item(1, 9);
  c.Kind = 2;
  return c;
}

CategoryRecV3 GroupV3(uint8_t groupNo, uint8_t items, uint8_t groupType = 1) {
  CategoryRecV3 r;
  r.GroupNo = groupNo;
  r.Name = Text<20>("Group " + std::to_string(groupNo));
  r.GroupType = groupType;
  r.ItemCount = items;
  return r;
}

CategoryRecV3 ItemV3(uint8_t groupNo, uint8_t itemNo, uint8_t account = 0) {
  CategoryRecV3 r;
  r.ItemNo = itemNo;
  r.GroupNo = groupNo;
  r.Name = Text<20>("Item " + std::to_string(groupNo) + "." + std::to_string(itemNo));
  r.ItemType = 9;
  r.AccountNo = account;
  return r;
}

// `count` goes into the header as given. It includes the header itself, so a count that fits is
// the number of codes plus 1.
std::string CodesFile(const std::vector<CodeRecV2>& codes, int16_t count) {
  CodesHeaderV2 header;
  header.RecordCount = count;
  return Bytes(header) + FileOf(codes);
}

// The version-2 summary of code record i: amount k of series A is i + k/100, of series B -i.
SummaryRecV2 SummaryV2(int i) {
  SummaryRecV2 s;
  for (size_t k = 0; k < kSummaryMonths; ++k) {
    // Code 4 has 402 cents at k = 2, so amounts taken from another code's summary do not compare
    // equal.
    s.AmountsA[k] = Cents(i * 100 + static_cast<int>(k));
    s.AmountsB[k] = Cents(-i * 100);
  }
  return s;
}
// The converted form of SummaryV2(i); the two must be changed together.
SummaryRecV3 SummaryV3(int i) {
  SummaryRecV3 s;
  for (size_t k = 0; k < kSummaryMonths; ++k) {
    s.AmountsA[k] = CentsReal(i * 100 + static_cast<int>(k));
    s.AmountsB[k] = CentsReal(-i * 100);
  }
  return s;
}

// Summary.Fil of version 2: N, summaries 1 to `perCode`, then the totals 1001, 1002, 1003.
std::string SummaryFile(int16_t n, int perCode, int totals = 3) {
  SummaryHeaderV2 header;
  header.SummaryCount = n;
  std::string bytes = Bytes(header);
  for (int i = 1; i <= perCode; ++i) bytes += Bytes(SummaryV2(i));
  // Numbers from 1001 keep the totals apart from the summaries of the codes, and a `totals` below
  // 3 makes a file that ends too early.
  for (int t = 1; t <= totals; ++t) bytes += Bytes(SummaryV2(1000 + t));
  return bytes;
}

TEST_F(CodesConversionTest, GroupsTakeTheirAnnouncedItemsInFileOrder) {
  // In the first case group 1 is code record 1 and takes the items at 4 and 5, then group 2 at
  // record 2 takes the item at 3, hence summaries 1, 4, 5, 2, 3. In the case with fewer items, the
  // group announces 5 but is written with an ItemCount of 1, the number found.
  const struct {
    const char* what;
    std::vector<CodeRecV2> codes;
    std::vector<CategoryRecV3> categories;
    std::vector<int> summaryOf;  // the code record each category's summary comes from
  } cases[] = {
      {"interleaved groups",
       {Group(1, 2), Group(2, 1), Item(2, 1), Item(1, 1), Item(1, 2, 7)},
       {GroupV3(1, 2), ItemV3(1, 1), ItemV3(1, 2, 7), GroupV3(2, 1), ItemV3(2, 1)},
       {1, 4, 5, 2, 3}},
      {"an item beyond the count is dropped",
       {Group(1, 3), Item(1, 1), Item(1, 2), Item(1, 3), Item(1, 4)},
       {GroupV3(1, 3), ItemV3(1, 1), ItemV3(1, 2), ItemV3(1, 3)},
       {1, 2, 3, 4}},
      {"an item before its group is dropped",
       {Item(1, 1), Group(1, 1), Other(), Item(1, 2)},
       {GroupV3(1, 1), ItemV3(1, 2)},
       {2, 4}},
      {"fewer items than announced",
       {Group(4, 5, 3), Item(4, 1)},
       {GroupV3(4, 1, 3), ItemV3(4, 1)},
       {1, 2}},
      {"no codes", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The count of Codes.fil includes its header, hence the + 1, while N in Summary.Fil counts the
    // code summaries alone.
    Write("Codes.fil", CodesFile(c.codes, static_cast<int16_t>(c.codes.size() + 1)));
    Write("Summary.Fil",
          SummaryFile(static_cast<int16_t>(c.codes.size()), static_cast<int>(c.codes.size())));
    // No reset is needed between these cases: the conversion creates Category.Fil anew and sets
    // the record count and the cache back, and both input files are written again for each case.
    ConvertCodesAndSummary();
    EXPECT_EQ(Read("Category.Fil"), FileOf(c.categories));
    std::vector<SummaryRecV3> summaries;
    for (int i : c.summaryOf) summaries.push_back(SummaryV3(i));
    EXPECT_EQ(Read("Summary.Fil"), FileOf(summaries));
    EXPECT_EQ(Read("Summary.Tot"),
              FileOf(std::vector{SummaryV3(1001), SummaryV3(1002), SummaryV3(1003)}));
    // With Codes.fil gone and Category.Fil present, a later run takes this step as done, so the
    // deletion is part of the result.
    EXPECT_FALSE(Exists("Codes.fil"));
    EXPECT_FALSE(Exists("Temp.Sum"));
  }
  EXPECT_EQ(Bytes(Run23().control.FiscalYearStart), Bytes(DateRec{1989, 1, 1, 0}));  // a Sunday
}

// K and N as the headers give them. Records the files do not hold (the summary totals are
// records N + 1 to N + 3), or a count below zero, stop the run with both files as they were.
TEST_F(CodesConversionTest, HeaderCountsAreTakenAsTheyStand) {
  const std::vector<CodeRecV2> codes = {Group(1, 1), Item(1, 1)};
  // With N = 2 the totals are records 3 to 5, so a file holding one total fails at record 4; with
  // N = 900 the first total would be record 901. A Codes.fil count of 2 covers the header and the
  // group alone, so the item is never read and one category results.
  const struct {
    const char* what;
    int16_t codesCount;
    std::string summary;  // empty: no version-2 Summary.Fil
    std::string stopsOn;  // empty: the conversion completes
    size_t categories;
    std::vector<int> summaryOf;  // 0: a zero summary
    std::vector<int> totals;
  } cases[] = {
      {"Codes.fil count of 1", 1, SummaryFile(2, 2), "", 0, {}, {1001, 1002, 1003}},
      {"N below the codes", 2, SummaryFile(1, 1), "", 1, {1}, {1001, 1002, 1003}},
      {"no Summary.Fil", 3, "", "", 2, {0, 0}, {0, 0, 0}},
      {"Codes.fil count beyond the file", 500, SummaryFile(2, 2), "Codes.fil", 0, {}, {}},
      {"negative Codes.fil count", -4, SummaryFile(2, 2), "Codes.fil", 0, {}, {}},
      {"N beyond the records", 3, SummaryFile(900, 2, 0), "Summary.Fil", 0, {}, {}},
      {"totals cut short", 3, SummaryFile(2, 2, 1), "Summary.Fil", 0, {}, {}},
      {"negative N", 3, SummaryFile(-2, 2), "Summary.Fil", 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string codesFile = CodesFile(codes, c.codesCount);
    Write("Codes.fil", codesFile);
    ::unlink(Path("Summary.Fil").c_str());
    // A completed case leaves its converted Summary.Fil behind. It is removed first, so that an
    // empty text here means a missing file, which gives zero summaries, and not an empty one,
    // whose header could not be read.
    if (!c.summary.empty()) Write("Summary.Fil", c.summary);
    if (!c.stopsOn.empty()) {
      EXPECT_EQ(Stopped(ConvertCodesAndSummary),
                "Error on File: " + c.stopsOn + "|Disk read error.");
      // Both inputs are opened read-only, and they are deleted or replaced only after the new
      // files are complete, so a stop on a bad count leaves them whole.
      EXPECT_EQ(Read("Codes.fil"), codesFile);
      EXPECT_EQ(Read("Summary.Fil"), c.summary);
      // A stopped run can leave the category file marked open with records counted, which must not
      // reach the next case.
      ResetRun23();
      continue;
    }
    ConvertCodesAndSummary();
    EXPECT_EQ(Read("Category.Fil").size(), c.categories * sizeof(CategoryRecV3));
    std::vector<SummaryRecV3> summaries, totals;
    for (int i : c.summaryOf) summaries.push_back(i == 0 ? SummaryRecV3{} : SummaryV3(i));
    for (int t : c.totals) totals.push_back(t == 0 ? SummaryRecV3{} : SummaryV3(t));
    EXPECT_EQ(Read("Summary.Fil"), FileOf(summaries));
    EXPECT_EQ(Read("Summary.Tot"), FileOf(totals));
  }
}

TEST_F(CodesConversionTest, MissingCodesFileStopsTheRun) {
  // Category.Fil is missing here too. If it were there, the absence of Codes.fil would mean that
  // an earlier run had finished this step, and the conversion would return without an error.
  EXPECT_EQ(Stopped(ConvertCodesAndSummary), "Error on File: Codes.fil|File not found.");
  Write("Codes.fil", "");
  // An empty file opens, but the read of its header fails, so the wording differs from that of a
  // missing file.
  EXPECT_EQ(Stopped(ConvertCodesAndSummary), "Error on File: Codes.fil|Disk read error.");
}

TEST_F(CodesConversionTest, FailureToCreateTheWorkFileNamesIt) {
  Write("Codes.fil", CodesFile({Group(1, 0)}, 2));
  // The conversion does not look at Temp.Sum beforehand while Codes.fil exists, so the directory
  // is first met when the work file is created.
  MakeHostDirectories(Path("Temp.Sum"));  // a directory where the work file goes
  EXPECT_EQ(Stopped(ConvertCodesAndSummary), "Error on File: Temp.Sum|File Access denied.");
}

}  // namespace
}  // namespace tb::testing23
