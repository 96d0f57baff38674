// Every record layout against bytes laid out by hand from the layout tables: a record built field
// by field must give exactly the fixture's bytes, and the fixture read back must give the fields.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"

namespace tb {
namespace {

using Bytes = std::vector<uint8_t>;

// A record of `size` zero bytes with the given runs of bytes put at their offsets.
struct Put {
  size_t offset;
  Bytes bytes;
};
// Bytes not covered by a run stay zero, so comparing with a fixture also checks that fields left
// unset in the build are zero. Later runs overwrite earlier ones where they overlap.
Bytes Fixture(size_t size, std::initializer_list<Put> puts) {
  Bytes out(size, 0);
  for (const Put& put : puts) {
    EXPECT_LE(put.offset + put.bytes.size(), size);
    std::copy(put.bytes.begin(), put.bytes.end(), out.begin() + put.offset);
  }
  return out;
}
// A counted string's bytes: the length, then the characters.
Bytes Counted(std::string_view text) {
  // Holds only the length byte and the text; the unused rest of a field's capacity comes from the
  // zeros of Fixture. The text may have at most 255 characters, as the length is one byte.
  Bytes out(text.size() + 1);
  out[0] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) out[i + 1] = static_cast<uint8_t>(text[i]);
  return out;
}
// Copies the object's memory as it stands, so the result shows real offsets and byte order.
template <typename Rec>
Bytes BytesOf(const Rec& rec) {
  Bytes out(sizeof(Rec));
  std::memcpy(out.data(), &rec, sizeof(Rec));
  return out;
}
// The reverse of BytesOf. A size mismatch is reported as a test failure, and the copy takes the
// smaller size so that it stays inside both buffers.
template <typename Rec>
Rec FromBytes(const Bytes& bytes) {
  Rec rec;
  EXPECT_EQ(bytes.size(), sizeof(Rec));
  std::memcpy(&rec, bytes.data(), std::min(bytes.size(), sizeof(Rec)));
  return rec;
}

// Each constant pairs with a byte list written by hand, so that an expected value never comes from
// the code under test. The year 1989 is 0x07C5, stored as C5 07.
constexpr DateRec kMarch3rd1989{1989, 3, 3, 5};  // a Friday
const Bytes kMarch3rd1989Bytes{0xC5, 0x07, 3, 3, 5};
// The decimal digits run from the last byte backwards: 12, 34, 56.
const Bcd10 kBcd1234_56{{0x43, 0, 0, 0, 0, 0, 0, 0x56, 0x34, 0x12}};
const Bytes kBcd1234_56Bytes{0x43, 0, 0, 0, 0, 0, 0, 0x56, 0x34, 0x12};
// Exponent byte 0x87 is 135, and 135 - 129 = 6; 0x48 is 72, and 1 + 72/128 = 1.5625; 1.5625 * 2^6
// = 100.
const Real6 kReal100{{0x87, 0, 0, 0, 0, 0x48}};  // 100.0
const Bytes kReal100Bytes{0x87, 0, 0, 0, 0, 0x48};
const Real6 kRealMinus10{{0x84, 0, 0, 0, 0, 0xA0}};  // -10.0
const Bytes kRealMinus10Bytes{0x84, 0, 0, 0, 0, 0xA0};

// One layout to check. `readBack` may be null, in which case only the build direction is compared.
struct LayoutCase {
  const char* name;
  std::function<Bytes()> build;  // the record built field by field, as bytes
  Bytes expected;
  // Reads `expected` back and checks the fields a reader relies on.
  std::function<void(const Bytes&)> readBack;
};

// To add a layout, append an entry with its name, build function, fixture and optional read-back;
// the fixture size must be the size of the record, since the vectors are compared whole.
std::vector<LayoutCase> LayoutCases() {
  return {
      {"ControlV2",
       [] {
         // The escape in "\x1b@" ends before '@', which is no hexadecimal digit, so the string has
         // two characters. RecordCount 300 is 0x012C, stored as 2C 01 at offset 59.
         ControlV2 c;
         c.VersionMajor = 2;
         c.PrinterPort = 1;
         c.StartListingCodes.Assign("\x1b@");
         c.PauseBetweenPages = 1;
         c.CurrentAccount = 7;
         c.SupportFormfeed = 1;
         c.CarriedOption = 5;
         c.FiscalYearStart = kMarch3rd1989;
         c.RecordCount = 300;
         c.CarriedFlag = 0xAA;
         return BytesOf(c);
       },
       Fixture(63, {{0, {2}},
                    {2, {1, 0}},
                    {4, Counted("\x1b@")},
                    {45, {1, 7, 1, 5}},
                    {49, kMarch3rd1989Bytes},
                    {59, {0x2C, 0x01}},
                    {62, {0xAA}}}),
       [](const Bytes& b) {
         // Reading from the fixture rather than from the built record tests the reading direction
         // on its own.
         auto c = FromBytes<ControlV2>(b);
         EXPECT_EQ(+c.RecordCount, 300);  // a copy: a packed field binds no reference
         EXPECT_EQ(c.StartListingCodes.View(), "\x1b@");
       }},
      {"ControlV3",
       [] {
         // The first and last bytes of BillsBlock are set to pin both of its ends: it starts at
         // 17, so element 23 lies at 40, right before ControlDate2 at 41.
         ControlV3 c;
         c.VersionMajor = 3;
         c.VersionMinor = 9;
         c.CurrentAccount = 4;
         c.FiscalYearStart = kMarch3rd1989;
         c.ControlDate = kMarch3rd1989;
         c.CarriedFlag = 0x11;
         c.BillsFlag = 0x22;
         c.BillsBlock[0] = 0x33;
         c.BillsBlock[23] = 0x44;
         c.ControlDate2 = kMarch3rd1989;
         return BytesOf(c);
       },
       Fixture(46, {{0, {3, 9, 4}},
                    {3, kMarch3rd1989Bytes},
                    {9, kMarch3rd1989Bytes},
                    {14, {0x11, 0x22}},
                    {17, {0x33}},
                    {40, {0x44}},
                    {41, kMarch3rd1989Bytes}}),
       nullptr},
      {"ControlV4",
       [] {
         // Two bytes shorter than version 3: BillsBlock follows CarriedFlag directly at 15, so its
         // last byte is at 38 and ControlDate2 starts at 39. The version bytes are plain data here
         // and do not select the layout.
         ControlV4 c;
         c.VersionMajor = 3;
         c.VersionMinor = 9;
         c.CurrentAccount = 4;
         c.FiscalYearStart = kMarch3rd1989;
         c.CarriedFlag = 0x11;
         c.BillsBlock[0] = 0x33;
         c.BillsBlock[23] = 0x44;
         c.ControlDate2 = kMarch3rd1989;
         return BytesOf(c);
       },
       Fixture(44, {{0, {3, 9, 4}},
                    {3, kMarch3rd1989Bytes},
                    {14, {0x11, 0x33}},
                    {38, {0x44}},
                    {39, kMarch3rd1989Bytes}}),
       nullptr},
      {"AccountEntryV2",
       [] {
         // EntryCount 258 is 0x0102 and shows the byte order as 02 01; CarriedWord -2 is stored as
         // FE FF. ViewLast lies before ViewFirst in the record, at 58 and 60.
         AccountEntryV2 a;
         a.AccountName.Assign("Checking");
         a.NumberText.Assign("12-345");
         a.AccountNo = 7;
         a.LinkGroupNo = 3;
         a.LinkItemNo = 1;
         a.Unused41 = 0x99;
         a.EntryCount = 258;
         a.AccountType = kLoanAccount;
         a.AccountFlag = 1;
         a.CarriedWord = -2;
         a.Balance = kBcd1234_56;
         a.ViewLast = 10;
         a.ViewFirst = 1;
         a.ViewCurrent = 5;
         a.AccountOption = 0x77;
         return BytesOf(a);
       },
       Fixture(65, {{0, Counted("Checking")},
                    {21, Counted("12-345")},
                    {38, {7, 3, 1, 0x99, 0x02, 0x01, 2, 1, 0xFE, 0xFF}},
                    {48, kBcd1234_56Bytes},
                    {58, {10, 0, 1, 0, 5, 0, 0x77}}}),
       nullptr},
      {"AccountV3",
       [] {
         // Five bytes shorter than version 2: the byte at 41 is gone, so EntryCount follows
         // LinkItemNo directly, and the balance takes 6 bytes instead of 10. AccountFlag is left
         // unset and must show as 0 at offset 44.
         AccountV3 a;
         a.AccountName.Assign("Visa Card");
         a.NumberText.Assign("4000 1234");
         a.AccountNo = 12;
         a.LinkGroupNo = 9;
         a.LinkItemNo = 1;
         a.EntryCount = 3;
         a.AccountType = kCreditCardAccount;
         a.CarriedWord = 0x0102;
         a.Balance = kRealMinus10;
         a.ViewLast = 1;
         a.ViewFirst = 1;
         a.ViewCurrent = 1;
         a.AccountOption = 1;
         return BytesOf(a);
       },
       Fixture(60, {{0, Counted("Visa Card")},
                    {21, Counted("4000 1234")},
                    {38, {12, 9, 1, 3, 0, 1, 0, 0x02, 0x01}},
                    {47, kRealMinus10Bytes},
                    {53, {1, 0, 1, 0, 1, 0, 1}}}),
       nullptr},
      {"AccountV4",
       [] {
         // The name starts at 4, after four bytes that stay zero here. ListOrder sits between
         // AccountNo and LinkGroupNo, so the link fields are at 44 and 45.
         AccountV4 a;
         a.AccountName.Assign("Visa Card");
         a.NumberText.Assign("4000 1234");
         a.AccountNo = 12;
         a.ListOrder = 2;
         a.LinkGroupNo = 9;
         a.LinkItemNo = 1;
         a.AccountTypeV4 = 2;
         a.Balance = kReal100;
         a.AccountOption = 1;
         return BytesOf(a);
       },
       Fixture(78, {{4, Counted("Visa Card")},
                    {25, Counted("4000 1234")},
                    {42, {12, 2, 9, 1, 2}},
                    {47, kReal100Bytes},
                    {73, {1}}}),
       nullptr},
      {"RegisterEntryV2",
       [] {
         // Description takes 36 bytes from offset 5, which puts GroupNo at 41. The ten bytes from
         // 53 to 62 are not set by the build and must be zero.
         RegisterEntryV2 r;
         r.EntryDate = kMarch3rd1989;
         r.Description.Assign("Transfer to savings");
         r.GroupNo = 5;
         r.ItemNo = 1;
         r.Amount = kBcd1234_56;
         r.EntryMark = 0x2A;
         r.EntryState = 2;
         return BytesOf(r);
       },
       Fixture(65, {{0, kMarch3rd1989Bytes},
                    {5, Counted("Transfer to savings")},
                    {41, {5, 1}},
                    {43, kBcd1234_56Bytes},
                    {63, {0x2A, 2}}}),
       nullptr},
      {"RegisterEntryV3",
       [] {
         // The same start as version 2 up to offset 43; there the 6-byte Amount and Balance follow
         // each other and bring EntryMark to 55.
         RegisterEntryV3 r;
         r.EntryDate = kMarch3rd1989;
         r.Description.Assign("Groceries");
         r.GroupNo = 2;
         r.ItemNo = 3;
         r.Amount = kRealMinus10;
         r.Balance = kReal100;
         r.EntryMark = 0x2A;
         r.EntryState = 2;
         return BytesOf(r);
       },
       Fixture(57, {{0, kMarch3rd1989Bytes},
                    {5, Counted("Groceries")},
                    {41, {2, 3}},
                    {43, kRealMinus10Bytes},
                    {49, kReal100Bytes},
                    {55, {0x2A, 2}}}),
       nullptr},
      {"RegisterEntryV4",
       [] {
         // Amount now comes before the account, group and item numbers, unlike in version 3. The
         // counter fields are split: account, group and item at 62 to 64, mark and state at 71 and
         // 72, with six zero bytes between.
         RegisterEntryV4 r;
         r.EntryDate = kMarch3rd1989;
         r.Description.Assign("Transfer");
         r.Amount = kReal100;
         r.AccountNo = 1;
         r.GroupNo = 5;
         r.ItemNo = 1;
         r.Balance = kRealMinus10;
         r.EntryMark = 0x2A;
         r.EntryState = 2;
         r.CounterAccountNo = 2;
         r.CounterGroupNo = 5;
         r.CounterItemNo = 2;
         r.CounterMark = 0x2B;
         r.CounterState = 3;
         return BytesOf(r);
       },
       Fixture(73, {{4, kMarch3rd1989Bytes},
                    {9, Counted("Transfer")},
                    {45, kReal100Bytes},
                    {51, {1, 5, 1}},
                    {54, kRealMinus10Bytes},
                    {60, {0x2A, 2, 2, 5, 2}},
                    {71, {0x2B, 3}}}),
       nullptr},
      {"CodesHeaderV2 and a header count of 1",
       [] {
         // The header is as long as a code record, 26 bytes, with the count in the first two, low
         // byte first.
         CodesHeaderV2 h;
         h.RecordCount = 1;
         return BytesOf(h);
       },
       Fixture(26, {{0, {1, 0}}}), nullptr},
      {"CodeRecV2 group",
       [] {
         // In a group record bytes 23 to 25 hold GroupType and then a two-byte ItemCount.
         CodeRecV2 c;
         c.Kind = kCodeGroup;
         c.GroupNo = 9;
         c.Name.Assign("Visa Card");
         c.GroupType = kCreditCardPaymentGroup;
         c.ItemCount = 1;
         return BytesOf(c);
       },
       Fixture(26, {{0, {0, 9}}, {2, Counted("Visa Card")}, {23, {2, 1, 0}}}), nullptr},
      {"CodeRecV2 item",
       [] {
         // The same three bytes of an item record hold ItemNo, ItemType and AccountNo. Set only
         // the fields that belong to the record's Kind, as the others would write over the same
         // storage.
         CodeRecV2 c;
         c.Kind = kCodeItem;
         c.GroupNo = 9;
         c.Name.Assign("Payment");
         c.ItemNo = 1;
         c.ItemType = 6;
         c.AccountNo = 12;
         return BytesOf(c);
       },
       Fixture(26, {{0, {1, 9}}, {2, Counted("Payment")}, {23, {1, 6, 12}}}),
       [](const Bytes& b) {
         // Checks that all three item fields come back from the bytes shared with the group form.
         auto c = FromBytes<CodeRecV2>(b);
         EXPECT_EQ(c.ItemNo, 1);
         EXPECT_EQ(c.ItemType, 6);
         EXPECT_EQ(c.AccountNo, 12);
       }},
      {"SummaryRecV2",
       [] {
         // First slot of A and last slot of B mark both ends: twelve 10-byte amounts take 120
         // bytes, so AmountsB[11] starts at 120 + 110 = 230.
         SummaryRecV2 s;
         s.AmountsA[0] = kBcd1234_56;
         s.AmountsB[11] = kBcd1234_56;
         return BytesOf(s);
       },
       Fixture(240, {{0, kBcd1234_56Bytes}, {230, kBcd1234_56Bytes}}), nullptr},
      {"CategoryRecV3 item",
       [] {
         // ItemNo comes before GroupNo here, the reverse of the version-4 record. UseCount 0x0201
         // has two different bytes, so a swapped order would show.
         CategoryRecV3 c;
         c.ItemNo = 2;
         c.GroupNo = 5;
         c.Name.Assign("Transfer In");
         c.ItemType = 7;
         c.AccountNo = 4;
         c.UseCount = 0x0201;
         return BytesOf(c);
       },
       Fixture(32, {{0, {2, 5}}, {2, Counted("Transfer In")}, {23, {7, 4, 0x01, 0x02}}}), nullptr},
      {"SummaryRecV3",
       [] {
         // With 6-byte amounts AmountsA[1] is at 6 and AmountsB[0] at 12 * 6 = 72, which checks
         // both the step within an array and the start of the second.
         SummaryRecV3 s;
         s.AmountsA[1] = kReal100;
         s.AmountsB[0] = kRealMinus10;
         return BytesOf(s);
       },
       Fixture(144, {{6, kReal100Bytes}, {72, kRealMinus10Bytes}}), nullptr},
      {"CategoryRecV4 group keeps byte 30 zero",
       [] {
         // ItemNo stays 0. A group's ItemCount takes the one byte at 29, while an item's UseCount
         // covers 29 and 30, so the fixture states the zero at 30 outright.
         CategoryRecV4 c;
         c.GroupNo = 40;
         c.GroupOrdinal = 3;
         c.Name.Assign("Transfers");
         c.GroupType = kTransferGroup;
         c.ItemCount = 2;
         return BytesOf(c);
       },
       Fixture(32, {{4, {40, 0, 3}}, {7, Counted("Transfers")}, {28, {3, 2, 0}}}),
       [](const Bytes& b) {
         auto c = FromBytes<CategoryRecV4>(b);
         EXPECT_EQ(c.ItemCount, 2);
         EXPECT_EQ(c.GroupType, kTransferGroup);
       }},
      {"CategoryRecV4 item",
       [] {
         // Byte 6 is ItemType here and GroupOrdinal in a group; byte 28 is AccountNo here and
         // GroupType in a group. The meaning depends on which kind of record is being read.
         CategoryRecV4 c;
         c.GroupNo = 40;
         c.ItemNo = 2;
         c.ItemType = 7;
         c.Name.Assign("Transfer In");
         c.AccountNo = 4;
         c.UseCount = 0x0201;
         return BytesOf(c);
       },
       Fixture(32, {{4, {40, 2, 7}}, {7, Counted("Transfer In")}, {28, {4, 0x01, 0x02}}}), nullptr},
      {"SummaryRecV4",
       [] {
         // The summary starts after four leading bytes, so the last amount is at 4 + 72 + 66 = 142
         // and ends with the record at 148.
         SummaryRecV4 s;
         s.Summary.AmountsB[11] = kReal100;
         return BytesOf(s);
       },
       Fixture(148, {{4 + 72 + 66, kReal100Bytes}}), nullptr},
      {"BillHeaderV2",
       [] {
         // The header has the same 55 bytes as a bill record. BillSettingsBlock starts at 3, so
         // its last element, 23, is at 26.
         BillHeaderV2 h;
         h.BillRecords = 4;
         h.BillSettingsByte = 0x5A;
         h.BillSettingsBlock[0] = 1;
         h.BillSettingsBlock[23] = 2;
         return BytesOf(h);
       },
       Fixture(55, {{0, {4, 0, 0x5A, 1}}, {26, {2}}}), nullptr},
      {"BillRecV2",
       [] {
         // The description fills all 20 characters, so its last one sits at offset 20, directly
         // before BillCodeA at 21; a capacity one too small or too large would show.
         BillRecV2 b;
         b.Description.Assign("Electric company 20c");
         b.BillCodeA = 1;
         b.BillCodeB = 2;
         b.DueDate = kMarch3rd1989;
         b.PayByDate = kMarch3rd1989;
         b.AmountDue = kBcd1234_56;
         b.Balance = kBcd1234_56;
         b.BillCodeC = 3;
         b.BillCodeD = 4;
         return BytesOf(b);
       },
       Fixture(55, {{0, Counted("Electric company 20c")},
                    {21, {1, 2}},
                    {23, kMarch3rd1989Bytes},
                    {28, kMarch3rd1989Bytes},
                    {33, kBcd1234_56Bytes},
                    {43, kBcd1234_56Bytes},
                    {53, {3, 4}}}),
       nullptr},
      {"BillRecV4",
       [] {
         // Offsets are those within Bill plus 4: DueDate at 23 + 4 = 27. PayByDate and BillCodeC
         // stay unset and must be zero at 32 to 36 and at 49.
         BillRecV4 b;
         b.Bill.Description.Assign("Rent");
         b.Bill.DueDate = kMarch3rd1989;
         b.Bill.AmountDue = kReal100;
         b.Bill.Balance = kRealMinus10;
         b.Bill.BillCodeD = 4;
         return BytesOf(b);
       },
       Fixture(51, {{4, Counted("Rent")},
                    {27, kMarch3rd1989Bytes},
                    {37, kReal100Bytes},
                    {43, kRealMinus10Bytes},
                    {50, {4}}}),
       nullptr},
      {"PhoneHeaderV2",
       [] {
         // PhoneEntries takes two bytes, low byte first, so the four one-byte settings start at
         // offset 2.
         PhoneHeaderV2 h;
         h.PhoneEntries = 2;
         h.PrintMode = 2;
         h.PrintFormat = 3;
         h.EnvelopeLeftMargin = 45;
         h.EnvelopeTopMargin = 6;
         return BytesOf(h);
       },
       Fixture(32, {{0, {2, 0, 2, 3, 45, 6}}}), nullptr},
      {"PhoneLinesHeaderV2",
       [] {
         // Each code string fills a 32-byte slot, one length byte and 31 characters, so the three
         // start at 0, 32 and 64. The header is as large as a lines record.
         PhoneLinesHeaderV2 h;
         h.ReturnLabelCodes.Assign("R");
         h.MailingLabelCodes.Assign("M");
         h.EnvelopeCodes.Assign("E");
         return BytesOf(h);
       },
       Fixture(256, {{0, Counted("R")}, {32, Counted("M")}, {64, Counted("E")}}), nullptr},
      {"PhoneLinesRec",
       [] {
         // Lines are numbered from 0 in steps of 32 bytes, so Lines[7] starts at 224 and ends the
         // record. The blanks around the address must be kept, as Assign does not trim.
         PhoneLinesRec p;
         p.Lines[1].Assign(" 12 Elm St ");
         p.Lines[7].Assign("555-0100");
         return BytesOf(p);
       },
       Fixture(256, {{32, Counted(" 12 Elm St ")}, {224, Counted("555-0100")}}), nullptr},
      {"PhoneEntryRecV4 with lines 2 and 5",
       [] {
         // The references start at 36 and take four bytes each, low byte first: 0x01020304 is
         // stored as 04 03 02 01.
         PhoneEntryRecV4 p;
         p.Entry.Bytes[0] = 0xEE;
         p.LineRefs[0] = 5;
         p.LineRefs[1] = 0x01020304;
         return BytesOf(p);
       },
       Fixture(68, {{4, {0xEE}}, {36, {5, 0, 0, 0, 4, 3, 2, 1}}}),
       [](const Bytes& b) {
         auto p = FromBytes<PhoneEntryRecV4>(b);
         EXPECT_EQ(+p.LineRefs[1], 0x01020304);
         // A reference that was not set reads as 0.
         EXPECT_EQ(+p.LineRefs[2], 0);
       }},
      {"PhoneLineRecV4",
       [] {
         // Leading blanks are part of the stored text and count in its length.
         PhoneLineRecV4 p;
         p.LineText.Assign("  555-0100");
         return BytesOf(p);
       },
       Fixture(36, {{4, Counted("  555-0100")}}), nullptr},
      {"ReminderRecV2",
       [] {
         // The two blocks are raw 5-byte arrays. The text of 55 characters fills its field
         // exactly: 12 + 1 + 55 = 68 bytes.
         ReminderRecV2 r;
         r.FirstBlock = {0xC5, 0x07, 3, 3, 5};
         r.SecondBlock = {1, 2, 3, 4, 5};
         r.FirstSetting = 6;
         r.SecondSetting = 7;
         r.ReminderText.Assign(std::string(55, 'x'));
         return BytesOf(r);
       },
       Fixture(68, {{0, {0xC5, 0x07, 3, 3, 5, 1, 2, 3, 4, 5, 6, 7}},
                    {12, Counted(std::string(55, 'x'))}}),
       nullptr},
      {"ReminderRecV3 keeps 51 characters",
       [] {
         // The same 55 characters are cut to 51 by Assign, and the length byte must say 51, not
         // 55. The record then ends at 12 + 1 + 51 = 64.
         ReminderRecV3 r;
         r.FirstSetting = 6;
         r.ReminderText.Assign(std::string(55, 'x'));
         return BytesOf(r);
       },
       Fixture(64, {{10, {6}}, {12, Counted(std::string(51, 'x'))}}), nullptr},
      {"ReminderRecV4",
       [] {
         // As long as a version-2 reminder, 68 bytes, but with the fields moved by 4, so the
         // record size alone does not tell the two apart.
         ReminderRecV4 r;
         r.FirstBlock = {0xC5, 0x07, 3, 3, 5};
         r.SecondSetting = 7;
         r.ReminderText.Assign("Call the bank");
         return BytesOf(r);
       },
       Fixture(68, {{4, {0xC5, 0x07, 3, 3, 5}}, {15, {7}}, {16, Counted("Call the bank")}}),
       nullptr},
      {"InventoryGroupRecV3",
       [] {
         // The name field takes 32 bytes from offset 1 whatever the text's length, which keeps
         // GroupSetting at 33.
         InventoryGroupRecV3 g;
         g.GroupNo = 3;
         g.GroupName.Assign("Kitchen");
         g.GroupSetting = 9;
         return BytesOf(g);
       },
       Fixture(34, {{0, {3}}, {1, Counted("Kitchen")}, {33, {9}}}), nullptr},
      {"InventoryItemRecV3",
       [] {
         // Fills every field, so each offset of the item record is checked. ItemWord -1 is stored
         // as FF FF.
         InventoryItemRecV3 i;
         i.GroupNo = 3;
         i.ItemNo = 4;
         i.TextA.Assign("Toaster");
         i.TextB.Assign("Chrome");
         i.TextC.Assign("SN 123");
         i.TextD.Assign("1988");
         i.ItemBlock = {1, 2, 3, 4, 5};
         i.ValueA = kReal100;
         i.ItemWord = -1;
         i.ValueB = kRealMinus10;
         i.ValueC = kReal100;
         i.Note.Assign("Wedding gift");
         return BytesOf(i);
       },
       Fixture(159, {{0, {3, 4}},
                     {2, Counted("Toaster")},
                     {34, Counted("Chrome")},
                     {66, Counted("SN 123")},
                     {82, Counted("1988")},
                     {98, {1, 2, 3, 4, 5}},
                     {103, kReal100Bytes},
                     {109, {0xFF, 0xFF}},
                     {111, kRealMinus10Bytes},
                     {117, kReal100Bytes},
                     {123, Counted("Wedding gift")}}),
       nullptr},
      {"InventoryGroupRecV4",
       [] {
         // ItemNo is left at its default 0, the mark of a group record, and the fixture states it
         // at offset 5.
         InventoryGroupRecV4 g;
         g.GroupNo = 3;
         g.GroupName.Assign("Kitchen");
         g.GroupPosition = 2;
         g.GroupSetting = 9;
         return BytesOf(g);
       },
       Fixture(163, {{4, {3, 0}}, {6, Counted("Kitchen")}, {38, {2, 9}}}), nullptr},
      {"InventoryItemRecV4",
       [] {
         // The version-3 item moved by 4 bytes: TextD 82 + 4 = 86, ItemWord 109 + 4 = 113, Note
         // 123 + 4 = 127.
         InventoryItemRecV4 i;
         i.Item.GroupNo = 3;
         i.Item.ItemNo = 4;
         i.Item.TextD.Assign("1988");
         i.Item.ItemWord = 2;
         i.Item.Note.Assign("Wedding gift");
         return BytesOf(i);
       },
       Fixture(163,
               {{4, {3, 4}}, {86, Counted("1988")}, {113, {2, 0}}, {127, Counted("Wedding gift")}}),
       nullptr},
  };
}

// Runs each case in both directions: the built record against the fixture, then the fixture
// through the reader. The trace adds the layout's name to a failure message, which otherwise would
// show only bytes.
TEST(Layouts, EachLayoutMatchesItsHandMadeBytes) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.build(), c.expected);
    if (c.readBack) c.readBack(c.expected);
  }
}

