/*
 * Runs the keyed-file operations on real files and compares the resulting bytes with images built
 * by hand. The first tests follow successful calls: numbering, reuse of free records, growth of
 * the file and the two failures that are only returned. A table of fatal cases then prepares
 * Data.Fil, runs one action and checks the status of the stop together with the file, record and
 * operation named in KEYFILE.ERR. The helpers that build damaged chains and failing appends serve
 * that table.
 */
#include "isam/keyed_file.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "isam/keyed_status.h"
#include "isam/keyed_test_support.h"

namespace tb {
namespace {

using test::HeaderBytes;
using test::Le32;
using test::RecordBytes;

class KeyedFileTest : public test::KeyedTest {
 protected:
  // The span points into the caller's string, which must outlive its use.
  std::span<const std::byte> Bytes(const std::string& record) {
    return std::as_bytes(std::span(record.data(), record.size()));
  }
  int32_t Add(const std::string& record) {
    // Starts at -1, which AddRec does not hand out, so a number that was not set shows up in the
    // test.
    int32_t recNo = -1;
    AddRec(layer, file, recNo, Bytes(record));
    return recNo;
  }

  KeyedFileRec file;
};

TEST_F(KeyedFileTest, NewFileHoldsOnlyItsHeader) {
  MakeFile(layer, file, "Bills.Fil", 51);
  ASSERT_TRUE(layer.KeyedOK);
  EXPECT_EQ(FileRecCount(file), 1);
  CloseFile(layer, file);
  // The file is exactly one record long: no free head (-1), no free records, root 0 and the length
  // 51.
  EXPECT_EQ(FileBytes("Bills.Fil"), HeaderBytes(-1, 0, 0, 51));
}

TEST_F(KeyedFileTest, RecordsAreNumberedFromOneAndReadBack) {
  MakeFile(layer, file, "Data.Fil", 20);
  const std::string a = RecordBytes(0, 'a', 20), b = RecordBytes(0, 'b', 20);
  EXPECT_EQ(Add(a), 1);
  EXPECT_EQ(Add(b), 2);
  // A write at the record count extends the file without counting the record.
  PutRec(layer, file, 3, Bytes(a));
  EXPECT_EQ(FileRecCount(file), 3);
  // Number 3 is given out although the file already holds a record there, because numbers come
  // from RecCount and not from the file's length. The 'a' record written by PutRec is overwritten,
  // hence a, b, b at the end.
  EXPECT_EQ(Add(b), 3);
  std::string back(20, '\0');
  GetRec(layer, file, 1, std::as_writable_bytes(std::span(back.data(), back.size())));
  EXPECT_EQ(back, a);
  CloseFile(layer, file);
  EXPECT_EQ(FileBytes("Data.Fil"), HeaderBytes(-1, 0, 0, 20) + a + b + b);
}

// Records 0..8 of length 20 with the free chain 7 -> 3 -> end.
std::string FileWithFreeChain() {
  std::string bytes = HeaderBytes(7, 2, 0, 20);
  for (int recNo = 1; recNo <= 8; ++recNo) {
    // The first four bytes of a free record hold the next free number, so 7 holds 3 and 3 holds
    // -1; records in use hold 0.
    const int32_t status = recNo == 7 ? 3 : recNo == 3 ? -1 : 0;
    bytes += RecordBytes(status, static_cast<char>('0' + recNo), 20);
  }
  return bytes;
}

// The chain gives 7 and then 3, in link order and not by number. With the chain empty the next
// number is the record count, 9, which leaves ten records of 20 bytes.
TEST_F(KeyedFileTest, FreeRecordsAreReusedHeadFirstThenTheFileGrows) {
  WriteFileBytes("Data.Fil", FileWithFreeChain());
  OpenFile(layer, file, "Data.Fil", 20);
  ASSERT_TRUE(layer.KeyedOK);
  const std::string x = RecordBytes(0, 'x', 20);
  EXPECT_EQ(Add(x), 7);
  // FlushFile brings record 0 up to date while the file stays open.
  FlushFile(layer, file);
  // With 7 taken, the header must name 3 as the head and count one free record.
  EXPECT_EQ(FileBytes("Data.Fil").substr(0, 20), HeaderBytes(3, 1, 0, 20));
  EXPECT_EQ(Add(x), 3);
  EXPECT_EQ(Add(x), 9);
  CloseFile(layer, file);
  const std::string bytes = FileBytes("Data.Fil");
  EXPECT_EQ(bytes.substr(0, 20), HeaderBytes(-1, 0, 0, 20));
  EXPECT_EQ(bytes.substr(7 * 20, 20), x);
  EXPECT_EQ(bytes.substr(3 * 20, 20), x);
  EXPECT_EQ(bytes.size(), 10u * 20);
}

TEST_F(KeyedFileTest, FilesThatCannotBeMadeOrOpenedReportNothing) {
  OpenFile(layer, file, "Missing.Fil", 20);
  EXPECT_FALSE(layer.KeyedOK);
  EXPECT_EQ(layer.KeyedStatus, kFileNotFound);
  // Runs straight after the failed open, so it also shows that MakeFile clears the kFileNotFound
  // left in KeyedStatus.
  MakeFile(layer, file, "NoSuchDir/Data.Fil", 20);
  EXPECT_FALSE(layer.KeyedOK);
  EXPECT_EQ(layer.KeyedStatus, 0);
  EXPECT_TRUE(tones.empty());
  EXPECT_TRUE(boxRows.empty());
  EXPECT_FALSE(std::filesystem::exists("KEYFILE.ERR"));
  // Both calls returned early and must still have left their operation.
  EXPECT_EQ(layer.KeyedOpDepth, 0);
}

struct FatalCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string fileBytes;  // Data.Fil before the action; none when empty
  std::function<void(KeyedLayer&, KeyedFileRec&)> action;
  int status;
  // The record and the innermost operation that the report must name, not values passed to the
  // action.
  int32_t record;
  const char* operation;
};

class KeyedFileFatalTest : public KeyedFileTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(KeyedFileFatalTest, StopsWithItsStatusNamingFileRecordAndOperation) {
  const FatalCase& c = GetParam();
  if (!c.fileBytes.empty()) WriteFileBytes("Data.Fil", c.fileBytes);
  EXPECT_EQ(StatusOfStop([&] { c.action(layer, file); }), c.status);
  const auto lines = ErrorFileLines();
  // Guards the indexing below: a report without a file name has fewer lines.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[4], "File: Data.Fil");
  EXPECT_EQ(lines[5], "Record: " + std::to_string(c.record));
  EXPECT_EQ(lines[7], std::string("Error occured in procedure/function ") + c.operation);
}

// The count includes the header: Records(3, 20) is record 0 and two data records, so number 3 is
// the first past the end.
std::string Records(int count, int recLen) {
  std::string bytes = HeaderBytes(-1, 0, 0, static_cast<uint16_t>(recLen));
  for (int i = 1; i < count; ++i) bytes += RecordBytes(0, 'r', recLen);
  return bytes;
}

// FileWithFreeChain with its header and links changed.
std::string Chain(int32_t head, int32_t count, int32_t link7, int32_t link3) {
  // Only the header and the links of records 7 and 3 change, so the file still has nine records
  // and each case differs from a good chain in its numbers alone.
  std::string bytes = FileWithFreeChain();
  bytes.replace(0, 20, HeaderBytes(head, count, 0, 20));
  bytes.replace(7 * 20, 4, Le32(link7));
  bytes.replace(3 * 20, 4, Le32(link3));
  return bytes;
}

void Open20(KeyedLayer& layer, KeyedFileRec& file) { OpenFile(layer, file, "Data.Fil", 20); }

// Makes a file and appends one record, from a record struct or from bytes, the `nth` file
// operation of the append failing.
std::function<void(KeyedLayer&, KeyedFileRec&)> AppendWithFault(uint64_t nth, bool fromStruct) {
  return [nth, fromStruct](KeyedLayer& l, KeyedFileRec& f) {
    MakeFile(l, f, "Data.Fil", 20);
    // Set after MakeFile, whose own file operations would otherwise use up the count: now 1 is the
    // append's seek and 2 its write.
    FailFileOperation(nth, kAccessDenied);
    int32_t recNo = 0;
    const std::array<std::byte, 20> record{};
    if (fromStruct) {
      // The array counts as a record struct and takes the inline template; the span below is
      // excluded from it and takes the byte form. Both must report a failure alike.
      AddRec(l, f, recNo, record);
    } else {
      AddRec(l, f, recNo, std::span(record));
    }
  };
}

// A damaged chain is reported at the record holding the wrong link. In ChainLoops, 7 -> 3 -> 7,
// that is 3; in ChainPointsPastTheEnd record 7 names 30 in a file of nine records; in
// CountWithoutChain the header itself is wrong, so the record is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyedFileFatalTest,
    ::testing::Values(
        FatalCase{"LengthBelowMinimum", "",
                  [](KeyedLayer& l, KeyedFileRec& f) { MakeFile(l, f, "Data.Fil", 13); },
                  kRecordTooSmall, 0, "MakeFile"},
        FatalCase{"LengthAboveMaximum", "",
                  [](KeyedLayer& l, KeyedFileRec& f) { MakeFile(l, f, "Data.Fil", 261); },
                  kRecordTooLarge, 0, "MakeFile"},
        FatalCase{"OtherStoredLength", Records(3, 51),
                  [](KeyedLayer& l, KeyedFileRec& f) { OpenFile(l, f, "Data.Fil", 47); },
                  kDataRecLenMismatch, 0, "OpenFile"},
        FatalCase{"ReadAtRecordCount", Records(3, 20),
                  [](KeyedLayer& l, KeyedFileRec& f) {
                    Open20(l, f);
                    std::string buffer(20, '\0');
                    GetRec(l, f, FileRecCount(f),
                           std::as_writable_bytes(std::span(buffer.data(), buffer.size())));
                  },
                  kDiskReadError, 3, "GetRec"},
        FatalCase{"EmptyFile", "x",  // shorter than record 0
                  Open20, kDiskReadError, 0, "GetRec"},
        FatalCase{"BufferShorterThanRecord", Records(2, 20),
                  [](KeyedLayer& l, KeyedFileRec& f) {
                    Open20(l, f);
                    char small[10];
                    // The array goes through the record-struct form as 10 bytes, and GetRec stops
                    // on the size before it reads.
                    GetRec(l, f, 1, small);
                  },
                  kRecordBufferTooShort, 1, "GetRec"},
        FatalCase{"ChainLoops", Chain(7, 3, 3, 7), Open20, kFreeChainDamaged, 3, "OpenFile"},
        FatalCase{"ChainPointsPastTheEnd", Chain(7, 2, 30, -1), Open20, kFreeChainDamaged, 7,
                  "OpenFile"},
        FatalCase{"ChainLongerThanItsCount", Chain(7, 1, 3, -1), Open20, kFreeChainDamaged, 7,
                  "OpenFile"},
        FatalCase{"CountWithoutChain", Chain(-1, 2, 3, -1), Open20, kFreeChainDamaged, 0,
                  "OpenFile"},
        FatalCase{"ChainThroughTheHeader", Chain(7, 2, 0, -1), Open20, kFreeChainDamaged, 7,
                  "OpenFile"},
        FatalCase{"CommitFails", Records(2, 20),
                  [](KeyedLayer& l, KeyedFileRec& f) {
                    Open20(l, f);
                    FailFileOperation(3, kAccessDenied);  // after the header's seek and write
                    // Commit's own code is reported unchanged, and from FlushFile, as the PutRec
                    // for the header has already been left.
                    FlushFile(l, f);
                  },
                  kAccessDenied, 0, "FlushFile"},
        // An append counts a seek and a write: a fault at either is reported from PutRec.
        FatalCase{"AppendSeekFails", "", AppendWithFault(1, true), kAccessDenied, 1, "PutRec"},
        FatalCase{"AppendWriteFails", "", AppendWithFault(2, true), kDiskWriteError, 1, "PutRec"},
        FatalCase{"AppendOfBytesSeekFails", "", AppendWithFault(1, false), kAccessDenied, 1,
                  "PutRec"},
        FatalCase{"AppendOfBytesWriteFails", "", AppendWithFault(2, false), kDiskWriteError, 1,
                  "PutRec"},
        FatalCase{"AddRecOverAFreeRecordTheCallerWrote", FileWithFreeChain(),
                  [](KeyedLayer& l, KeyedFileRec& f) {
                    Open20(l, f);
                    const std::string inUse = RecordBytes(0, 'u', 20);
                    // Record 7 is the head of the chain, and this puts 0 where its link was.
                    // AddRec takes 7, finds a link to the header and stops before the chain in the
                    // handle changes; TakeRecNumber enters no operation, so AddRec is named.
                    PutRec(l, f, 7, std::as_bytes(std::span(inUse.data(), inUse.size())));
                    int32_t recNo = 0;
                    AddRec(l, f, recNo, std::as_bytes(std::span(inUse.data(), inUse.size())));
                  },
                  kFreeChainDamaged, 7, "AddRec"}),
    [](const auto& info) { return std::string(info.param.name); });

// Inside another operation, a failed append names that one as the cause, as any nested failure.
TEST_F(KeyedFileTest, AFailedAppendInsideAnotherOperationNamesIt) {
  MakeFile(layer, file, "Data.Fil", 20);
  const std::string a = RecordBytes(0, 'a', 20);
  KeyedOpScope outer(layer, "AddKey");
  EXPECT_EQ(Add(a), 1);
  // A successful append must leave the depth as it was, with only AddKey in progress.
  EXPECT_EQ(layer.KeyedOpDepth, 1);
  // Fails the write of the next append, which has already been given number 2.
  FailFileOperation(2, kAccessDenied);
  EXPECT_EQ(StatusOfStop([&] { Add(a); }), kDiskWriteError);
  const auto lines = ErrorFileLines();
  // One line more than in the table above, since three operations are now in progress: AddKey,
  // AddRec and PutRec.
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[5], "Record: 2");
  EXPECT_EQ(lines[7], "Error occured in procedure/function PutRec");
  EXPECT_EQ(lines[8], "As a result from a call to AddKey");
}

}  // namespace
}  // namespace tb
