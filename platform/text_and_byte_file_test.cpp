/*
 * Exercises TextFile and ByteFile on real files in a temporary directory and compares result codes
 * and the bytes left on disk. Each test enters its directory, so the bare names given to the
 * classes and the full paths from dir.PathOf meet in the same place. The text test commits or
 * closes before looking at the disk, because written text waits in a buffer until then.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

TEST(TextFileTest, LinesEndInCrLf) {
  TempDir dir(TempDir::Enter::kYes);
  TextFile log;
  ASSERT_EQ(log.Create("TB.LOG"), kOk);
  ASSERT_EQ(log.WriteLine("first"), kOk);
  // Write adds no line end, so "sec" and "ond" come out as one line.
  ASSERT_EQ(log.Write("sec"), kOk);
  ASSERT_EQ(log.WriteLine("ond"), kOk);
  ASSERT_EQ(log.WriteLine(""), kOk);
  std::string line;
  EXPECT_EQ(log.ReadLine(line), kFileNotOpenForInput);
  ASSERT_EQ(log.Commit(), kOk);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("TB.LOG")), "first\r\nsecond\r\n\r\n");
  ASSERT_EQ(log.Close(), kOk);
  // The lower-case name must find the existing TB.LOG, since paths are matched without regard to
  // case.
  ASSERT_EQ(log.Append("tb.log"), kOk);
  ASSERT_EQ(log.WriteLine("more"), kOk);
  ASSERT_EQ(log.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("TB.LOG")), "first\r\nsecond\r\n\r\nmore\r\n");
  EXPECT_EQ(log.Append("none.log"), kFileNotFound);
}

TEST(TextFileTest, ReadsCrLfLfAndAnUnendedLastLine) {
  TempDir dir(TempDir::Enter::kYes);
  WriteFileBytes(dir.PathOf("in.txt"), "one\r\ntwo\n\r\nlast");
  TextFile text;
  ASSERT_EQ(text.OpenForReading("IN.TXT"), kOk);
  std::vector<std::string> lines;
  std::string line;
  while (!text.AtEnd()) {
    ASSERT_EQ(text.ReadLine(line), kOk);
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
  // Past the end ReadLine gives an error, not an empty line, so the loop has to ask AtEnd first.
  EXPECT_EQ(text.ReadLine(line), kDiskReadError);
  EXPECT_EQ(text.WriteLine("x"), kFileNotOpenForOutput);
  ASSERT_EQ(text.Close(), kOk);
  EXPECT_EQ(text.ReadLine(line), kFileNotOpen);
}

TEST(TextFileTest, LongLinesCrossTheReadBuffer) {
  TempDir dir(TempDir::Enter::kYes);
  // 200000 bytes are more than three read buffers of 65536, so ReadLine must join at least four
  // fills.
  const std::string longLine(200000, 'x');
  WriteFileBytes(dir.PathOf("long.txt"), longLine + "\r\nend\r\n");
  TextFile text;
  ASSERT_EQ(text.OpenForReading("long.txt"), kOk);
  std::string line;
  ASSERT_EQ(text.ReadLine(line), kOk);
  EXPECT_EQ(line, longLine);
  ASSERT_EQ(text.ReadLine(line), kOk);
  EXPECT_EQ(line, "end");
  EXPECT_TRUE(text.AtEnd());
}

TEST(TextFileTest, ADeviceWithNoOneAtTheOtherEndFailsAtOnceInsteadOfWaiting) {
  TempDir dir(TempDir::Enter::kYes);
  ASSERT_EQ(mkfifo(dir.PathOf("LPT9").c_str(), 0600), 0);  // a printer that nobody reads
  TextFile printer;
  // A blocking open for writing would hang here until a reader came.
  EXPECT_NE(printer.Append("LPT9"), kOk);
  EXPECT_FALSE(printer.IsOpen());
}

TEST(ByteFileTest, ReadsWhatThereIsAndWritesAnywhere) {
  TempDir dir(TempDir::Enter::kYes);
  ByteFile file;
  ASSERT_EQ(file.Create("TB.CFG"), kOk);
  ASSERT_EQ(file.Write("hello world", 11), kOk);
  ASSERT_EQ(file.Seek(6), kOk);
  ASSERT_EQ(file.Write("WORLD", 5), kOk);
  ASSERT_EQ(file.Seek(3), kOk);
  char buffer[16];
  size_t got = 0;
  // From offset 3 only 8 of the 11 bytes remain: a short read is still kOk, and got tells the
  // length.
  ASSERT_EQ(file.Read(buffer, sizeof buffer, got), kOk);
  EXPECT_EQ(std::string(buffer, got), "lo WORLD");
  ASSERT_EQ(file.Read(buffer, sizeof buffer, got), kOk);
  EXPECT_EQ(got, 0u);
  uint64_t size = 0;
  ASSERT_EQ(file.Size(size), kOk);
  EXPECT_EQ(size, 11u);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("TB.CFG")), "hello WORLD");
  ASSERT_EQ(file.Open("tb.cfg", FileAccess::kReadOnly), kOk);
  EXPECT_EQ(file.Write("x", 1), kAccessDenied);
  // One call moves at most 64 KiB: a larger transfer fails and moves nothing.
  ASSERT_EQ(file.Close(), kOk);
  const std::string big(300000, 'b');
  WriteFileBytes(dir.PathOf("big.bin"), big);
  ASSERT_EQ(file.Open("big.bin"), kOk);
  std::string back(64 * 1024 + 1, '\0');
  EXPECT_EQ(file.Read(back.data(), back.size(), got), kDiskReadError);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(file.Write(back.data(), back.size()), kDiskWriteError);
  // 65536 bytes, exactly the limit. Comparing only got bytes also catches a short read.
  ASSERT_EQ(file.Read(back.data(), back.size() - 1, got), kOk);
  EXPECT_EQ(back.substr(0, got), big.substr(0, 64 * 1024));
  ASSERT_EQ(file.Close(), kOk);
  // The refused write held zero bytes, so any that reached the file would show among the 'b's.
  EXPECT_EQ(ReadFileBytes(dir.PathOf("big.bin")), big);
}

}  // namespace
}  // namespace tb
