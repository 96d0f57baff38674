#include "tools/tbupgrade/census.h"

#include <cstdint>
#include <cstring>

#include "platform/join_path.h"
#include "tools/tbdump/detect.h"
#include "tools/tbupgrade/books_files.h"

namespace tb::upgrade {

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2099;

// A version-2 phone directory: TB.PH1's record 0 counts the entries after it, and TB.PH2 has
// a record (its own header, then the lines of each entry) for each record of TB.PH1.
bool PhoneInVersion2(const std::string& dir) {
  const std::string head = ReadSmallFile(dir, "TB.PH1").substr(0, 2);
  const uint64_t entryBytes = EntrySize(dir, "TB.PH1").value_or(0);
  const uint64_t lineBytes = EntrySize(dir, "TB.PH2").value_or(0);
  if (entryBytes == 0 || entryBytes % 32 != 0 || lineBytes % 256 != 0 || head.size() < 2) {
    return false;
  }
  int16_t count = 0;
  std::memcpy(&count, head.data(), sizeof count);
  const uint64_t records = entryBytes / 32;
  return count == static_cast<int64_t>(records) - 1 && lineBytes / 256 == records;
}

// The reminder file by its record length (68 bytes in version 2, 64 after); a size both fit
// goes with `otherwise`.
bool RemindersInVersion2(const std::string& dir, bool otherwise) {
  const uint64_t bytes = EntrySize(dir, "TB.RMD").value_or(0);
  const bool fits2 = bytes % 68 == 0;
  const bool fits3 = bytes % 64 == 0;
  return fits2 && fits3 ? otherwise : fits2;
}

int ConfigVersion(const std::string& installDir) {
  const std::optional<uint64_t> bytes = EntrySize(installDir, kConfigFileName);
  if (bytes == 322) return 3;
  if (bytes == 444) return 4;
  return 0;
}

}  // namespace

bool Census::HasYearBelow(int version) const {
  for (const YearVersion& y : years) {
    if (y.version < version) return true;
  }
  return false;
}

std::vector<int> Census::YearsIn(int version) const {
  std::vector<int> found;
  for (const YearVersion& y : years) {
    if (y.version == version) found.push_back(y.year);
  }
  return found;
}

Census TakeCensus(const std::string& installDir, const std::string& dataDir) {
  Census census;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    const std::string dir = JoinPath(dataDir, std::to_string(year));
    if (!HasEntry(dir, "Control.Fil")) continue;
    census.years.push_back({year, dump::DirectoryVersion(dir)});
  }
  census.configVersion = ConfigVersion(installDir);
  census.phoneAsked = HasEntry(dataDir, "TB.PH1") && HasEntry(dataDir, "TB.PH2");
  census.phoneInVersion2 = census.phoneAsked && PhoneInVersion2(dataDir);
  census.remindersAsked = HasEntry(dataDir, "TB.RMD");
  const bool olderBooks = census.phoneAsked ? census.phoneInVersion2 : census.HasYearBelow(3);
  census.remindersInVersion2 = census.remindersAsked && RemindersInVersion2(dataDir, olderBooks);
  return census;
}

}  // namespace tb::upgrade
