// The conversions that write keyed files without looking anything up: bills, phone directory,
// inventory and reminders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/bills.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"
#include "upgrade34/converters.h"
#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

using ::testing::ElementsAre;

// Balance is the negative of AmountDue and the two codes differ, so a field that is lost or
// swapped changes the bytes compared.
BillRecV3 Bill(std::string_view description, double amount) {
  BillRecV3 bill;
  bill.Description.Assign(description);
  bill.BillCodeA = 1;
  bill.DueDate = DateRec{1989, 4, 15, 6};
  bill.AmountDue = Real6::FromDouble(amount);
  bill.Balance = Real6::FromDouble(-amount);
  bill.BillCodeD = 9;
  return bill;
}

// The status in front is four zero bytes; with the 47 bytes of the version-3 record they make the
// record length of 51.
std::string BillV4Bytes(const BillRecV3& bill) { return std::string(4, '\0') + BytesOf(bill); }

using BillsTest = Upgrade34Test;

// The file is written and read back as BILLS.FIL, so the swap has to keep the spelling found on
// disk. Bills.New is the work name, and it must be gone once the swap is done.
TEST_F(BillsTest, EveryBillGetsAStatusInFrontInItsOrder) {
  const BillRecV3 bills[] = {Bill("Rent", 450), Bill("Phone", 31.07), Bill("Car", 199.99)};
  WriteFileBytes(Path("BILLS.FIL"), BytesOf(bills));
  ConvertBillsV4();
  EXPECT_EQ(
      ReadFileBytes(Path("BILLS.FIL")),
      KeyedFileBytes(51, {BillV4Bytes(bills[0]), BillV4Bytes(bills[1]), BillV4Bytes(bills[2])}));
  EXPECT_THAT(LogLines(), ElementsAre("Processing Bills"));
  EXPECT_FALSE(HostFileExists(Path("Bills.New")));
}

// Three runs share one log, which gets one line from each. A file of zero bytes becomes a
// version-4 file with only its header record, and that header is enough for the second run to
// recognise it and write nothing.
TEST_F(BillsTest, EmptyMissingAndConvertedFiles) {
  WriteFileBytes(Path("Bills.Fil"), "");
  ConvertBillsV4();
  EXPECT_EQ(ReadFileBytes(Path("Bills.Fil")), KeyedFileBytes(51, {}));
  // Run again on the version-4 file: recognised, left alone.
  ConvertBillsV4();
  EXPECT_EQ(ReadFileBytes(Path("Bills.Fil")), KeyedFileBytes(51, {}));
  std::remove(Path("Bills.Fil").c_str());
  ConvertBillsV4();
  EXPECT_THAT(LogLines(),
              ElementsAre("Processing Bills", "Converted Bills.Fil", "Cannot find Bills.Fil"));
  EXPECT_FALSE(HostFileExists(Path("Bills.Fil")));
}

// The file has 47 + 3 = 50 bytes: one whole record and a rest of 3. The rest does not stop the
// conversion; the whole record is converted, the swap goes ahead and a warning tells of the loss.
TEST_F(BillsTest, APartialRecordIsReportedAndDropped) {
  const BillRecV3 bill = Bill("Gas", 12.5);
  WriteFileBytes(Path("Bills.Fil"), BytesOf(bill) + "xyz");
  ConvertBillsV4();
  EXPECT_EQ(ReadFileBytes(Path("Bills.Fil")), KeyedFileBytes(51, {BillV4Bytes(bill)}));
  EXPECT_THAT(LogLines(), ElementsAre("Processing Bills", "", kWarningBannerLine,
                                      "Bills.Fil ends in a partial record of 3 bytes, which is "
                                      "not converted"));
}

TEST_F(BillsTest, AFailedReadLeavesTheVersion3File) {
  const BillRecV3 bills[] = {Bill("Rent", 450), Bill("Phone", 31.07)};
  WriteFileBytes(Path("Bills.Fil"), BytesOf(bills));
  // Asked before the failure is set up, so that any file operation made here is not counted
  // towards it. The answer must be the same after the failed conversion, because the old file is
  // still in place.
  EXPECT_TRUE(BillsLeftInVersion3());
  // The look for the file, its form's open and size, the log's line, the old file's open, size
  // and byte size, the new file's create and its header's seek and write, then the first read.
  FailFileOperation(11, kDiskReadError);
  // Ten operations come before the first record read, so the eleventh is the one that fails. A
  // file operation added to or taken from that path moves the failure to another step, and the
  // number has to follow.
  ConvertBillsV4();
  EXPECT_EQ(ReadFileBytes(Path("Bills.Fil")), BytesOf(bills));
  EXPECT_FALSE(HostFileExists(Path("Bills.New")));
  const std::vector<std::string> lines = LogLines();
  // Stops the test on a short log: lines.size() - 2 is unsigned and would wrap round to a huge
  // index.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Error: Disk read error. on file <Bills.Fil>");
  EXPECT_EQ(lines.back(), "Bills.Fil was left in version 3");
  EXPECT_TRUE(BillsLeftInVersion3());
}

