// For the tests of upgrade34: a fresh run in a fresh temporary directory, the log read back, the
// bytes of keyed files built by hand, and version-3 records built by hand and written as the files
// of a fiscal-year directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/accounts.h"
#include "data/categories.h"
#include "data/real6.h"
#include "isam/keyed_format.h"
#include "isam/keyed_layer.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "tui/library.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/keyed_sets.h"

namespace tb {

// Each test runs in its own empty directory with TB.LOG open in it, as after the driver's start.
class Upgrade34Test : public ::testing::Test {
 protected:
  Upgrade34Test() : dir_(TempDir::Enter::kYes) {
    ClearFileFaults();
    StartTestPlatform();
    StartScreenLibrary({.copy = LibraryCopy::kUpgrade34});
    ResetRun34();
    Run34().startDir = dir_.Path();
    PresetKeyedSets();
    InitKeyedFiles(Keyed34());
    Run34().logCreateResult = Run34().conversionLog.Create("TB.LOG");
  }
  ~Upgrade34Test() override {
    ClearFileFaults();
    ResetRun34();
  }

  // The log's lines so far (the log is closed for it), without their CR LF.
  std::vector<std::string> LogLines() {
    (void)Run34().conversionLog.Close();  // closed already when the run has ended
    std::vector<std::string> lines;
    std::string text = ReadFileBytes(dir_.PathOf("TB.LOG"));
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "a log line without CR LF";
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  std::string Path(std::string_view relative) const { return dir_.PathOf(relative); }

  TempDir dir_;
};

template <typename Rec>
std::string BytesOf(const Rec& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A keyed data file as the layer writes it: record 0 the header with an empty free chain, then
// the records (each exactly `recLen` bytes).
inline std::string KeyedFileBytes(uint16_t recLen, const std::vector<std::string>& records) {
  std::string bytes(recLen, '\0');
  HeaderRec header;
  header.RecLen = recLen;
  HeaderToBytes(header, std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  for (const std::string& record : records) {
    EXPECT_EQ(record.size(), recLen);
    bytes += record;
  }
  return bytes;
}

inline const std::string kErrorBannerLine =
    "* * * * * * * * * * * * * * * * * * ERROR * * * * * * * * * * * * * * * * * * *";
inline const std::string kWarningBannerLine =
    std::string(34, '-') + " WARNING " + std::string(36, '-');

// The log lines of an error message: an empty line, the banner, the text.
inline std::vector<std::string> ErrorLines(const std::string& text) {
  return {"", kErrorBannerLine, text};
}

inline DateRec Date(int year, int month, int day) {
  DateRec date;
  date.Year = static_cast<int16_t>(year);
  date.Month = static_cast<uint8_t>(month);
  date.Day = static_cast<uint8_t>(day);
  return date;
}

inline Real6 Amount(double value) { return Real6::FromDouble(value); }

inline CategoryRecV3 Group(uint8_t groupNo, std::string_view name, uint8_t groupType,
                           uint8_t itemCount) {
  CategoryRecV3 rec;
  rec.GroupNo = groupNo;
  rec.Name.Assign(name);
  rec.GroupType = groupType;
  rec.ItemCount = itemCount;
  return rec;
}

inline CategoryRecV3 Item(uint8_t groupNo, uint8_t itemNo, std::string_view name,
                          uint8_t accountNo = 0, uint16_t useCount = 0) {
  CategoryRecV3 rec;
  rec.GroupNo = groupNo;
  rec.ItemNo = itemNo;
  rec.Name.Assign(name);
  rec.ItemType = 1;
  rec.AccountNo = accountNo;
  rec.UseCount = useCount;
  return rec;
}

inline AccountV3 Account(uint8_t accountNo, std::string_view name, uint8_t type = kOrdinaryAccount,
                         uint8_t linkGroup = 0, uint8_t linkItem = 0) {
  AccountV3 rec;
  rec.AccountName.Assign(name);
  rec.NumberText.Assign("12-345");
  rec.AccountNo = accountNo;
  rec.LinkGroupNo = linkGroup;
  rec.LinkItemNo = linkItem;
  rec.AccountType = type;
  rec.Balance = Amount(250.5);
  rec.AccountOption = 7;
  return rec;
}

inline RegisterEntryV3 Entry(DateRec date, std::string_view description, uint8_t groupNo,
                             uint8_t itemNo, double amount, uint8_t mark = 0, uint8_t state = 0) {
  RegisterEntryV3 rec;
  rec.EntryDate = date;
  rec.Description.Assign(description);
  rec.GroupNo = groupNo;
  rec.ItemNo = itemNo;
  rec.Amount = Amount(amount);
  rec.Balance = Amount(1000);
  rec.EntryMark = mark;
  rec.EntryState = state;
  return rec;
}

template <typename Rec>
std::string Bytes(const std::vector<Rec>& records) {
  std::string bytes;
  for (const Rec& rec : records) bytes.append(reinterpret_cast<const char*>(&rec), sizeof rec);
  return bytes;
}

template <typename Rec>
void WriteRecords(const TempDir& dir, std::string_view name, const std::vector<Rec>& records) {
  WriteFileBytes(dir.PathOf(name), Bytes(records));
}

// The records 1.. of a keyed data file (record 0, the header, skipped).
template <typename Rec>
std::vector<Rec> ReadKeyedRecords(const TempDir& dir, std::string_view name) {
  const std::string bytes = ReadFileBytes(dir.PathOf(name));
  std::vector<Rec> records;
  for (size_t at = sizeof(Rec); at + sizeof(Rec) <= bytes.size(); at += sizeof(Rec)) {
    Rec rec;
    std::copy_n(bytes.data() + at, sizeof rec, reinterpret_cast<char*>(&rec));
    records.push_back(rec);
  }
  return records;
}

}  // namespace tb
