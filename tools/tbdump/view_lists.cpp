/*
 * Prints bills, phone entries and lines, reminders and inventory, with one branch for each file
 * version where a view serves several. Each branch settles where the data records start and end:
 * after a version-2 header, from record 0 in version 3, or from record 1 of a version-4 keyed
 * container whose free records are known from ShowKeyedContainer. Cells common to all versions are
 * built once, and Prepend puts the record number, and for version 4 the status, in front of them.
 * A version-2 header that cannot be read ends the view at once, before the tail check.
 */
#include "tools/tbdump/view_lists.h"

#include "data/bills.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"
#include "tools/tbdump/records_loop.h"

namespace tb::dump {

namespace {

std::string Byte(uint8_t b) { return std::to_string(b); }

template <typename Bytes>
std::string HexOf(const Bytes& bytes) {
  // Works for any byte container with data() and size(), so blocks of different lengths share it.
  return Hex(bytes.data(), bytes.size());
}

std::vector<Column> BillColumns(bool keyed) {
  std::vector<Column> columns = {{"Rec", 5, true}};
  // Status goes second, so keyed rows must begin with the record number and then the status, as
  // the Prepend calls in ShowBills do.
  if (keyed) columns.push_back({"Status", 6, true});
  for (Column c : std::vector<Column>{{"Due", 9},
                                      {"Pay By", 9},
                                      {"Amount Due", 14, true},
                                      {"Balance", 14, true},
                                      {"Codes A B C D", 13},
                                      {"Description", 0}}) {
    columns.push_back(c);
  }
  return columns;
}

template <typename Bill>
std::vector<std::string> BillCells(View& view, uint32_t n, const Bill& b) {
  // Six cells in the order of BillColumns after its leading columns; a change in one needs the
  // same change in the other.
  return {ShortDate(b.DueDate),
          ShortDate(b.PayByDate),
          Amount(b.AmountDue),
          Amount(b.Balance),
          Byte(b.BillCodeA) + " " + Byte(b.BillCodeB) + " " + Byte(b.BillCodeC) + " " +
              Byte(b.BillCodeD),
          view.Text(b.Description, n, "Description")};
}

// Both vectors are taken by value, so front can be extended and returned without touching the
// caller's cells.
std::vector<std::string> Prepend(std::vector<std::string> front, std::vector<std::string> rest) {
  front.insert(front.end(), rest.begin(), rest.end());
  return front;
}

// Opaque bytes as 16-byte lines of hexadecimal and text.
void HexDump(std::ostream& out, const std::string& indent, const uint8_t* bytes, size_t count) {
  for (size_t at = 0; at < count; at += 16) {
    // The last line takes what is left: 40 bytes give lines of 16, 16 and 8.
    const size_t n = count - at < 16 ? count - at : 16;
    std::string text;
    for (size_t i = 0; i < n; ++i) {
      // Control characters and 0x7F become dots, since a line break or tab among the bytes would
      // spoil the layout; other bytes go through Display.
      const uint8_t b = bytes[at + i];
      text += b >= 0x20 && b != 0x7F ? Display(std::string(1, static_cast<char>(b))) : ".";
    }
    // Padding the hexadecimal part keeps the text column of a short last line under the others.
    out << indent << Pad(Hex(bytes + at, n), 48) << "  |" << text << "|\n";
  }
}

}  // namespace

void ShowBills(View& view) {
  if (view.layout.version == 2) {
    BillHeaderV2 header;
    if (!ReadHeader(view, header)) return;
    view.out << "Header (record 0): " << header.BillRecords << " records, the header included\n";
    Field(view.out, "BillSettingsByte", Byte(header.BillSettingsByte));
    Field(view.out, "BillSettingsBlock", HexOf(header.BillSettingsBlock));
    view.out << '\n';
    // BillRecords counts the header as well, so it is also the expected number of records.
    const uint32_t end =
        RecordsAnnounced(view, header.BillRecords, header.BillRecords, "the header and the bills");
    Table table(view.out, BillColumns(false));
    table.Header();
    EachRecord<BillRecV2>(view, 1, end, [&](uint32_t n, const BillRecV2& b) {
      table.Row(Prepend({Num(n)}, BillCells(view, n, b)));
    });
    // The file may go on after the announced bills. With a count of 5 in a file of 8 records,
    // records 1 to 4 are listed as bills and the other 3 are only counted.
    if (end < view.source.Records()) {
      view.out << "(" << view.source.Records() - end << " records after the bills are not bills)\n";
    }
  } else if (view.layout.version == 3) {
    Table table(view.out, BillColumns(false));
    table.Header();
    EachRecord<BillRecV3>(view, 0, view.source.Records(), [&](uint32_t n, const BillRecV3& b) {
      table.Row(Prepend({Num(n)}, BillCells(view, n, b)));
    });
  } else {
    const std::vector<bool> isFree = ShowKeyedContainer(view);
    Table table(view.out, BillColumns(true));
    table.Header();
    EachKeyedRecord<BillRecV4>(view, isFree, table, [&](uint32_t n, const BillRecV4& b) {
      // Version 4 wraps the bill: the status belongs to the outer record, and BillCells gets the
      // inner Bill.
      table.Row(Prepend({Num(n), Num(b.Status)}, BillCells(view, n, b.Bill)));
    });
  }
  CheckTail(view);
}

void ShowPhoneEntries(View& view) {
  // These defaults suit version 3, which has no header; the other versions move first, and version
  // 2 also end.
  uint32_t first = 0, end = view.source.Records();
  std::vector<bool> isFree;
  if (view.layout.version == 2) {
    PhoneHeaderV2 header;
    if (!ReadHeader(view, header)) return;
    view.out << "Header (record 0): " << header.PhoneEntries << " entries\n";
    Field(view.out, "print mode, format", Byte(header.PrintMode) + ", " + Byte(header.PrintFormat));
    Field(view.out, "envelope margins",
          Byte(header.EnvelopeLeftMargin) + " left, " + Byte(header.EnvelopeTopMargin) + " top");
    view.out << '\n';
    first = 1;
    // PhoneEntries leaves the header out, unlike the count in the bill header: 12 entries mean 13
    // records, with entries in 1 to 12. The 64-bit sum cannot overflow.
    end = RecordsAnnounced(view, header.PhoneEntries, int64_t{header.PhoneEntries} + 1,
                           "the header and " + Num(header.PhoneEntries) + " entries");
  } else if (view.layout.version == 4) {
    isFree = ShowKeyedContainer(view);
    first = 1;
  }
  for (uint32_t n = first; n < end; ++n) {
    if (view.layout.version == 4) {
      PhoneEntryRecV4 e;
      // A failed read ends the loop, and the tail check still runs. The record is read before the
      // free test, so an unreadable record stops the listing even if it is marked free.
      if (!view.source.Read(n, e)) break;
      if (isFree[n]) {
        view.out << "Record " << n << ": free\n";
        continue;
      }
      std::string refs;
      // The line references are printed as stored; no check is made here that they lead to
      // existing records.
      for (int32_t ref : e.LineRefs) refs += " " + Num(ref);
      view.out << "Record " << n << " (status " << e.Status << "), lines at" << refs << ":\n";
      // The entry is treated as opaque bytes in every version, so it is dumped rather than split
      // into fields.
      HexDump(view.out, "  ", e.Entry.Bytes.data(), e.Entry.Bytes.size());
    } else {
      PhoneEntryRec e;
      if (!view.source.Read(n, e)) break;
      view.out << "Record " << n << ":\n";
      HexDump(view.out, "  ", e.Bytes.data(), e.Bytes.size());
    }
  }
  CheckTail(view);
}

void ShowPhoneLines(View& view) {
  // Version 4 keeps one line in each record, which suits a table; the older versions keep
  // kPhoneLines lines together in a record and are printed as blocks.
  if (view.layout.version == 4) {
    const std::vector<bool> isFree = ShowKeyedContainer(view);
    Table table(view.out, {{"Rec", 6, true}, {"Status", 6, true}, {"Line", 0}});
    table.Header();
    EachKeyedRecord<PhoneLineRecV4>(view, isFree, table, [&](uint32_t n, const PhoneLineRecV4& l) {
      table.Row({Num(n), Num(l.Status), view.Text(l.LineText, n, "LineText")});
    });
    CheckTail(view);
    return;
  }
  uint32_t first = 0;
  uint32_t end = view.source.Records();
  // This header carries printer codes but no record count, so end stays at the file's last record
  // and only first moves past the header.
  if (view.layout.version == 2) {
    PhoneLinesHeaderV2 header;
    if (!ReadHeader(view, header)) return;
    view.out << "Header (record 0):\n";
    Field(view.out, "ReturnLabelCodes", view.Text(header.ReturnLabelCodes, 0, "ReturnLabelCodes"));
    Field(view.out, "MailingLabelCodes",
          view.Text(header.MailingLabelCodes, 0, "MailingLabelCodes"));
    Field(view.out, "EnvelopeCodes", view.Text(header.EnvelopeCodes, 0, "EnvelopeCodes"));
    view.out << '\n';
    first = 1;
  }
  EachRecord<PhoneLinesRec>(view, first, end, [&](uint32_t n, const PhoneLinesRec& rec) {
    view.out << "Record " << n << ":\n";
    for (size_t i = 0; i < kPhoneLines; ++i) {
      const std::string line = view.Text(rec.Lines[i], n, "a line");
      // The blank test looks at the stored line, not at the converted text. The brackets around
      // the conditional are needed because << binds more tightly than ?:.
      view.out << "  " << i + 1 << "  " << line << (IsBlankLine(rec.Lines[i]) ? "  (blank)" : "")
               << '\n';
    }
  });
  CheckTail(view);
}

void ShowReminders(View& view) {
  std::vector<Column> columns = {{"Rec", 5, true}};
  if (view.layout.version == 4) columns.push_back({"Status", 6, true});
  for (Column c : std::vector<Column>{
           {"First block", 14}, {"Second block", 14}, {"Settings", 8}, {"Text", 0}}) {
    columns.push_back(c);
  }
  // A generic lambda, because each version has its own record type with the same member names. It
  // gives four cells, and the callers add the leading ones.
  auto cells = [&](uint32_t n, const auto& r) {
    return std::vector<std::string>{HexOf(r.FirstBlock), HexOf(r.SecondBlock),
                                    Byte(r.FirstSetting) + " " + Byte(r.SecondSetting),
                                    view.Text(r.ReminderText, n, "ReminderText")};
  };
  if (view.layout.version == 2) {
    view.out << "Record 0 is a header the upgrade does not read.\n\n";
    Table table(view.out, columns);
    table.Header();
    // Starts at 1 and takes the end from the file size, because no count is read from record 0.
    EachRecord<ReminderRecV2>(view, 1, view.source.Records(), [&](uint32_t n, const auto& r) {
      table.Row(Prepend({Num(n)}, cells(n, r)));
    });
  } else if (view.layout.version == 3) {
    Table table(view.out, columns);
    table.Header();
    EachRecord<ReminderRecV3>(view, 0, view.source.Records(), [&](uint32_t n, const auto& r) {
      table.Row(Prepend({Num(n)}, cells(n, r)));
    });
  } else {
    const std::vector<bool> isFree = ShowKeyedContainer(view);
    Table table(view.out, columns);
    table.Header();
    EachKeyedRecord<ReminderRecV4>(view, isFree, table, [&](uint32_t n, const auto& r) {
      // Here the reminder fields sit directly in the version-4 record beside the status, so the
      // whole record goes to cells, unlike the wrapped bill in ShowBills.
      table.Row(Prepend({Num(n), Num(r.Status)}, cells(n, r)));
    });
  }
  CheckTail(view);
}

void ShowInventoryGroups(View& view) {
  Table table(view.out, {{"Rec", 5, true}, {"Group", 5, true}, {"Setting", 7, true}, {"Name", 0}});
  table.Header();
  // There is no header and no free list in this layout, so every record from 0 on is a group.
  EachRecord<InventoryGroupRecV3>(view, 0, view.source.Records(), [&](uint32_t n, const auto& g) {
    table.Row(
        {Num(n), Byte(g.GroupNo), Byte(g.GroupSetting), view.Text(g.GroupName, n, "GroupName")});
  });
  CheckTail(view);
}

namespace {

// An item in two lines: its numbers, then its texts.
void ShowItem(View& view, uint32_t n, const std::string& status, const InventoryItemRecV3& i) {
  // status is written as given, directly before the word "item", so the caller must supply its
  // trailing spaces.
  view.out << Pad(Num(n), 5, true) << "  " << status << "item " << Byte(i.GroupNo) << ":"
           << Byte(i.ItemNo) << "  ValueA " << Amount(i.ValueA) << "  ItemWord " << i.ItemWord
           << "  ValueB " << Amount(i.ValueB) << "  ValueC " << Amount(i.ValueC) << "  ItemBlock "
           << HexOf(i.ItemBlock) << '\n';
  view.out << "       A " << view.Text(i.TextA, n, "TextA") << "  B "
           << view.Text(i.TextB, n, "TextB") << "  C " << view.Text(i.TextC, n, "TextC") << "  D "
           << view.Text(i.TextD, n, "TextD") << "  Note " << view.Text(i.Note, n, "Note") << '\n';
}

}  // namespace

void ShowInventoryItems(View& view) {
  // The generic parameter takes its type from EachRecord's template argument, and the lambda only
  // passes the record on to ShowItem.
  EachRecord<InventoryItemRecV3>(view, 0, view.source.Records(),
                                 [&](uint32_t n, const auto& i) { ShowItem(view, n, "", i); });
  CheckTail(view);
}

// Groups and items share one keyed file here, so each record is first read as an item and its
// ItemNo decides which it is.
void ShowInventory(View& view) {
  const std::vector<bool> isFree = ShowKeyedContainer(view);
  EachRecord<InventoryItemRecV4>(view, 1, view.source.Records(), [&](uint32_t n, const auto& i) {
    // Tested before ItemNo, because the content of a free record says nothing about its kind.
    if (isFree[n]) {
      view.out << Pad(Num(n), 5, true) << "  free\n";
      return;
    }
    const std::string status = "status " + Num(i.Status) + "  ";
    if (i.Item.ItemNo != 0) {
      ShowItem(view, n, status, i.Item);
      return;
    }
    InventoryGroupRecV4 g;
    // The same record is read through either struct, which works only while both have the same
    // size; the build stops if one of them changes alone.
    static_assert(sizeof g == sizeof i);
    // Reads record n a second time, now in the group layout, since i has the item's fields and not
    // the group's name and position.
    view.source.Read(n, g);
    view.out << Pad(Num(n), 5, true) << "  " << status << "group " << Byte(g.GroupNo)
             << "  position " << Byte(g.GroupPosition) << "  setting " << Byte(g.GroupSetting)
             << "  " << view.Text(g.GroupName, n, "GroupName") << '\n';
  });
  CheckTail(view);
}

}  // namespace tb::dump