// Each pair is a line number counted from 1 and its text, so {8, "x"} fills Lines[7]. A number of
// 0 would index before the array. Lines that are not named keep their default and count as blank.
PhoneLinesRec Lines(std::vector<std::pair<int, std::string>> filled) {
  PhoneLinesRec lines;
  for (auto& [k, text] : filled) lines.Lines[k - 1].Assign(text);
  return lines;
}

// One byte value fills the whole entry, so an entry written in the wrong place or cut short shows
// in the comparison.
PhoneEntryRec Entry(uint8_t mark) {
  PhoneEntryRec entry;
  entry.Bytes.fill(mark);
  return entry;
}

// The references are packed from the front of LineRefs, whichever lines of the old record they
// came from; the slots after them keep the default of the layout.
std::string EntryV4Bytes(const PhoneEntryRec& entry, std::vector<int32_t> refs) {
  PhoneEntryRecV4 record;
  record.Entry = entry;
  for (size_t i = 0; i < refs.size(); ++i) record.LineRefs[i] = refs[i];
  return BytesOf(record);
}

// Only the text is set; the rest of the 36-byte record must come out of the converter as the
// layout's defaults.
std::string LineV4Bytes(std::string_view text) {
  PhoneLineRecV4 record;
  record.LineText.Assign(text);
  return BytesOf(record);
}

using PhoneTest = Upgrade34Test;

TEST_F(PhoneTest, OnlyNonBlankLinesAreStoredAndReferredTo) {
  const PhoneEntryRec entries[] = {Entry(0x11), Entry(0x22), Entry(0x33)};
  const PhoneLinesRec lines[] = {
      Lines({{1, "Ann Smith"}, {8, "  555-0101  "}}),
      Lines({{2, std::string(31, ' ')}, {3, ""}}),  // blank lines only
      Lines({{4, "x"}}),
  };
  // The lower-case name checks that the old file is found, and later deleted, whatever its
  // spelling on disk.
  WriteFileBytes(Path("tb.ph1"), BytesOf(entries));
  WriteFileBytes(Path("TB.PH2"), BytesOf(lines));
  ConvertPhoneV4();
  EXPECT_EQ(ReadFileBytes(Path("Tb_Phon1.Fil")),
            KeyedFileBytes(68, {EntryV4Bytes(entries[0], {1, 2}), EntryV4Bytes(entries[1], {}),
                                EntryV4Bytes(entries[2], {3})}));
  EXPECT_EQ(ReadFileBytes(Path("Tb_Phon2.Fil")),
            KeyedFileBytes(
                36, {LineV4Bytes("Ann Smith"), LineV4Bytes("  555-0101  "), LineV4Bytes("x")}));
  EXPECT_FALSE(HostFileExists(Path("tb.ph1")));
  EXPECT_FALSE(HostFileExists(Path("TB.PH2")));
  EXPECT_THAT(LogLines(), ElementsAre("Processing Phone_Directory", "Done with Phone_Directory"));
}

// The second entry has no lines record, yet it is still converted, with no references. Nothing is
// lost this way round, so the log has the warning but no line about files that were kept.
TEST_F(PhoneTest, EntriesBeyondTheLinesFileGetNoLines) {
  const PhoneEntryRec entries[] = {Entry(0x11), Entry(0x22)};
  WriteFileBytes(Path("TB.PH1"), BytesOf(entries));
  WriteFileBytes(Path("TB.PH2"), BytesOf(Lines({{1, "only"}})));
  ConvertPhoneV4();
  EXPECT_EQ(ReadFileBytes(Path("Tb_Phon1.Fil")),
            KeyedFileBytes(68, {EntryV4Bytes(entries[0], {1}), EntryV4Bytes(entries[1], {})}));
  EXPECT_THAT(LogLines(),
              ElementsAre("Processing Phone_Directory", "", kWarningBannerLine,
                          "TB.PH2 holds fewer records than TB.PH1", "Done with Phone_Directory"));
}