TEST(Layouts, StoredLengthsAboveCapacityAreClampedOnRead) {
  // Lengths 200 and 17 exceed the capacities 20 and 16 by much and by one. Without the clamp the
  // name's view would run on into NumberText and beyond.
  AccountV3 a = FromBytes<AccountV3>(
      Fixture(60, {{0, {200, 'C', 'h', 'e', 'c', 'k'}}, {21, {17, '1', '2'}}}));
  EXPECT_EQ(a.AccountName.Length(), 20);
  // Only the start is compared, because the clamped view of 20 characters also takes in the zero
  // bytes after "Check".
  EXPECT_EQ(a.AccountName.View().substr(0, 5), "Check");
  EXPECT_EQ(a.NumberText.View().size(), 16u);
}

TEST(Layouts, RegisterFileNames) {
  // Numbers are padded with zeros to three digits; 255, the largest value of the byte, still fits
  // them.
  const std::pair<uint8_t, const char*> cases[] = {
      {5, "Account.005"}, {7, "Account.007"}, {123, "Account.123"}, {255, "Account.255"}};
  for (const auto& [number, name] : cases) EXPECT_EQ(RegisterFileName(number), name);
}

TEST(Layouts, FileSizesMarkVersions) {
  // Exactly 46 bytes mean version 3 and exactly 44 version 4, while version 2 is recognised by
  // whole 65-byte records, such as 9 * 65 = 585. One byte more gives 0, and so does an empty file,
  // although 0 is a multiple of 65.
  const std::pair<uint64_t, int> control[] = {{46, 3}, {44, 4},         {65, 2}, {65 * 9, 2},
                                              {45, 0}, {65 * 9 + 1, 0}, {0, 0},  {47, 0}};
  for (const auto& [size, version] : control) EXPECT_EQ(ControlFileVersion(size), version) << size;
}

