// tbdump --check on tbgen's books converted to version 4 by upgrade34: sound books give no line
// and exit code 0; each kind of damage gives exit code 1 and a line naming its file and record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Copies the four bytes with memcpy because the offsets used here, such as 73, need not be aligned
// for an int32_t. The value is read in the host's byte order, and the caller must keep at + 4
// within the string.
int32_t Int32At(const std::string& bytes, size_t at) {
  int32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}
// Overwrites four bytes in place and never grows the string, so the offset must lie inside the
// file already read.
void PutInt32(std::string& bytes, size_t at, int32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

// Rewrites file `path` through `change`.
void Edit(const std::string& path, const std::function<void(std::string&)>& change) {
  // The whole file is held in memory, so a change may alter its length as well as its bytes; the
  // summary cases shorten it.
  std::string bytes = ReadFileBytes(path);
  change(bytes);
  WriteFileBytes(path, bytes);
}

constexpr size_t kIndexPage = 115;  // pages of a key of 2 characters
// An item has DataRef in bytes 0 to 3, the child in 4 to 7 and the key in 8 to 10. Items start at
// byte 5 of a page, so ten of them fill it: 5 + 10 * 11 = 115.
constexpr size_t kIndexSlot = 11;

// Changes the first year of `data`'s books; `expected` is the start of the line that names the
// damage, after the year directory, and `detail` a part of it further on.
struct Damage {
  const char* what;
  std::function<void(const std::string& year)> apply;
  std::string expected, detail;
};

// The books are generated and upgraded once and shared by the tests through sound_, so a test that
// changes files must work on a Copy().
class CheckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sound_ = new TempDir;
    ProgramRun gen = GenerateBooks(sound_->Path(), {"--data-version", "3", "--seed", "11",
                                                    "--registers", "120", "--years", "2"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
    ProgramRun up = RunProgram("upgrade34", {}, sound_->PathOf("DATA"), "y",
                               {{"PATH", sound_->PathOf("nowhere")}, {"TB", sound_->PathOf("TB")}});
    ASSERT_EQ(up.exitCode, 0) << up.output;
  }
  static void TearDownTestSuite() { delete sound_; }

  // A copy of the sound books to damage.
  std::string Copy() {
    // Without an overwrite option fs::copy fails on files that already exist, so a caller must
    // remove one copy before asking for the next.
    fs::copy(sound_->Path(), copy_.PathOf("books"), fs::copy_options::recursive);
    return copy_.PathOf("books");
  }

  static TempDir* sound_;
  TempDir copy_;
};
TempDir* CheckTest::sound_ = nullptr;

ProgramRun Check(const std::string& dir) { return RunProgram("tbdump", {"--check", dir}, dir, ""); }

TEST_F(CheckTest, SoundBooksGiveNoLineWhicheverDirectoryIsNamed) {
  for (const std::string& dir :
       {sound_->Path(), sound_->PathOf("DATA"), sound_->PathOf("DATA/1990")}) {
    const ProgramRun run = Check(dir);
    EXPECT_EQ(run.exitCode, 0) << dir << "\n" << run.output;
    EXPECT_EQ(run.output, "") << dir;
  }
}

TEST_F(CheckTest, EachDamageIsNamedWithItsFileAndRecord) {
  const Damage damages[] = {
      {"a looped free chain",
       [](const std::string& year) {
         Edit(year + "/Register.Fil", [](std::string& b) {
           // Records are 73 bytes and the header is record 0, so record n starts at n * 73, where
           // a free record holds the number of the next one. Record 2 holds the link back, so it
           // is the one named.
           PutInt32(b, 0, 1);  // FreeHead 1, FreeCount 2: 1 -> 2 -> 1
           PutInt32(b, 4, 2);
           PutInt32(b, 73, 2);
           PutInt32(b, 2 * 73, 1);
         });
       },
       "/Register.Fil: record 2: ", "the free chain loops back to record 1"},
      {"a header's free count beyond the file",
       [](const std::string& year) {
         // FreeHead stays as it was; the count alone is made impossible.
         Edit(year + "/Bills.Fil", [](std::string& b) { PutInt32(b, 4, 1000); });
       },
       "/Bills.Fil: record 0: ", "FreeCount 1000) does not fit the file's"},
      {"a wrong record length in a header",
       [](const std::string& year) {
         // One byte is enough, since both 78 and 77 fit in the lowest byte of the length.
         Edit(year + "/Acc_Log.Fil", [](std::string& b) { b[12] = 77; });
       },
       "/Acc_Log.Fil: record 0: ", "record length of 77, not 78"},
      {"an index key out of order",
       [](const std::string& year) {
         Edit(year + "/Category.Idx", [](std::string& b) {
           // The header's int32 at byte 8 is the root's page number. Page 3, for example, would
           // start at byte 345.
           const size_t root = static_cast<size_t>(Int32At(b, 8)) * kIndexPage;
           for (size_t at : {0, 8, 9, 10}) {  // DataRef and key of items 1 and 2, not the children
             // DataRef moves as one block of 4 bytes, the key byte by byte. Because they move
             // together, each key still points at its own record and only the order is wrong.
             const size_t width = at == 0 ? 4 : 1;
             const std::string first = b.substr(root + 5 + at, width);
             b.replace(root + 5 + at, width, b.substr(root + 5 + kIndexSlot + at, width));
             b.replace(root + 5 + kIndexSlot + at, width, first);
           }
         });
       },
       "/Category.Idx: record ", "is not above the key before it"},
      {"an index entry pointing at a free record",
       [](const std::string& year) {
         Edit(year + "/Category.Fil", [](std::string& b) {
           // Records count from 0: a file of 640 bytes holds 20, the last being 19. The header
           // then names it as the only free record and its -1 ends the chain, so the free chain
           // itself is sound and the fault shows in the index that still refers to it.
           const int32_t last = static_cast<int32_t>(b.size() / 32 - 1);
           PutInt32(b, 0, last);
           PutInt32(b, 4, 1);
           PutInt32(b, static_cast<size_t>(last) * 32, -1);
         });
       },
       "/Category.Idx: record ", ", a free record"},
      {"a register record of an unlisted account",
       [](const std::string& year) {
         // Byte 51 of a register record holds its account number; 73 + 51 is that byte in record
         // 1.
         Edit(year + "/Register.Fil", [](std::string& b) { b[73 + 51] = char(250); });
       },
       "/Register.Fil: record 1: ", "account 250 is not in"},
      {"a summary file one record short of the categories",
       [](const std::string& year) {
         // The count includes the header record. With 20 categories the summary keeps records 0 to
         // 18, and record 19 is missing.
         const size_t categories = ReadFileBytes(year + "/Category.Fil").size() / 32;
         Edit(year + "/Summary.Fil", [&](std::string& b) { b.resize((categories - 1) * 148); });
       },
       "/Summary.Fil: record ", "missing: the summary of record"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // Each case starts from sound books, so damage from an earlier case can't cause or hide a
    // line.
    const std::string books = Copy();
    damage.apply(books + "/DATA/1989");
    const ProgramRun run = Check(books);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr(books + "/DATA/1989" + damage.expected)) << run.output;
    EXPECT_THAT(run.output, HasSubstr(damage.detail)) << run.output;
    // The checks above are EXPECTs, which don't leave the loop on failure, so this removal is
    // still reached and the next Copy() finds its target free.
    fs::remove_all(books);
  }
}

TEST_F(CheckTest, AVersion4YearWithoutItsAccountListIsNamed) {
  const std::string books = Copy();
  fs::remove(books + "/DATA/1990/Acc_Log.Fil");
  const ProgramRun run = Check(books + "/DATA");
  EXPECT_EQ(run.exitCode, 1);
  // Comparing the whole output also proves that the missing list sets off no further lines and
  // that 1989 stays silent.
  EXPECT_EQ(run.output, books + "/DATA/1990/Acc_Log.Fil: missing\n");
  fs::remove_all(books);
}

// Books of version 2 or 3 as tbgen writes them, with or without the faults of real files.
struct OldBooks {
  int version;
  bool faults;
  std::vector<std::string> lines;  // after the installation's directory
};

TEST(CheckOldYearsTest, TheFaultsOfOldBooksAreNamedAndSoundBooksGiveNoLine) {
  const OldBooks cases[] = {
      {2, false, {}},
      {3, false, {}},
      {2,
       true,
       {"/DATA/1989/Account.001: ends in a part record of 15 bytes after record 40 (records of 65 "
        "bytes)",
        "/DATA/1989/Control.Fil: record 11: account 20 has no register Account.020",
        "/DATA/1989/Bills.Fil: record 0: BillRecords is 19, but the file holds 14 records"}},
      {3,
       true,
       {"/DATA/1989/Account.001: ends in a part record of 15 bytes after record 40 (records of 57 "
        "bytes)",
        "/DATA/1989/Accounts.Fil: record 7: account 20 has no register Account.020"}},
  };
  for (const OldBooks& books : cases) {
    SCOPED_TRACE("version " + std::to_string(books.version) + (books.faults ? " faults" : ""));
    // A new directory for each case keeps files of one version from mixing with the other's.
    TempDir root;
    std::vector<std::string> options = {
        "--data-version", std::to_string(books.version), "--seed", "5", "--registers", "150"};
    if (books.faults) options.push_back("--faults");
    ASSERT_EQ(GenerateBooks(root.Path(), options).exitCode, 0);
    // Stays empty for sound books, so the same comparison then demands that nothing is printed.
    std::string expected;
    for (const std::string& line : books.lines) expected += root.Path() + line + "\n";
    const ProgramRun run = Check(root.Path());
    EXPECT_EQ(run.exitCode, books.faults ? 1 : 0);
    EXPECT_EQ(run.output, expected);
  }
}

TEST(CheckOldYearsTest, AVersion3SummaryFileShortOfTheCategoriesIsNamed) {
  TempDir root;
  ASSERT_EQ(GenerateBooks(root.Path(), {"--data-version", "3", "--years", "1"}).exitCode, 0);
  const std::string year = root.PathOf("DATA/1989");
  const size_t categories = ReadFileBytes(year + "/Category.Fil").size() / 32;
  // Version 3 summary records are 144 bytes, against 148 in version 4. With 20 categories the file
  // is cut to 19 * 144 = 2736 bytes, and record 19 is reported.
  Edit(year + "/Summary.Fil", [&](std::string& b) { b.resize((categories - 1) * 144); });
  const ProgramRun run = Check(root.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, year + "/Summary.Fil: record " + std::to_string(categories - 1) +
                            ": missing: the summary of record " + std::to_string(categories - 1) +
                            " of " + year + "/Category.Fil\n");
}

TEST(CheckUsageTest, ACheckWithoutDirectoryIsBadUsage) {
  TempDir dir;
  // Exit code 2 means wrong arguments: no directory, or a file name after it. A well-formed call
  // on a directory that doesn't exist gives 1, the same code as damaged books.
  EXPECT_EQ(RunProgram("tbdump", {"--check"}, dir.Path(), "").exitCode, 2);
  EXPECT_EQ(RunProgram("tbdump", {"--check", dir.Path(), "Control.Fil"}, dir.Path(), "").exitCode,
            2);
  EXPECT_EQ(RunProgram("tbdump", {"--check", dir.PathOf("none")}, dir.Path(), "").exitCode, 1);
}

}  // namespace
}  // namespace tb::e2e