// Lines records beyond the last entry have no place in version 4: both files are set aside.
TEST_F(PhoneTest, LinesBeyondTheLastEntrySetBothFilesAside) {
  // There is one entry for two lines records. No entry could refer to the text "nobody's", so it
  // is not written to Tb_Phon2.Fil and survives only in the old file that is set aside.
  const PhoneEntryRec entry = Entry(0x11);
  const PhoneLinesRec lines[] = {Lines({{1, "Ann"}}), Lines({{1, "nobody's"}})};
  WriteFileBytes(Path("TB.PH1"), BytesOf(entry));
  WriteFileBytes(Path("TB.PH2"), BytesOf(lines));
  ConvertPhoneV4();
  EXPECT_EQ(ReadFileBytes(Path("Tb_Phon1.Fil")), KeyedFileBytes(68, {EntryV4Bytes(entry, {1})}));
  EXPECT_EQ(ReadFileBytes(Path("Tb_Phon2.Fil")), KeyedFileBytes(36, {LineV4Bytes("Ann")}));
  // The kept name turns the dot into an underscore and adds .OLD, and the contents are moved
  // unchanged.
  EXPECT_EQ(ReadFileBytes(Path("TB_PH1.OLD")), BytesOf(entry));
  EXPECT_EQ(ReadFileBytes(Path("TB_PH2.OLD")), BytesOf(lines));
  EXPECT_FALSE(HostFileExists(Path("TB.PH1")));
  EXPECT_FALSE(HostFileExists(Path("TB.PH2")));
  EXPECT_THAT(LogLines(), ElementsAre("Processing Phone_Directory", "", kWarningBannerLine,
                                      "TB.PH2 holds more records than TB.PH1",
                                      "File TB.PH1 was not deleted: it is kept as TB_PH1.OLD",
                                      "File TB.PH2 was not deleted: it is kept as TB_PH2.OLD",
                                      "Done with Phone_Directory"));
}

// Both files are needed: with TB.PH2 missing, TB.PH1 stays and only a comment is logged. Once both
// exist, even empty, the conversion runs, writes two files that hold just a header, and deletes
// the old pair.
TEST_F(PhoneTest, EmptyAndMissingFiles) {
  WriteFileBytes(Path("TB.PH1"), "");
  ConvertPhoneV4();  // TB.PH2 missing: nothing happens
  EXPECT_TRUE(HostFileExists(Path("TB.PH1")));
  WriteFileBytes(Path("TB.PH2"), "");
  ConvertPhoneV4();
  EXPECT_EQ(ReadFileBytes(Path("Tb_Phon1.Fil")), KeyedFileBytes(68, {}));
  EXPECT_EQ(ReadFileBytes(Path("Tb_Phon2.Fil")), KeyedFileBytes(36, {}));
  EXPECT_FALSE(HostFileExists(Path("TB.PH1")));
  EXPECT_FALSE(HostFileExists(Path("TB.PH2")));
  EXPECT_THAT(LogLines(), ElementsAre("Cannot find Phone Directory files",
                                      "Processing Phone_Directory", "Done with Phone_Directory"));
}

// GroupSetting is the number plus 100, so group 1 gets 101 and cannot be mistaken for its GroupNo.
// The sum fits the byte up to group 155.
InventoryGroupRecV3 Group(uint8_t no, std::string_view name) {
  InventoryGroupRecV3 group;
  group.GroupNo = no;
  group.GroupName.Assign(name);
  group.GroupSetting = static_cast<uint8_t>(no + 100);
  return group;
}

// TextA carries both numbers, so a log line names the item exactly: Item(9, 1) appears there as
// "item 9.1". The other values follow from the item number and differ between the items of a
// group.
InventoryItemRecV3 Item(uint8_t group, uint8_t no) {
  InventoryItemRecV3 item;
  item.GroupNo = group;
  item.ItemNo = no;
  item.TextA.Assign("item " + std::to_string(group) + "." + std::to_string(no));
  item.ValueA = Real6::FromInt(no * 10);
  item.ItemWord = static_cast<int16_t>(-no);
  item.Note.Assign("note");
  return item;
}

// The position counts from 1 in file order. ItemNo is left at its default, which has to equal the
// 0 that GroupV4 writes to mark a group record.
std::string GroupV4Bytes(const InventoryGroupRecV3& group, uint8_t position) {
  InventoryGroupRecV4 record;
  record.GroupNo = group.GroupNo;
  record.GroupName = group.GroupName;
  record.GroupPosition = position;
  record.GroupSetting = group.GroupSetting;
  return BytesOf(record);
}

// Four zero bytes and the 159 of the version-3 item give 163, the same length as a group record,
// as both kinds share one file.
std::string ItemV4Bytes(const InventoryItemRecV3& item) {
  return std::string(4, '\0') + BytesOf(item);
}