TEST(Layouts, ConfigV4DefaultsAreTheTablesDefaults) {
  ConfigV4 config;
  config.Colours[5] = 0x1F;  // defaults replace whatever the record held
  // The path is given without a final slash, and the fixture expects one to be added.
  ConfigV4Defaults(config, "/home/books", true, false);
  const Bytes bytes = BytesOf(config);
  // "LPT1" and 27 blanks make 31 characters; with the length byte the field takes 32 bytes, from
  // 72 to 103.
  const Bytes printer = Counted("LPT1" + std::string(27, ' '));
  const Bytes blanks31 = Counted(std::string(31, ' '));
  // The six blank fields follow the printer field in steps of 32, from 104 to 264. Bytes outside
  // the listed runs must be zero.
  const Bytes expected = Fixture(444, {{1, {1, 2}},
                                       {4, Counted("/home/books/")},
                                       {72, printer},
                                       {104, blanks31},
                                       {136, blanks31},
                                       {168, blanks31},
                                       {200, blanks31},
                                       {232, blanks31},
                                       {264, blanks31},
                                       {298, {1, 1, 'T', 0, 40, 0, 66, 0, 8, 0, 'B', 2, 0, 1, 0}},
                                       {372, Counted(std::string(67, ' '))},
                                       {441, {'.', ','}}});
  EXPECT_EQ(bytes, expected);

  // The second call works on the record already filled, with both flags reversed. A path that ends
  // in a slash gets no second one, so "/" stays as it is.
  ConfigV4Defaults(config, "/", false, true);
  EXPECT_EQ(config.DataPath.View(), "/");
  EXPECT_EQ(config.SnowCheck, 0);
  EXPECT_EQ(config.DirectVideo, 1);
}

