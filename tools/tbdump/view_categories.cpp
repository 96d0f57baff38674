/*
 * Prints code, category and monthly summary records as text on view.out and sends findings to
 * view.report; the record struct follows view.layout.version. Where a header record announces a
 * count, as in the code file and version-2 summaries, RecordsAnnounced turns it into the exclusive
 * end of the loop. Version-3 records start at 0 and run to the end of the file. Version-4 records
 * start at 1, and ShowKeyedContainer must run first because it tells which of them are free.
 */
#include "tools/tbdump/view_categories.h"

#include <array>

#include "data/categories.h"
#include "tools/tbdump/records_loop.h"

namespace tb::dump {

namespace {

// std::to_string promotes the byte to int, so 65 gives "65"; streaming a uint8_t directly would
// write the character "A".
std::string Byte(uint8_t b) { return std::to_string(b); }

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A summary record: a title line, then one line per month with both series.
template <typename Amounts>
void ShowSummaryRecord(View& view, const std::string& title, const Amounts& a, const Amounts& b) {
  view.out << title << '\n';
  // Both series need kSummaryMonths elements, and kSummaryMonths must not exceed the twelve names
  // in kMonths. Element 0 is January.
  for (size_t m = 0; m < kSummaryMonths; ++m) {
    view.out << "  " << kMonths[m] << "  A " << Pad(Amount(a[m]), 16, true) << "   B "
             << Pad(Amount(b[m]), 16, true) << '\n';
  }
}

// Summaries and totals share one file here: record 0 is the header, records 1 to n are summaries
// and n + 1 to n + 3 are totals.
void ShowSummaryV2(View& view) {
  SummaryHeaderV2 header;
  if (!ReadHeader(view, header)) return;
  // Held in 64 bits so that r <= n below is a signed comparison: the unsigned r is widened, and a
  // negative count is not turned into a huge limit.
  const int64_t n = header.SummaryCount;
  view.out << "Header (record 0): " << n << " summaries of codes (records 1 to " << n
           << "), then the three totals\n\n";
  const uint32_t end =
      RecordsAnnounced(view, n, n + 4, "the header, " + Num(n) + " summaries and 3 totals");
  EachRecord<SummaryRecV2>(view, 1, end, [&](uint32_t r, const SummaryRecV2& s) {
    // With n = 10, record 10 is the last summary; record 11 gives 11 - 10 - 1 = 0, so it is titled
    // total 0, and record 13 is total 2.
    const std::string title = r <= n ? "Record " + Num(r) + " (code record " + Num(r) + ")"
                                     : "Record " + Num(r) + " (total " + Num(r - n - 1) + ")";
    ShowSummaryRecord(view, title, s.AmountsA, s.AmountsB);
  });
}

void ShowSummaryV3(View& view, bool totals) {
  // A wrong record count is only reported; the loop below still shows every record the file has,
  // so the damage can be looked at.
  if (totals && view.source.Records() != 3) {
    view.report.Problem("a summary totals file holds 3 records, this one " +
                        Num(view.source.Records()));
  }
  EachRecord<SummaryRecV3>(view, 0, view.source.Records(), [&](uint32_t r, const SummaryRecV3& s) {
    ShowSummaryRecord(view, (totals ? "Total " : "Record ") + Num(r), s.AmountsA, s.AmountsB);
  });
}

void ShowSummaryV4(View& view) {
  const std::vector<bool> isFree = ShowKeyedContainer(view);
  EachRecord<SummaryRecV4>(view, 1, view.source.Records(), [&](uint32_t r, const SummaryRecV4& s) {
    // Free records are handled here because EachKeyedRecord needs a Table and summaries are
    // printed as blocks. The test comes before the amounts are used, since a free record holds no
    // summary.
    if (isFree[r]) {
      view.out << "Record " << r << ": free\n";
      return;
    }
    ShowSummaryRecord(view, "Record " + Num(r) + " (status " + Num(s.Status) + ")",
                      s.Summary.AmountsA, s.Summary.AmountsB);
  });
}

}  // namespace

void ShowCodes(View& view) {
  CodesHeaderV2 header;
  if (!ReadHeader(view, header)) return;
  view.out << "Header (record 0): " << header.RecordCount << " records, the header included\n\n";
  // RecordCount includes the header, so it serves as both the announced count and the expected
  // number of records: a count of 5 means codes in records 1 to 4.
  const uint32_t end =
      RecordsAnnounced(view, header.RecordCount, header.RecordCount, "the header and the codes");
  Table table(view.out, {{"Rec", 5, true},
                         {"Kind", 5},
                         {"Group", 5, true},
                         {"Item", 4, true},
                         {"Type", 4, true},
                         {"Items", 5, true},
                         {"Acc", 3, true},
                         {"Name", 0}});
  table.Header();
  EachRecord<CodeRecV2>(view, 1, end, [&](uint32_t n, const CodeRecV2& c) {
    const std::string name = view.Text(c.Name, n, "Name");
    // Kind decides which fields of the record have a meaning. A group has no item number or
    // account, an item has no item count, and those cells stay blank. Each row must still supply
    // all eight cells.
    if (c.Kind == kCodeGroup) {
      table.Row(
          {Num(n), "group", Byte(c.GroupNo), "", Byte(c.GroupType), Byte(c.ItemCount), "", name});
    } else if (c.Kind == kCodeItem) {
      table.Row({Num(n), "item", Byte(c.GroupNo), Byte(c.ItemNo), Byte(c.ItemType), "",
                 Byte(c.AccountNo), name});
    } else {
      // An unknown kind keeps its row, with the raw number in brackets, such as "(7)", and only
      // the group number and name filled in.
      table.Row({Num(n), "(" + Byte(c.Kind) + ")", Byte(c.GroupNo), "", "", "", "", name});
    }
  });
  CheckTail(view);
}

void ShowCategories(View& view) {
  std::vector<bool> isFree;
  // Runs before the table is started, so that nothing it writes can fall between the column heads
  // and the rows. For version 3 the vector stays empty and is not used.
  if (view.layout.version == 4) isFree = ShowKeyedContainer(view);
  const bool keyed = view.layout.version == 4;
  std::vector<Column> columns = {{"Rec", 5, true}};
  // Status exists only in keyed files, so version-3 rows have nine cells and version-4 rows ten. A
  // column added here needs a cell in all four Row calls below.
  if (keyed) columns.push_back({"Status", 6, true});
  for (Column c : std::vector<Column>{{"Group", 5, true},
                                      {"Item", 4, true},
                                      {"Ord", 3, true},
                                      {"Type", 4, true},
                                      {"Items", 5, true},
                                      {"Acc", 3, true},
                                      {"Used", 5, true},
                                      {"Name", 0}}) {
    columns.push_back(c);
  }
  Table table(view.out, columns);
  table.Header();
  if (view.layout.version == 3) {
    EachRecord<CategoryRecV3>(
        view, 0, view.source.Records(), [&](uint32_t n, const CategoryRecV3& c) {
          const std::string name = view.Text(c.Name, n, "Name");
          // Item number 0 marks the group's own record, whose type and item count are then read
          // through the group fields instead of the item fields.
          if (c.ItemNo == 0) {
            table.Row({Num(n), Byte(c.GroupNo), "0", "", Byte(c.GroupType), Byte(c.ItemCount), "",
                       Num(c.UseCount), name});
          } else {
            table.Row({Num(n), Byte(c.GroupNo), Byte(c.ItemNo), "", Byte(c.ItemType), "",
                       Byte(c.AccountNo), Num(c.UseCount), name});
          }
        });
  } else {
    EachKeyedRecord<CategoryRecV4>(view, isFree, table, [&](uint32_t n, const CategoryRecV4& c) {
      const std::string name = view.Text(c.Name, n, "Name");
      if (c.ItemNo == 0) {
        // In a group record the high byte of UseCount must be 0. A UseCount of 0x0300 gives 3,
        // which is reported and shown as "!3" in the Used column; a 0 leaves that cell blank.
        const uint8_t byte30 = static_cast<uint8_t>(c.UseCount >> 8);
        if (byte30 != 0) {
          view.report.Problem("record " + Num(n) + ": byte 30 of a group record is " +
                              Byte(byte30) + ", not 0");
        }
        table.Row({Num(n), Num(c.Status), Byte(c.GroupNo), "0", Byte(c.GroupOrdinal),
                   Byte(c.GroupType), Byte(c.ItemCount), "", byte30 == 0 ? "" : "!" + Byte(byte30),
                   name});
      } else {
        table.Row({Num(n), Num(c.Status), Byte(c.GroupNo), Byte(c.ItemNo), "", Byte(c.ItemType), "",
                   Byte(c.AccountNo), Num(c.UseCount), name});
      }
    });
  }
  CheckTail(view);
}

void ShowSummaries(View& view) {
  // Only the version-3 view needs this flag, for its titles and its check of the record count;
  // version 2 finds its totals by their position after the summaries.
  const bool totals = view.kind.family == Family::kSummaryTotals;
  if (view.layout.version == 2) {
    ShowSummaryV2(view);
  } else if (view.layout.version == 3) {
    ShowSummaryV3(view, totals);
  } else {
    ShowSummaryV4(view);
  }
  CheckTail(view);
}

}  // namespace tb::dump
