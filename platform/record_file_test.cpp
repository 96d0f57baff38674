/*
 * Checks RecordFile against real files in a temporary directory: the bytes on disk, the result
 * codes and the position after each kind of operation. Small tests fix single rules with contents
 * short enough to work out by hand, and one long random run compares the file with a string that
 * models it. Most tests enter their TempDir so that plain names resolve there, and look at the
 * disk after a Close or Commit, since writes may still be buffered before that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>

#include "platform/files.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

std::string Record(char fill, uint32_t length) { return std::string(length, fill); }

// Where two long byte strings first differ, for a readable failure ("" when equal).
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  // "abc" against "abd" gives sizes 3 and 3 and byte 2. When one string is the start of the other,
  // the byte named is the length of the shorter.
  if (actual == expected) return "";
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at byte " + std::to_string(at);
}

TEST(RecordFileTest, WritesExactBytesAndReadsThemBackUnderAnyCase) {
  TempDir dir(TempDir::Enter::kYes);
  RecordFile file;
  ASSERT_EQ(file.Create("Test.Dat", 4), kOk);
  for (const char* r : {"AAAA", "BBBB", "CCCC"}) ASSERT_EQ(file.Write(r), kOk);
  // The position counts records, not bytes: three writes of 4 bytes make it 3.
  EXPECT_EQ(file.Position(), 3u);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("Test.Dat")), "AAAABBBBCCCC");

  ASSERT_EQ(file.Open("TEST.DAT", 4), kOk);
  // Path gives back the spelling passed to Open, not the on-disk "Test.Dat".
  EXPECT_EQ(file.Path(), "TEST.DAT");
  uint32_t records = 0;
  ASSERT_EQ(file.Size(records), kOk);
  EXPECT_EQ(records, 3u);
  char buffer[4];
  // Record 1 starts at byte 1 * 4 = 4, which is where "BBBB" lies.
  ASSERT_EQ(file.Seek(1), kOk);
  ASSERT_EQ(file.Read(buffer), kOk);
  EXPECT_EQ(std::string(buffer, 4), "BBBB");
  EXPECT_EQ(file.Close(), kOk);
  EXPECT_EQ(file.Close(), kFileNotOpen);
}

TEST(RecordFileTest, CreatingUnderAnotherCaseReusesTheEntry) {
  TempDir dir(TempDir::Enter::kYes);
  WriteFileBytes(dir.PathOf("Bills.Fil"), "old contents");
  RecordFile file;
  // The old contents are longer than the 2 bytes written, so a file that was not truncated would
  // show its old tail below.
  ASSERT_EQ(file.Create("BILLS.FIL", 2), kOk);
  ASSERT_EQ(file.Write("xy"), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("Bills.Fil")), "xy");
  FoundEntry found;
  // The directory listing shows that the entry kept its own spelling and was not renamed to the
  // one given to Create.
  ASSERT_EQ(FindFirst("*.*", 0, found), kOk);
  EXPECT_EQ(found.name, "Bills.Fil");
}

TEST(RecordFileTest, TrailingPartialRecordIsNoRecord) {
  TempDir dir(TempDir::Enter::kYes);
  WriteFileBytes(dir.PathOf("odd.fil"), "0123456789");
  RecordFile file;
  ASSERT_EQ(file.Open("odd.fil", 4), kOk);
  uint32_t records = 0;
  uint64_t bytes = 0;
  ASSERT_EQ(file.Size(records), kOk);
  ASSERT_EQ(file.ByteSize(bytes), kOk);
  // 10 / 4 = 2 whole records; the 2 bytes left over count in ByteSize alone.
  EXPECT_EQ(records, 2u);
  EXPECT_EQ(bytes, 10u);
  char buffer[4] = {'-', '-', '-', '-'};
  ASSERT_EQ(file.Seek(2), kOk);
  EXPECT_EQ(file.Read(buffer), kDiskReadError);
  EXPECT_EQ(std::string(buffer, 4), "----");  // untouched
  EXPECT_EQ(file.Position(), 2u);             // not moved on
  // Seek accepts a position wholly past the end (byte 28 of 10); it is the read there that fails.
  ASSERT_EQ(file.Seek(7), kOk);
  EXPECT_EQ(file.Read(buffer), kDiskReadError);
}

TEST(RecordFileTest, SeekReadWriteAndTruncateSeeTheBufferedData) {
  TempDir dir(TempDir::Enter::kYes);
  RecordFile file;
  ASSERT_EQ(file.Create("mixed.fil", 3), kOk);
  for (char c = 'a'; c < 'k'; ++c) ASSERT_EQ(file.Write(Record(c, 3).data()), kOk);
  char buffer[3];
  ASSERT_EQ(file.Seek(3), kOk);
  ASSERT_EQ(file.Read(buffer), kOk);
  EXPECT_EQ(std::string(buffer, 3), "ddd");
  // Reading record 3 left the position at 4, so this write replaces "eee" without a seek.
  ASSERT_EQ(file.Write("XYZ"), kOk);  // record 4, right after the read
  ASSERT_EQ(file.Seek(4), kOk);
  ASSERT_EQ(file.Read(buffer), kOk);
  EXPECT_EQ(std::string(buffer, 3), "XYZ");
  // The file holds 10 records, 30 bytes. Writing record 12 at byte 36 leaves a gap of 6 zero bytes
  // and makes 13 records, 39 bytes.
  ASSERT_EQ(file.Seek(12), kOk);  // past the end: records 10 and 11 read as zeros
  ASSERT_EQ(file.Write("end"), kOk);
  uint32_t records = 0;
  ASSERT_EQ(file.Size(records), kOk);
  EXPECT_EQ(records, 13u);
  ASSERT_EQ(file.Seek(10), kOk);
  ASSERT_EQ(file.Read(buffer), kOk);
  EXPECT_EQ(std::string(buffer, 3), std::string(3, '\0'));
  ASSERT_EQ(file.Commit(), kOk);  // durable and visible to the host before the close
  EXPECT_EQ(ReadFileBytes(dir.PathOf("mixed.fil")),
            "aaabbbcccdddXYZfffggghhhiiijjj" + std::string(6, '\0') + "end");

  // Cuts at byte 2 * 3 = 6. The position stays at 2, now the end of the file, so the read fails
  // and "new" becomes record 2.
  ASSERT_EQ(file.Seek(2), kOk);
  ASSERT_EQ(file.Truncate(), kOk);
  ASSERT_EQ(file.Size(records), kOk);
  EXPECT_EQ(records, 2u);
  EXPECT_EQ(file.Read(buffer), kDiskReadError);
  ASSERT_EQ(file.Write("new"), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("mixed.fil")), "aaabbbnew");
}

// Random seeks, reads, writes, truncations and reopenings of a file several buffer windows
// long, against the same operations on a string.
TEST(RecordFileTest, RandomOperationsMatchAModel) {
  TempDir dir(TempDir::Enter::kYes);
  constexpr uint32_t kLength = 13;
  constexpr uint32_t kSpan = 20000;  // records: about four windows
  // The fixed seed, with the engine's raw output reduced by %, gives the same steps on each run,
  // so a step number in a failure message can be reproduced.
  std::mt19937 random(20240601);
  std::string model;
  RecordFile file;
  ASSERT_EQ(file.Create("model.fil", kLength), kOk);
  // Follows what the file's own position should be; it has to change exactly when a successful
  // operation moves the file.
  uint32_t position = 0;
  for (int step = 0; step < 40000; ++step) {
    // Out of 100: 8 seeks, 42 writes, 48 reads, 1 truncation and 1 reopening.
    const int action = static_cast<int>(random() % 100);
    if (action < 8) {
      position = random() % kSpan;
      ASSERT_EQ(file.Seek(position), kOk);
    } else if (action < 50) {
      // From a record of the file's record length, and from a byte buffer.
      std::array<char, kLength> bytes;
      bytes.fill(static_cast<char>('A' + random() % 26));
      // The low byte of the step tells apart records that drew the same fill letter, so stale data
      // is more likely to be noticed.
      bytes[0] = static_cast<char>(step);
      // Both calls pick the template overload. &bytes has the size of a record, 13, and can use
      // the fixed-size copy; bytes.data() makes Record a char of size 1, which does not match the
      // record length, so the copy goes by that length.
      ASSERT_EQ(step % 2 == 0 ? file.Write(&bytes) : file.Write(bytes.data()), kOk);
      const std::string record(bytes.data(), kLength);
      const uint64_t offset = uint64_t{position} * kLength;
      // Growing with zeros models the records skipped by a seek past the end. In an empty model, a
      // write at position 5 starts at byte 65 and brings the size to 78.
      if (model.size() < offset + kLength) model.resize(offset + kLength, '\0');
      model.replace(offset, kLength, record);
      ++position;
    } else if (action < 98) {
      // Into a record of the file's record length, into a byte buffer, and seen in place.
      std::array<char, kLength> record;
      char* buffer = record.data();
      auto read = [&] {
        if (step % 3 == 2) {
          std::array<char, kLength> spare;
          ResultCode code = kOk;
          const std::array<char, kLength>* seen = file.ReadInPlace(spare, code);
          EXPECT_EQ(seen == nullptr, code != kOk);
          // Copied at once, because the pointer may lead into the buffer's window and is valid
          // until the next operation only.
          if (seen != nullptr) record = *seen;
          return code;
        }
        return step % 3 == 0 ? file.Read(&record) : file.Read(buffer);
      };
      const uint64_t offset = uint64_t{position} * kLength;
      // The model decides which result is due. On a failed read the position must not move, so the
      // model's stays too.
      if (offset + kLength <= model.size()) {
        ASSERT_EQ(read(), kOk) << step;
        ASSERT_EQ(std::string(buffer, kLength), model.substr(offset, kLength)) << step;
        ++position;
      } else {
        ASSERT_EQ(read(), kDiskReadError) << step;
      }
    } else if (action < 99) {
      ASSERT_EQ(file.Truncate(), kOk);
      // min keeps the model from growing, since a truncation past the end leaves the file as it
      // is.
      model.resize(std::min<uint64_t>(model.size(), uint64_t{position} * kLength));
    } else {
      ASSERT_EQ(file.Close(), kOk);
      // Closing hands over the buffered writes, so the whole file on disk can be compared here.
      ASSERT_EQ(FirstDifference(ReadFileBytes(dir.PathOf("model.fil")), model), "") << step;
      ASSERT_EQ(file.Open("MODEL.FIL", kLength), kOk);
      // Open starts at record 0, so the position has to be restored to match the model.
      ASSERT_EQ(file.Seek(position), kOk);
    }
  }
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(FirstDifference(ReadFileBytes(dir.PathOf("model.fil")), model), "");
}

// A read in place is one file operation, as a read is: a fault armed for it is its result, and
// the position stays.
TEST(RecordFileTest, AReadInPlaceCountsAsOneOperation) {
  TempDir dir(TempDir::Enter::kYes);
  WriteFileBytes(dir.PathOf("two.fil"), "abcdef");
  RecordFile file;
  ASSERT_EQ(file.Open("two.fil", 3, FileAccess::kReadOnly), kOk);
  std::array<char, 3> spare{};
  ResultCode code = kOk;
  const uint64_t before = FileOperationCount();
  ASSERT_NE(file.ReadInPlace(spare, code), nullptr);
  EXPECT_EQ(FileOperationCount(), before + 1);
  // Armed after the first read, so it strikes the read of record 1.
  FailFileOperation(1, kDiskReadError);
  EXPECT_EQ(file.ReadInPlace(spare, code), nullptr);
  EXPECT_EQ(code, kDiskReadError);
  EXPECT_EQ(file.Position(), 1u);
  // The fault is used up and the position is still 1, so the same record can now be read.
  const std::array<char, 3>* second = file.ReadInPlace(spare, code);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::string(second->data(), 3), "def");
  EXPECT_EQ(file.ReadInPlace(spare, code), nullptr);
  EXPECT_EQ(code, kDiskReadError);  // the end of the file
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(file.ReadInPlace(spare, code), nullptr);
  EXPECT_EQ(code, kFileNotOpen);
  // Clears the fault state so that none of it reaches a later test.
  ClearFileFaults();
}

TEST(RecordFileTest, ReadOnlyFileRefusesWrites) {
  TempDir dir(TempDir::Enter::kYes);
  WriteFileBytes(dir.PathOf("help.hlp"), "abcdef");
  RecordFile file;
  ASSERT_EQ(file.Open("HELP.HLP", 3, FileAccess::kReadOnly), kOk);
  char buffer[3];
  ASSERT_EQ(file.Read(buffer), kOk);
  // The refusal comes from Write itself and not from a later hand-over, so Close has nothing to
  // report and gives kOk.
  EXPECT_EQ(file.Write("xyz"), kAccessDenied);
  EXPECT_EQ(file.Truncate(), kAccessDenied);
  EXPECT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("help.hlp")), "abcdef");
}

TEST(RecordFileTest, OpenAndUseErrors) {
  TempDir dir(TempDir::Enter::kYes);
  MakeHostDirectories(dir.PathOf("Sub"));
  RecordFile file;
  char buffer[4];
  // Nothing has been opened yet, so there is no state behind the object; these calls must give a
  // code and not follow a null pointer.
  EXPECT_EQ(file.Read(buffer), kFileNotOpen);
  EXPECT_EQ(file.Write(buffer), kFileNotOpen);
  EXPECT_EQ(file.Seek(0), kFileNotOpen);
  EXPECT_EQ(file.Close(), kFileNotOpen);
  EXPECT_EQ(file.Open("missing.fil", 4), kFileNotFound);
  EXPECT_EQ(file.Path(), "missing.fil");  // named for the error report all the same
  // A missing directory gives kPathNotFound, unlike the missing file above, and Create does not
  // make the directory.
  EXPECT_EQ(file.Open("nodir\\missing.fil", 4), kPathNotFound);
  EXPECT_EQ(file.Create("nodir\\new.fil", 4), kPathNotFound);
  EXPECT_EQ(file.Open("D:\\DATA\\CODES.FIL", 4), kPathNotFound);
  EXPECT_EQ(file.Create("D:\\DATA\\CODES.FIL", 4), kPathNotFound);
  // A directory is refused under any case, both for opening and for creating.
  EXPECT_EQ(file.Open("sub", 4), kAccessDenied);
  EXPECT_EQ(file.Create("SUB", 4), kAccessDenied);
  EXPECT_EQ(file.Create("zero.fil", 0), kInvalidAccessCode);
  EXPECT_FALSE(file.IsOpen());
}

TEST(RecordFileTest, DestroyingAnOpenFileWritesWhatIsBuffered) {
  TempDir dir(TempDir::Enter::kYes);
  {
    // The inner scope ends the file's life without a Close, so the destructor alone has to write
    // the 2 buffered bytes before the check.
    RecordFile file;
    ASSERT_EQ(file.Create("left.fil", 2), kOk);
    ASSERT_EQ(file.Write("ab"), kOk);
  }  // as when a program stops half-way
  EXPECT_EQ(ReadFileBytes(dir.PathOf("left.fil")), "ab");
}

// /dev/full takes every open and refuses every write with ENOSPC: the buffered records fail
// when they are handed over, and keep failing rather than being dropped.
TEST(RecordFileTest, AFullDiskIsReportedWhenTheBufferIsHandedOver) {
  RecordFile file;
  ASSERT_EQ(file.Open("/dev/full", 4), kOk);
  // Succeeds because the 4 bytes go no further than the buffer; the host first refuses them at the
  // Commit.
  ASSERT_EQ(file.Write("abcd"), kOk);
  EXPECT_EQ(file.Commit(), kDiskWriteError);
  EXPECT_EQ(file.Commit(), kDiskWriteError);
  EXPECT_EQ(file.Close(), kDiskWriteError);
  // Closed in spite of the error, so the handle can be used for another file.
  EXPECT_FALSE(file.IsOpen());

  // TextFile keeps the same rule, with Flush as the hand-over that fails first.
  TextFile text;
  ASSERT_EQ(text.Create("/dev/full"), kOk);
  ASSERT_EQ(text.WriteLine("line"), kOk);
  EXPECT_EQ(text.Flush(), kDiskWriteError);
  EXPECT_EQ(text.Close(), kDiskWriteError);
}

TEST(RecordFileTest, MovedFileKeepsWorking) {
  TempDir dir(TempDir::Enter::kYes);
  RecordFile first;
  ASSERT_EQ(first.Create("moved.fil", 2), kOk);
  ASSERT_EQ(first.Write("ab"), kOk);
  // The move takes over the state with its position and unwritten "ab", so "cd" lands as record 1
  // and both reach the disk when second closes.
  RecordFile second = std::move(first);
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(first.Close(), kFileNotOpen);
  ASSERT_EQ(second.Write("cd"), kOk);
  ASSERT_EQ(second.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("moved.fil")), "abcd");
}

}  // namespace
}  // namespace tb
