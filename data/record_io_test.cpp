// Reading and writing layouts through the platform's files: whole records only, the control
// block of version 2, and the version-4 files replacing what was there.

#include "data/record_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/accounts.h"
#include "data/control_config.h"
#include "data/control_files.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

TEST(RecordIo, ReadsWholeRecordsOnlyAndChecksTheRecordLength) {
  TempDir dir(TempDir::Enter::kYes);
  // Two whole 57-byte register records and 20 bytes of a third.
  std::string bytes(57 * 2 + 20, '\0');
  bytes[57 + 41] = 7;  // GroupNo of record 1
  WriteFileBytes(dir.PathOf("Account.001"), bytes);

  RecordFile file;
  ASSERT_EQ(file.Open("Account.001", sizeof(RegisterEntryV3)), kOk);
  RegisterEntryV3 entry;
  ASSERT_EQ(ReadRecordAt(file, 1, entry), kOk);
  EXPECT_EQ(entry.GroupNo, 7);
  EXPECT_EQ(ReadRecordAt(file, 2, entry), kDiskReadError);  // the partial record
  EXPECT_EQ(ReadRecordAt(file, 9, entry), kDiskReadError);  // past the end

  AccountV3 account;  // 60 bytes: not this file's records
  EXPECT_EQ(ReadRecordAt(file, 0, account), kInvalidAccessCode);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadRecordAt(file, 0, entry), kFileNotOpen);
}

TEST(RecordIo, WritesARecordByNumber) {
  TempDir dir(TempDir::Enter::kYes);
  RecordFile file;
  ASSERT_EQ(file.Create("Accounts.Fil", sizeof(AccountV3)), kOk);
  AccountV3 account;
  account.AccountNo = 9;
  ASSERT_EQ(WriteRecordAt(file, 1, account), kOk);
  account.AccountNo = 4;
  ASSERT_EQ(WriteRecordAt(file, 0, account), kOk);
  ASSERT_EQ(file.Close(), kOk);
  const std::string bytes = ReadFileBytes(dir.PathOf("Accounts.Fil"));
  ASSERT_EQ(bytes.size(), 120u);
  EXPECT_EQ(bytes[38], 4);
  EXPECT_EQ(bytes[60 + 38], 9);
}

TEST(ControlFiles, ReadControlV2TakesTheFirst63BytesOfRecord0) {
  TempDir dir(TempDir::Enter::kYes);
  std::string bytes(65 * 5, '\0');
  bytes[0] = 2;
  bytes[46] = 7;  // CurrentAccount
  bytes[59] = 5;  // RecordCount
  bytes[62] = 0x55;
  bytes[63] = 0x66;  // the record's last two bytes are no part of the block
  WriteFileBytes(dir.PathOf("Control.Fil"), bytes);
  ControlV2 control;
  ASSERT_EQ(ReadControlV2("CONTROL.FIL", control), kOk);
  EXPECT_EQ(control.VersionMajor, 2);
  EXPECT_EQ(control.CurrentAccount, 7);
  EXPECT_EQ(+control.RecordCount, 5);
  EXPECT_EQ(control.CarriedFlag, 0x55);
}

TEST(ControlFiles, ReadControlV2RefusesFilesWithoutAWholeRecord) {
  TempDir dir(TempDir::Enter::kYes);
  WriteFileBytes(dir.PathOf("Control.Fil"), std::string(46, '\3'));  // a version-3 file
  ControlV2 control;
  EXPECT_EQ(ReadControlV2("Control.Fil", control), kDiskReadError);
  EXPECT_EQ(ReadControlV2("Missing.Fil", control), kFileNotFound);
}

TEST(ControlFiles, VersionFourFilesReplaceTheOldContentByteForByte) {
  TempDir dir(TempDir::Enter::kYes);
  WriteFileBytes(dir.PathOf("Control.Fil"), std::string(46, 'x'));
  ControlV4 control;
  control.VersionMajor = 3;
  control.VersionMinor = 9;
  control.BillsBlock[23] = 0xBB;
  ASSERT_EQ(WriteControlV4("CONTROL.FIL", control), kOk);
  std::string expected(44, '\0');
  expected[0] = 3;
  expected[1] = 9;
  expected[38] = static_cast<char>(0xBB);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("Control.Fil")), expected);

  ConfigV4 config;
  ConfigV4Defaults(config, dir.Path(), false, true);
  ASSERT_EQ(WriteConfigV4("TB.CFG", config), kOk);
  const std::string written = ReadFileBytes(dir.PathOf("TB.CFG"));
  ASSERT_EQ(written.size(), 444u);
  EXPECT_EQ(std::memcmp(written.data(), &config, 444), 0);
}

}  // namespace
}  // namespace tb