using InventoryTest = Upgrade34Test;

TEST_F(InventoryTest, EachGroupIsFollowedByItsItemsInFileOrder) {
  const InventoryGroupRecV3 groups[] = {Group(1, "Kitchen"), Group(2, "Garage"), Group(1, "Again")};
  const InventoryItemRecV3 items[] = {Item(2, 1), Item(1, 1), Item(2, 2),
                                      Item(1, 2), Item(9, 1), Item(2, 3)};
  WriteFileBytes(Path("TB.IN1"), BytesOf(groups));
  WriteFileBytes(Path("TB.IN2"), BytesOf(items));
  ConvertInventoryV4();
  EXPECT_EQ(
      ReadFileBytes(Path("Tb_Inven.Fil")),
      KeyedFileBytes(163, {GroupV4Bytes(groups[0], 1), ItemV4Bytes(items[1]), ItemV4Bytes(items[3]),
                           GroupV4Bytes(groups[1], 2), ItemV4Bytes(items[0]), ItemV4Bytes(items[2]),
                           ItemV4Bytes(items[5]), GroupV4Bytes(groups[2], 3), ItemV4Bytes(items[1]),
                           ItemV4Bytes(items[3])}));
  // The item of group 9, which TB.IN1 lacks, is named; both old files stay, so it is not lost,
  // under names that no later run converts.
  EXPECT_FALSE(HostFileExists(Path("TB.IN1")));
  EXPECT_FALSE(HostFileExists(Path("TB.IN2")));
  EXPECT_FALSE(HostFileExists(Path("Upgrade.Del")));
  EXPECT_EQ(ReadFileBytes(Path("TB_IN1.OLD")), BytesOf(groups));
  EXPECT_EQ(ReadFileBytes(Path("TB_IN2.OLD")), BytesOf(items));
  EXPECT_THAT(
      LogLines(),
      ElementsAre("Processing Inventory", "", kWarningBannerLine,
                  "Item <item 9.1> of TB.IN2 names the group 9, which TB.IN1 lacks, and "
                  "is not converted",
                  "File TB.IN1 was not deleted: it is kept as TB_IN1.OLD",
                  "File TB.IN2 was not deleted: it is kept as TB_IN2.OLD", "Done with Inventory"));
}

// A kept name that is taken is someone else's file: nothing is renamed over it, and the old files
// stay where they are.
TEST_F(InventoryTest, AKeptNameThatIsTakenLeavesTheOldFiles) {
  // Item 3.1 names a group that is not there, so the old files are to be set aside. Only the
  // second kept name is taken, yet TB.IN1 has to stay as well: the pair is moved together or not
  // at all.
  WriteFileBytes(Path("TB.IN1"), BytesOf(Group(2, "Garage")));
  WriteFileBytes(Path("TB.IN2"), BytesOf(Item(3, 1)));
  WriteFileBytes(Path("TB_IN2.OLD"), "mine");
  ConvertInventoryV4();
  EXPECT_TRUE(HostFileExists(Path("TB.IN1")));
  EXPECT_TRUE(HostFileExists(Path("TB.IN2")));
  EXPECT_FALSE(HostFileExists(Path("TB_IN1.OLD")));
  EXPECT_EQ(ReadFileBytes(Path("TB_IN2.OLD")), "mine");
  // The two messages are searched for singly, so the test does not depend on the other lines or on
  // their order.
  const std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Cannot rename TB.IN2 to TB_IN2.OLD"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "File TB.IN1 was not deleted"), log.end());
}

// Every item was read and has its group, the one case in which ConvertInventoryV4 chooses kDelete.
// The log then has no warning and no line about a kept file.
TEST_F(InventoryTest, EveryItemPlacedRetiresTheOldFiles) {
  WriteFileBytes(Path("TB.IN1"), BytesOf(Group(2, "Garage")));
  WriteFileBytes(Path("TB.IN2"), BytesOf(Item(2, 1)));
  ConvertInventoryV4();
  EXPECT_FALSE(HostFileExists(Path("TB.IN1")));
  EXPECT_FALSE(HostFileExists(Path("TB.IN2")));
  EXPECT_THAT(LogLines(), ElementsAre("Processing Inventory", "Done with Inventory"));
}

