// tbdump on hand-made files (exact listings), on damaged files (a clear message and exit code 1,
// never a crash), and on everything tbgen writes.

#include "tools/tbdump/tbdump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "isam/index_file.h"
#include "isam/keyed_file.h"
#include "isam/keyed_format.h"
#include "isam/keyed_layer.h"
#include "platform/testing/temp_dir.h"
#include "tools/tbdump/text.h"
#include "tools/tbgen/books.h"
#include "tools/tbgen/installation.h"

namespace tb::dump {
namespace {

struct Result {
  int code;
  std::string out, err;
};

Result Tbdump(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = RunTbdump(args, out, err);
  return {code, out.str(), err.str()};
}

// Copies the record's memory as it stands, so it fits only trivially copyable types whose layout
// is that of the file, without padding: two RegisterEntryV3 have to make 114 bytes.
template <typename Rec>
std::string BytesOf(const Rec& rec) {
  std::string bytes(sizeof(Rec), '\0');
  std::memcpy(bytes.data(), &rec, sizeof(Rec));
  return bytes;
}

// Takes the bytes in the order of the machine. The files store the low byte first, so this matches
// them on a little-endian host.
std::string Int32(int32_t value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

// Record 0 of a keyed file.
std::string KeyedHeader(int32_t freeHead, int32_t freeCount, uint16_t recLen) {
  // As long as one record, so whatever is appended starts at record 1. recLen also goes into the
  // header, and the root page is 0.
  std::string bytes(recLen, '\0');
  HeaderToBytes({freeHead, freeCount, 0, recLen},
                std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  return bytes;
}

// Builds an entry of March 1989 whose amount and balance are the same Real6. Byte b0 is the
// exponent, offset by 0x81, and b5 holds the sign in its top bit and the leading fraction bits
// below: 0x84 and 0x20 give 2^3 * (1 + 32/128) = 10, while 0x87 and 0xC8 give -(2^6 * (1 +
// 72/128)) = -100.
RegisterEntryV3 Entry(int day, const char* text, uint8_t group, uint8_t item, uint8_t b0,
                      uint8_t b5) {
  RegisterEntryV3 e;
  e.EntryDate = {1989, 3, static_cast<uint8_t>(day), 5};
  e.Description.Assign(text);
  e.GroupNo = group;
  e.ItemNo = item;
  e.Amount.bytes = {b0, 0, 0, 0, 0, b5};
  e.Balance.bytes = {b0, 0, 0, 0, 0, b5};
  e.EntryMark = '*';
  return e;
}

TEST(TbdumpText, AmountsDatesAndStrings) {
  // 1234567.891 checks the rounding to cents and -0.5 the sign in front of a zero. The last value
  // is 2^64, one more than a uint64_t holds, so the digits cannot come from a 64-bit integer.
  const std::pair<double, const char*> amounts[] = {
      {1234567.891, "1,234,567.89"},
      {-0.5, "-0.50"},
      {0, "0.00"},
      {1989, "1,989.00"},
      {-12345678.5, "-12,345,678.50"},
      {18446744073709551616.0, "18,446,744,073,709,551,616.00"}};
  for (const auto& [value, text] : amounts) EXPECT_EQ(Amount(Real6::FromDouble(value)), text);
  EXPECT_EQ(ShortDate({1989, 1, 5, 4}), "05/Jan/89");
  EXPECT_EQ(ShortDate({1989, 0, 5, 4}), "05/***/89");
  CountedString<5> s;
  s.Assign(
      "\x1b"
      "E ");
  EXPECT_EQ(Counted(s), "[3]\"←E \"");  // no raw control byte reaches the terminal
  // A length above the capacity, as a damaged file may have it: the text shows both numbers, 9>5.
  // The nine bytes compared are the six up to the quote and the three of the UTF-8 arrow.
  s.length = 9;
  EXPECT_EQ(Counted(s).substr(0, 9), "[9>5]\"←");
}

TEST(Tbdump, ListsARegisterAsATable) {
  // Entering the directory lets the test pass a bare name, so the listing's File line is the same
  // on every run.
  TempDir dir(TempDir::Enter::kYes);
  RegisterEntryV3 second = Entry(4, "Transfer to Savings", 9, 1, 0x87, 0xC8);  // -100.0
  // Set after Assign, so only the length is wrong. The listing then shows all 35 bytes of the
  // field, 19 of text and 16 blanks.
  second.Description.length = 40;  // above the field's 35
  // 114 bytes are 2 records of 57 but no multiple of the 65 bytes of version 2, so the size alone
  // settles the version.
  WriteFileBytes(dir.PathOf("Account.007"),
                 BytesOf(Entry(3, "Opening Balance", 0, 0, 0x84, 0x20)) + BytesOf(second));
  const Result r = Tbdump({"Account.007"});
  EXPECT_EQ(r.out,
            "File:    Account.007\n"
            "Kind:    register, version 3 (by its size)\n"
            "Size:    114 bytes: 2 records of 57 bytes\n"
            "\n"
            "   Rec  Date       Cat              Amount         Balance  Mark  State  Description\n"
            "------------------------------------------------------------------------------------\n"
            "     0  03/Mar/89  0:0               10.00           10.00    42      0  "
            "[15]\"Opening Balance\"\n"
            "     1  04/Mar/89  9:1             -100.00         -100.00    42      0  "
            "[40>35]\"Transfer to Savings                \"\n");
  EXPECT_EQ(r.err,
            "tbdump: Account.007: record 1: Description holds length 40, above its capacity 35 "
            "(shown cut to 35)\n");
  EXPECT_EQ(r.code, kDumpDamaged);
}

TEST(Tbdump, ShowsTheHeaderAndFreeChainOfAKeyedFile) {
  TempDir dir(TempDir::Enter::kYes);
  BillRecV4 bill;
  bill.Bill.Description.Assign("Rent");
  bill.Bill.DueDate = {1989, 4, 1, 6};
  bill.Bill.PayByDate = {1989, 3, 28, 2};
  bill.Bill.AmountDue.bytes = {0x87, 0, 0, 0, 0, 0x48};  // 100.0
  // A free record starts with the number of the next free one, and -1 ends the chain; the rest is
  // filled up to the record length of 51.
  std::string freeRecord = Int32(-1);
  freeRecord.resize(51, '\0');
  // Record 0 is the header, 1 and 3 are bills and 2 is free, as FreeHead 2 and FreeCount 1 say.
  // Header and chain agree, so no problem may be reported.
  WriteFileBytes(dir.PathOf("Bills.Fil"),
                 KeyedHeader(2, 1, 51) + BytesOf(bill) + freeRecord + BytesOf(bill));
  // Asks in capitals for a file written as Bills.Fil: the name is matched in any case, and the
  // listing repeats it as it was typed.
  const Result r = Tbdump({"BILLS.FIL"});
  EXPECT_EQ(r.code, kDumpOk) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "File:    BILLS.FIL\n"
            "Kind:    bills file, version 4 (by its keyed-file header)\n"
            "Size:    204 bytes: 4 records of 51 bytes\n"
            "\n"
            "Keyed-file header (record 0):\n"
            "  FreeHead:             2\n"
            "  FreeCount:            1\n"
            "  RootPage:             0\n"
            "  RecLen:               51\n"
            "  free chain:           2 -> end\n"
            "\n"
            "  Rec  Status  Due        Pay By         Amount Due         Balance  Codes A B C D  "
            "Description\n"
            "-------------------------------------------------------------------------------------"
            "----------\n"
            "    1       0  01/Apr/89  28/Mar/89          100.00            0.00  0 0 0 0        "
            "[4]\"Rent\"\n"
            "    2  free, next -1\n"
            "    3       0  01/Apr/89  28/Mar/89          100.00            0.00  0 0 0 0        "
            "[4]\"Rent\"\n");
}

// Files made by the keyed-file layer itself read back sound: the container tbdump walks is the one
// the layer writes.
TEST(Tbdump, ReadsTheKeyedLayersOwnFiles) {
  TempDir dir(TempDir::Enter::kYes);
  KeyedLayer layer;
  InitKeyedFiles(layer);
  KeyedFileRec categories;
  KeyIndexRec index;
  MakeFile(layer, categories, "Category.Fil", sizeof(CategoryRecV4));
  MakeIndex(layer, index, "Category.Idx", 2, false);
  // Thirty keys do not fit on one index page, which holds at most 10, so the index has to spread
  // over several. Groups run from 1 to 10 and items from 0 to 2.
  for (int i = 0; i < 30; ++i) {
    CategoryRecV4 rec;
    rec.GroupNo = static_cast<uint8_t>(1 + i / 3);
    rec.ItemNo = static_cast<uint8_t>(i % 3);
    rec.Name.Assign("Category " + std::to_string(i));
    int32_t recNo = 0;
    AddRec(layer, categories, recNo, rec);
    // The braces make a string of exactly two bytes, so an item number of 0 is kept as a byte of
    // the key and does not end it.
    std::string key = {static_cast<char>(rec.GroupNo), static_cast<char>(rec.ItemNo)};
    AddKey(layer, index, recNo, key);
  }
  CloseFile(layer, categories);
  CloseIndex(layer, index);

  Result r = Tbdump({"Category.Fil"});
  EXPECT_EQ(r.code, kDumpOk) << r.err;
  EXPECT_NE(r.out.find("version 4 (by its keyed-file header)"), std::string::npos);
  EXPECT_NE(r.out.find("[11]\"Category 29\""), std::string::npos);
  r = Tbdump({"Category.Idx"});
  EXPECT_EQ(r.code, kDumpOk) << r.err;
  EXPECT_NE(r.out.find("Keys of 2 characters"), std::string::npos);
  // The last key comes from i = 29: group 1 + 29 / 3 = 10 and item 29 % 3 = 2, hence 0A 02. Its
  // record is 30, since record 0 is the header and the first category is record 1.
  EXPECT_NE(r.out.find("key [2] 0A 02  record      30"), std::string::npos) << r.out;
}

// Damaged and unrecognised files: each ends with a message naming what is wrong.
TEST(Tbdump, DamagedFilesGetAClearMessage) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  std::string codes(26 * 3, '\0');
  codes[0] = 50;  // the header announces 50 records
  std::string summary(240 * 4, '\0');
  summary[0] = static_cast<char>(0xFE);  // N = -2
  summary[1] = static_cast<char>(0xFF);
  std::string bills(55 * 3, '\0');
  bills[0] = static_cast<char>(0xF9);  // -7
  bills[1] = static_cast<char>(0xFF);
  // Record 1 points to 2 and 2 back to 1, so following the links alone would never end. Each
  // record is 4 bytes of link and 69 of filling, 73 in all.
  std::string looping =
      KeyedHeader(1, 2, 73) + Int32(2) + std::string(69, '\0') + Int32(1) + std::string(69, '\0');
  std::string outside = KeyedHeader(1, 1, 73) + Int32(9) + std::string(69, '\0');
  // The head of -1 says that the chain is empty, while the count says 3.
  std::string shortChain = KeyedHeader(-1, 3, 36) + std::string(36, '\0');
  // Two pages of 115 bytes with two faults on page 1: its first byte claims 11 items, and the
  // child that follows is page 7. Two cases below look for one message each.
  std::string badPage = KeyedHeader(-1, 0, 115) + std::string(1, '\x0B') + Int32(7);
  badPage.resize(230, '\0');
  std::string garbage(300, '\0');
  // The bytes that matter are 12 and 13, where the header keeps RecLen: 12 * 37 + 11 = 455 leaves
  // 0xC7 and 13 * 37 + 11 = 492 leaves 0xEC in a byte, and 0xECC7 is the 60615 of the message.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
  // The name matters as much as the size: 99 bytes are no multiple of 47, 51 or 55, so Bills.Fil
  // fits no version, while the same 99 bytes as Bill.New are taken as two records of 47 and a
  // partial one.
  const Case cases[] = {
      {"Control.Fil", std::string(45, '\3'),
       "its size, 45 bytes, fits no version of a control file"},
      {"TB.CFG", std::string(400, ' '), "fits no version of a configuration"},
      {"Codes.fil", codes,
       "the header announces 50 records (the header and the codes), beyond "
       "the file's end: it holds 3 records"},
      {"Summary.Fil", summary, "the header's count is -2, below zero: it names no records"},
      {"Bills.Fil", bills, "the header's count is -7, below zero: it names no records"},
      {"Register.Fil", looping, "the free chain loops back to record 1"},
      {"Register.Fil", outside, "the free chain goes on at record 9, outside the file"},
      {"Tb_Phon2.Fil", shortChain, "the free chain holds 0 records, the header's FreeCount says 3"},
      {"Category.Idx", badPage, "page 1 says it holds 11 items, above 10"},
      {"Category.Idx", badPage, "page 1: left child 7 lies outside the file"},
      {"Register.Fil", garbage, "record 0 is no keyed-file header: its RecLen is 60615"},
      // A chain that is empty by its head but not by its count, or the other way round, is no
      // header the keyed-file layer writes or opens: the file's size alone cannot tell.
      {"Category.Fil", KeyedHeader(-1, 1, 32) + std::string(64, '\0'),
       "fits more than one version of a category file"},
      {"Category.Fil", KeyedHeader(2, 0, 32) + std::string(64, '\0'),
       "fits more than one version of a category file"},
      {"Acc_Log.Fil", KeyedHeader(-1, 0, 73),
       "its RecLen is 73, not the 78 bytes of the records of a version-4 account list"},
      {"Tb_Remin.Fil", "", "empty, but a keyed file holds at least its header record"},
      {"Bill.New", std::string(47 * 2 + 5, '\0'),
       "ends in a partial record: 5 bytes after record 1"},
      {"Bills.Fil", std::string(47 * 2 + 5, '\0'), "its size, 99 bytes, fits no version"},
      {"TB.LOG", "Errors and comments\r\n", "not the name of a Tallybooks data file"},
      {"Summary.Tot", std::string(144 * 2, '\0'), "a summary totals file holds 3 records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(": ") + c.message);
    // A directory of its own for each case, because detection also looks at neighbouring files,
    // and one left by an earlier case could change the result.
    TempDir dir(TempDir::Enter::kYes);
    WriteFileBytes(dir.PathOf(c.name), c.bytes);
    const Result r = Tbdump({c.name});
    EXPECT_EQ(r.code, kDumpDamaged);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// Random bytes under every name and every forced version: a listing or a message, never a crash
// or a read out of bounds (the sanitizer build runs this too).
TEST(Tbdump, GarbageNeverCrashes) {
  const char* names[] = {
      "Control.Fil", "TB.CFG",       "Accounts.Fil", "Acc_Log.Fil", "Account.001",  "Register.Fil",
      "Codes.fil",   "Category.Fil", "Summary.Fil",  "Summary.Tot", "Bills.Fil",    "TB.PH1",
      "TB.PH2",      "Tb_Phon1.Fil", "Tb_Phon2.Fil", "TB.RMD",      "Tb_Remin.Fil", "TB.IN1",
      "TB.IN2",      "Tb_Inven.Fil", "Category.Idx"};
  // Shared by all names, so files written earlier stay and later names are judged next to garbage
  // neighbours.
  TempDir dir(TempDir::Enter::kYes);
  uint64_t state = 12345;
  for (const char* name : names) {
    for (size_t size : {1, 13, 14, 46, 115, 444, 3000}) {
      std::string bytes(size, '\0');
      for (char& c : bytes) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Takes the top byte, because the low bits of such a generator repeat after short periods.
        c = static_cast<char>(state >> 56);
      }
      // Of the sizes above only 444 and 3000 pass this test. The two bytes are 115 with the low
      // byte first; 444 bytes then hold three whole pages and 99 bytes over.
      if (size >= 14 && size % 3 == 0) {  // an index's RecLen, so that its pages are read
        bytes[12] = 115;
        bytes[13] = 0;
      }
      WriteFileBytes(dir.PathOf(name), bytes);
      for (const char* version : {"0", "2", "3", "4"}) {
        std::vector<std::string> args = {name};
        if (version[0] != '0') args = {"--data-version", version, name};
        const Result r = Tbdump(args);
        EXPECT_TRUE(r.code == kDumpOk || r.code == kDumpDamaged) << name << " " << size;
        // The exit code and err have to agree: a damaged file has a message, and a sound one has
        // none.
        EXPECT_EQ(r.code == kDumpDamaged, !r.err.empty()) << name << " " << size;
      }
    }
  }
}

TEST(Tbdump, AnAmbiguousSizeNeedsTheVersionSaid) {
  TempDir dir(TempDir::Enter::kYes);
  WriteFileBytes(dir.PathOf("Account.003"), std::string(57 * 65, '\0'));  // 65 x 57 or 57 x 65
  Result r = Tbdump({"Account.003"});
  EXPECT_EQ(r.code, kDumpDamaged);
  EXPECT_NE(r.err.find("fits more than one version"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--data-version"), std::string::npos);

  r = Tbdump({"--data-version", "3", "Account.003"});
  EXPECT_EQ(r.code, kDumpOk) << r.err;
  EXPECT_NE(r.out.find("65 records of 57 bytes"), std::string::npos);

  // The directory's control file tells.
  WriteFileBytes(dir.PathOf("Control.Fil"), std::string(65 * 5, '\0'));
  // Same file and no option: the neighbour now settles it as 57 records of 65 bytes.
  r = Tbdump({"Account.003"});
  EXPECT_EQ(r.code, kDumpOk) << r.err;
  EXPECT_NE(r.out.find("version 2 (by the other files of its directory)"), std::string::npos);
}

TEST(Tbdump, UsageAndMissingFiles) {
  EXPECT_EQ(Tbdump({}).code, kDumpUsage);
  EXPECT_EQ(Tbdump({"--data-version", "5", "x"}).code, kDumpUsage);
  EXPECT_EQ(Tbdump({"--data-version"}).code, kDumpUsage);
  EXPECT_EQ(Tbdump({"--frobnicate", "x"}).code, kDumpUsage);
  EXPECT_EQ(Tbdump({"--compare", "/tmp"}).err,
            "tbdump: --compare needs two directories, BEFORE and AFTER\nTry 'tbdump --help'.\n");
  EXPECT_EQ(Tbdump({"--compare", "/tmp", "/tmp", "--summary", "/tmp"}).code, kDumpUsage);
  EXPECT_EQ(Tbdump({"--compare", "/tmp", "/tmp", "x"}).code, kDumpUsage);
  const Result help = Tbdump({"--help"});
  EXPECT_EQ(help.code, kDumpOk);
  EXPECT_NE(help.out.find("Usage: tbdump"), std::string::npos);
  EXPECT_EQ(Tbdump({"--version"}).out.rfind("tbdump ", 0), 0u);

  TempDir dir(TempDir::Enter::kYes);
  // A missing file is no bad usage: the command line was understood, so the code is 1 and not 2.
  const Result missing = Tbdump({"Bills.Fil"});
  EXPECT_EQ(missing.code, kDumpDamaged);
  EXPECT_EQ(missing.err, "tbdump: Bills.Fil: cannot be read: File not found.\n");
  EXPECT_EQ(Tbdump({"--data-version", "4", "Control.Fil"}).code, kDumpDamaged);
  // After "--" a name that starts with "-" is a file, not an option.
  EXPECT_EQ(Tbdump({"--", "-old/Bills.Fil"}).err,
            "tbdump: -old/Bills.Fil: cannot be read: Path not found.\n");
}

// Every file tbgen writes reads back whole; with --faults exactly the damaged ones say so.
TEST(Tbdump, ReadsBackEverythingTbgenWrites) {
  for (int version : {2, 3}) {
    for (bool faults : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (faults ? " with faults" : ""));
      TempDir dir;
      gen::GenOptions options;
      options.outDir = dir.PathOf("out");
      options.dataVersion = version;
      options.registers = 400;
      options.faults = faults;
      options.config = 1;
      gen::WriteInstallation(options, gen::GenerateBooks(options));
      for (const auto& entry : std::filesystem::recursive_directory_iterator(options.outDir)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || entry.path().filename() == "TB.EXE") continue;
        const Result r = Tbdump({path});
        // With faults only Account.001 of 1989 is damaged, and in version 2 also that year's
        // Bills.Fil; files of the same name in other years must read as sound.
        const bool damaged = faults && path.find("1989") != std::string::npos &&
                             (entry.path().filename() == "Account.001" ||
                              (version == 2 && entry.path().filename() == "Bills.Fil"));
        EXPECT_EQ(r.code, damaged ? kDumpDamaged : kDumpOk) << path << "\n" << r.err;
        EXPECT_EQ(r.err.empty(), !damaged) << path << "\n" << r.err;
        // TB.CFG is reported as version 3 even among books of version 2.
        EXPECT_NE(r.out.find("version " +
                             std::to_string(entry.path().filename() == "TB.CFG" ? 3 : version)),
                  std::string::npos)
            << path;
      }
    }
  }
}

}  // namespace
}  // namespace tb::dump
