/*
 * Gathers the phone directory, the reminders and the inventory of one data directory into the
 * summary. Each reader looks for the version 4 file first and leaves the older ones alone when it
 * is there; for names that versions 2 and 3 share, VersionOf settles the layout. Small helpers
 * convert the raw records: text goes through Display, byte blocks become hex, and amounts become
 * cents. What is wrong with a file goes to Problems, and reading carries on with the records
 * obtained, so a damaged file can still give part of its contents.
 */
#include "tools/tbdump/summary_data_dir.h"

#include <map>
#include <vector>

#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"
#include "platform/join_path.h"
#include "tools/tbdump/detect.h"
#include "tools/tbdump/file_kind.h"
#include "tools/tbdump/text.h"
#include "tui/io_error_text.h"

namespace tb::dump {

namespace {

std::string HexOf(const void* bytes, size_t count) { return Hex(bytes, count); }

// The version of a file that versions 2 and 3 both name alike; 0 (and a problem) when it
// cannot be told.
int VersionOf(const std::string& path, Problems& problems) {
  // KindFromName must know the bare file name, since its result is dereferenced without a test;
  // pass only paths built from the known file names.
  const std::optional<FileKind> kind = KindFromName(path.substr(path.find_last_of('/') + 1));
  const Detection d = DetectLayout(*kind, path, 0);
  // The open code is tested first, so a file that cannot be opened is reported with the reason for
  // that and not with the detector's text.
  if (d.openCode != 0) {
    problems.Add(path, "cannot be read: " + IOErrorWording(d.openCode));
  } else if (d.layout == nullptr) {
    problems.Add(path, d.error);
  }
  return d.layout == nullptr ? 0 : d.layout->version;
}

PhoneEntrySummary Phone(const PhoneEntryRec& entry, const PhoneLinesRec& lines) {
  PhoneEntrySummary p;
  p.entry = HexOf(entry.Bytes.data(), entry.Bytes.size());
  // Blank lines are dropped, so an index into p.lines is not the line's place in the record: with
  // only places 0 and 2 filled, the text of place 2 ends up at index 1.
  for (const CountedString<31>& line : lines.Lines) {
    if (!IsBlankLine(line)) p.lines.push_back(Display(line.View()));
  }
  return p;
}

PhoneSettingsSummary PhoneSettings(const PhoneHeaderV2& entries, const PhoneLinesHeaderV2& lines) {
  // The values are matched by position, so their order must follow the fields of
  // PhoneSettingsSummary. The numbers come from the header of the entries file, the codes from
  // that of the lines file.
  return {entries.PrintMode,
          entries.PrintFormat,
          entries.EnvelopeLeftMargin,
          entries.EnvelopeTopMargin,
          Display(lines.ReturnLabelCodes.View()),
          Display(lines.MailingLabelCodes.View()),
          Display(lines.EnvelopeCodes.View())};
}

// TB.PH1 and TB.PH2: entry k at the same record in both; version 2's record 0 a header.
void ReadPhoneV2V3(const std::string& dataDir, Summary& summary, Problems& problems) {
  const std::string entriesPath = JoinPath(dataDir, kPhoneEntriesFileName);
  const std::string linesPath = JoinPath(dataDir, kPhoneLinesFileName);
  const int version = VersionOf(entriesPath, problems);
  // VersionOf has named the problem. Without a version it is unknown whether record 0 is a header
  // or an entry, so nothing is read.
  if (version == 0) return;
  std::vector<PhoneEntryRec> entries;
  std::vector<PhoneLinesRec> lines;
  ReadRecords(entriesPath, false, entries, problems);
  ReadRecords(linesPath, false, lines, problems);
  // Entries are taken from the records first up to, but not including, end. That is the whole file
  // unless a version 2 header narrows it below.
  size_t first = 0, end = entries.size();
  if (version == 2 && !entries.empty()) {
    PhoneHeaderV2 header;
    // The header lies in the bytes of the first record, so it must be no larger than a
    // PhoneEntryRec.
    std::memcpy(&header, static_cast<const void*>(&entries[0]), sizeof header);
    first = 1;
    PhoneLinesHeaderV2 linesHeader;
    if (!lines.empty())
      std::memcpy(&linesHeader, static_cast<const void*>(&lines[0]), sizeof linesHeader);
    summary.phoneSettings = PhoneSettings(header, linesHeader);
    // The test for a negative count has to come first: -1 cast to size_t and increased by 1 wraps
    // to 0, which would pass the second test. A count of 5 in a file of 6 records gives 5 + 1 = 6,
    // which fits, and entries 1 to 5 are read. When the count is refused, end stays at the end of
    // the file.
    if (header.PhoneEntries < 0 || size_t(header.PhoneEntries) + 1 > entries.size()) {
      problems.Add(entriesPath, "its entry count, " + std::to_string(header.PhoneEntries) +
                                    ", goes beyond its " + std::to_string(entries.size()) +
                                    " records");
    } else {
      end = size_t(header.PhoneEntries) + 1;
    }
  }
  if (lines.size() < end) {
    problems.Add(linesPath, "holds " + std::to_string(lines.size()) + " records, not the " +
                                std::to_string(end) + " of its entries");
  }
  // An entry whose lines record is missing is still listed, with a value-initialised lines record
  // in its place.
  for (size_t k = first; k < end; ++k) {
    summary.phoneEntries.push_back(
        Phone(entries[k], k < lines.size() ? lines[k] : PhoneLinesRec{}));
  }
}

// Tb_Phon1.Fil refers to its lines in Tb_Phon2.Fil by record number.
void ReadPhoneV4(const std::string& dataDir, Summary& summary, Problems& problems) {
  const std::string entriesPath = JoinPath(dataDir, kPhoneEntriesV4FileName);
  const std::string linesPath = JoinPath(dataDir, kPhoneLinesV4FileName);
  std::vector<PhoneEntryRecV4> entries;
  // Read as keyed, so the header and the free records are already left out of the entries, unlike
  // the lines below.
  ReadRecords(entriesPath, true, entries, problems);
  // Every record of the lines file, the header and free records included, so that a reference
  // is the record number it names.
  std::vector<std::vector<uint8_t>> lines;
  ReadRecordBytes(linesPath, sizeof(PhoneLineRecV4), false, lines, problems);
  for (const PhoneEntryRecV4& e : entries) {
    PhoneEntrySummary p;
    p.entry = HexOf(e.Entry.Bytes.data(), e.Entry.Bytes.size());
    for (int32_t ref : e.LineRefs) {
      // A reference of 0 ends the list; the places after it are not looked at.
      if (ref == 0) break;
      // Record 0 is the header, so references run from 1 to lines.size() - 1: with 10 records, 9
      // is accepted and 10 refused. A refused one is skipped, and the references after it are
      // still followed.
      if (ref < 1 || size_t(ref) >= lines.size()) {
        problems.Add(entriesPath, "an entry refers to line record " + std::to_string(ref) +
                                      ", which " + linesPath + " does not hold");
        continue;
      }
      PhoneLineRecV4 line;
      std::memcpy(&line, lines[size_t(ref)].data(), sizeof line);
      // This is reported but not skipped: the text of the free record is still added to the entry.
      if (line.Status != 0) {
        problems.Add(entriesPath,
                     "an entry refers to line record " + std::to_string(ref) + ", which is free");
      }
      p.lines.push_back(Display(line.LineText.View()));
    }
    summary.phoneEntries.push_back(std::move(p));
  }
}

// Serves the reminder records of versions 2, 3 and 4, which must therefore share these field
// names. The values are matched to ReminderSummary by position.
template <typename Rec>
ReminderSummary Reminder(const Rec& r) {
  return {HexOf(r.FirstBlock.data(), r.FirstBlock.size()),
          HexOf(r.SecondBlock.data(), r.SecondBlock.size()), r.FirstSetting, r.SecondSetting,
          Display(r.ReminderText.View())};
}

// Version 4 passes the item embedded in its record here too, so the items of both layouts are
// summarised alike.
InventoryItemSummary Item(const InventoryItemRecV3& r) {
  InventoryItemSummary i;
  i.groupNo = r.GroupNo;
  i.itemNo = r.ItemNo;
  i.textA = Display(r.TextA.View());
  i.textB = Display(r.TextB.View());
  i.textC = Display(r.TextC.View());
  i.textD = Display(r.TextD.View());
  i.note = Display(r.Note.View());
  i.block = HexOf(r.ItemBlock.data(), r.ItemBlock.size());
  i.valueACents = Cents(r.ValueA);
  i.valueBCents = Cents(r.ValueB);
  i.valueCCents = Cents(r.ValueC);
  i.word = r.ItemWord;
  return i;
}

// Items go to the first group of their number; those of no group are kept apart.
void AddItem(Summary& summary, InventoryItemSummary item) {
  for (InventoryGroupSummary& g : summary.inventory) {
    if (g.groupNo == item.groupNo) {
      g.items.push_back(std::move(item));
      return;
    }
  }
  summary.inventoryWithoutGroup.push_back(std::move(item));
}

}  // namespace

void ReadPhoneDirectory(const std::string& dataDir, Summary& summary, Problems& problems) {
  // Presence alone decides: a version 4 file that is there but cannot be read does not lead back
  // to the older files.
  if (FileExists(JoinPath(dataDir, kPhoneEntriesV4FileName))) {
    ReadPhoneV4(dataDir, summary, problems);
  } else if (FileExists(JoinPath(dataDir, kPhoneEntriesFileName))) {
    ReadPhoneV2V3(dataDir, summary, problems);
  }
}

void ReadReminders(const std::string& dataDir, Summary& summary, Problems& problems) {
  const std::string v4 = JoinPath(dataDir, kReminderV4FileName);
  const std::string old = JoinPath(dataDir, kReminderFileName);
  if (FileExists(v4)) {
    std::vector<ReminderRecV4> records;
    ReadRecords(v4, true, records, problems);
    for (const ReminderRecV4& r : records) summary.reminders.push_back(Reminder(r));
    return;
  }
  if (!FileExists(old)) return;
  const int version = VersionOf(old, problems);
  // A version of 0 matches neither branch and adds no reminders; VersionOf has already named the
  // problem.
  if (version == 2) {  // record 0 a header that holds no reminder
    std::vector<ReminderRecV2> records;
    ReadRecords(old, false, records, problems);
    // Starting at 1 passes over the header, and is also right for an empty file, where the loop
    // does not run.
    for (size_t r = 1; r < records.size(); ++r) summary.reminders.push_back(Reminder(records[r]));
  } else if (version == 3) {
    std::vector<ReminderRecV3> records;
    ReadRecords(old, false, records, problems);
    for (const ReminderRecV3& r : records) summary.reminders.push_back(Reminder(r));
  }
}

void ReadInventory(const std::string& dataDir, Summary& summary, Problems& problems) {
  const std::string v4 = JoinPath(dataDir, kInventoryV4FileName);
  if (FileExists(v4)) {
    std::vector<std::vector<uint8_t>> records;
    // Groups and items share this file, so the records are fetched as raw bytes and given a type
    // one by one.
    ReadRecordBytes(v4, sizeof(InventoryItemRecV4), true, records, problems);
    for (const std::vector<uint8_t>& bytes : records) {
      InventoryItemRecV4 item;
      std::memcpy(&item, bytes.data(), sizeof item);
      // An item number of 0 marks a group record. The bytes are therefore viewed as an item first
      // and copied again as a group only when that number is 0.
      if (item.Item.ItemNo != 0) {
        AddItem(summary, Item(item.Item));
        continue;
      }
      InventoryGroupRecV4 group;
      std::memcpy(&group, bytes.data(), sizeof group);
      summary.inventory.push_back(
          {group.GroupNo, Display(group.GroupName.View()), group.GroupSetting, {}});
    }
    return;
  }
  const std::string groupsPath = JoinPath(dataDir, kInventoryGroupsFileName);
  const std::string itemsPath = JoinPath(dataDir, kInventoryItemsFileName);
  // One file of the pair is enough to go on; ReadRecords then names the other if it cannot be
  // opened.
  if (!FileExists(groupsPath) && !FileExists(itemsPath)) return;
  std::vector<InventoryGroupRecV3> groups;
  std::vector<InventoryItemRecV3> items;
  ReadRecords(groupsPath, false, groups, problems);
  ReadRecords(itemsPath, false, items, problems);
  for (const InventoryGroupRecV3& g : groups) {
    summary.inventory.push_back({g.GroupNo, Display(g.GroupName.View()), g.GroupSetting, {}});
  }
  // Items follow after all the groups, because AddItem looks only among groups already in the
  // summary.
  for (const InventoryItemRecV3& i : items) AddItem(summary, Item(i));
}

}  // namespace tb::dump