TEST(Layouts, ColourTableSpreadLeavesTheNewEntriesZero) {
  std::array<uint8_t, kColoursV3> v3;
  // The entries are numbered from 1, so a 0 in the result can only be a new entry and not a copied
  // colour.
  for (size_t i = 0; i < v3.size(); ++i) v3[i] = static_cast<uint8_t>(i + 1);
  // The 37 old values keep their order in 42 places; the new ones, at indexes 8, 13, 23, 36 and
  // 41, are zero. An old index moves up by the number of new entries before it: 9, at old index 8,
  // lands at 9.
  const std::array<uint8_t, kColoursV4> expected = {
      1,  2,  3, 4,  5,  6,  7,  8,  0,  9,  10, 11, 12, 0,  13, 14, 15, 16, 17, 18, 19,
      20, 21, 0, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 0,  34, 35, 36, 37, 0};
  EXPECT_EQ(SpreadColoursV4(v3), expected);
}

TEST(Layouts, BlankPhoneLines) {
  // A line counts as blank when it is empty or holds only spaces; one other character among the
  // spaces is enough to make it a used line.
  CountedString<31> line;
  EXPECT_TRUE(IsBlankLine(line));
  line.Assign("    ");
  EXPECT_TRUE(IsBlankLine(line));
  line.Assign("  x ");
  EXPECT_FALSE(IsBlankLine(line));
}

}  // namespace
}  // namespace tb