TEST_F(InventoryTest, OverlongTextsAreClampedToTheirCapacity) {
  InventoryItemRecV3 item = Item(1, 1);
  // The length byte is set directly, since Assign would clamp it. ItemV4 copies the text through
  // View and Assign, which brings the 200 down to 15.
  item.TextC.length = 200;  // capacity 15
  WriteFileBytes(Path("TB.IN1"), BytesOf(Group(1, "G")));
  WriteFileBytes(Path("TB.IN2"), BytesOf(item));
  ConvertInventoryV4();
  const std::string file = ReadFileBytes(Path("Tb_Inven.Fil"));
  // The file is the header, one group and one item: 3 * 163 = 489 bytes. The check also keeps the
  // index below inside the string.
  ASSERT_EQ(file.size(), 3u * 163);
  // 2 * 163 skips the header and the group, 4 skips the zero bytes in front of the item, and 66 is
  // the offset of the length byte of TextC in the version-3 item: byte 396 in all.
  EXPECT_EQ(static_cast<uint8_t>(file[2 * 163 + 4 + 66]), 15);
}

// TB.IN1 is the missing one. The check comes before any file is made, so no empty Tb_Inven.Fil is
// left behind, and a comment is logged without a banner line.
TEST_F(InventoryTest, MissingFilesAreAComment) {
  WriteFileBytes(Path("TB.IN2"), "");
  ConvertInventoryV4();
  EXPECT_TRUE(HostFileExists(Path("TB.IN2")));
  EXPECT_FALSE(HostFileExists(Path("Tb_Inven.Fil")));
  EXPECT_THAT(LogLines(), ElementsAre("Cannot find Inventory files"));
}

// The second block is filled with mark + 1 and the settings are 1 and 2, so swapping either pair
// changes the bytes.
ReminderRecV3 Reminder(uint8_t mark, std::string_view text) {
  ReminderRecV3 reminder;
  reminder.FirstBlock.fill(mark);
  reminder.SecondBlock.fill(static_cast<uint8_t>(mark + 1));
  reminder.FirstSetting = 1;
  reminder.SecondSetting = 2;
  reminder.ReminderText.Assign(text);
  return reminder;
}

// Four zero bytes and the 64 of the version-3 reminder make the record length of 68.
std::string ReminderV4Bytes(const ReminderRecV3& reminder) {
  return std::string(4, '\0') + BytesOf(reminder);
}

using RemindersTest = Upgrade34Test;

// A long text and an empty one go through the same path: an empty reminder is still a record and
// is not dropped.
TEST_F(RemindersTest, RemindersKeepTheirOrderAndTheOldFileGoes) {
  const ReminderRecV3 reminders[] = {Reminder(1, "Pay the rent"), Reminder(2, std::string(51, 'L')),
                                     Reminder(3, "")};
  WriteFileBytes(Path("TB.RMD"), BytesOf(reminders));
  ConvertRemindersV4();
  EXPECT_EQ(ReadFileBytes(Path("Tb_Remin.Fil")),
            KeyedFileBytes(68, {ReminderV4Bytes(reminders[0]), ReminderV4Bytes(reminders[1]),
                                ReminderV4Bytes(reminders[2])}));
  EXPECT_FALSE(HostFileExists(Path("TB.RMD")));
  // The new file has a name of its own, so a second run knows the work is done only by the absence
  // of TB.RMD, and reports that as a comment.
  ConvertRemindersV4();
  EXPECT_THAT(LogLines(), ElementsAre("Processing Reminder", "Done with Reminder",
                                      "Cannot find Reminder file"));
}

TEST_F(RemindersTest, AFailedReadKeepsTheOldFile) {
  const ReminderRecV3 reminders[] = {Reminder(1, "a"), Reminder(2, "b")};
  WriteFileBytes(Path("TB.RMD"), BytesOf(reminders));
  // The look for the file, the log's line, the old file's open, size and byte size, the new
  // file's create and its header's seek and write, the first read and its record's seek and
  // write, then the second read.
  FailFileOperation(12, kDiskReadError);
  // Eleven operations come before the second read, so the twelfth fails with one reminder already
  // written. The number depends on that exact sequence, as in the test for bills.
  ConvertRemindersV4();
  EXPECT_EQ(ReadFileBytes(Path("TB.RMD")), BytesOf(reminders));
  // Unlike the bills, reminders are not written under a work name, so the file made so far stays,
  // finished with the one record that was read. TB.RMD still holds both reminders and must not be
  // deleted.
  EXPECT_EQ(ReadFileBytes(Path("Tb_Remin.Fil")),
            KeyedFileBytes(68, {ReminderV4Bytes(reminders[0])}));
  EXPECT_THAT(LogLines(), ElementsAre("Processing Reminder", "", kErrorBannerLine,
                                      "Error: Disk read error. on file <TB.RMD>",
                                      "File TB.RMD was not deleted", "Done with Reminder"));
}

}  // namespace
}  // namespace tb
