#include <string>

#include "data/phone.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"
#include "upgrade34/keyed_output.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/old_files.h"

namespace tb {
namespace {

const std::string kEntriesName(kPhoneEntriesFileName);
const std::string kLinesName(kPhoneLinesFileName);

struct PhoneFiles {
  RecordFile entries;  // TB.PH1
  RecordFile lines;    // TB.PH2
  uint32_t entryCount = 0;
  uint32_t linesCount = 0;
  KeyedFileRec linesV4;  // Tb_Phon2.Fil
};

void ReportUnevenFiles(const PhoneFiles& files) {
  if (files.linesCount < files.entryCount) {
    LogMessage("TB.PH2 holds fewer records than TB.PH1", kLogWarning);
  } else if (files.linesCount > files.entryCount) {
    LogMessage("TB.PH2 holds more records than TB.PH1", kLogWarning);
  }
}

// Adds the non-blank lines of entry `i` to Tb_Phon2.Fil and refers to them from `entry`.
void AddLines(PhoneFiles& files, uint32_t i, const PhoneLinesRec& lines, PhoneEntryRecV4& entry) {
  int j = 0;
  for (const CountedString<31>& line : lines.Lines) {
    if (IsBlankLine(line)) continue;
    ++j;
    ConsoleWrite("\r[" + std::to_string(i) + "]  (" + std::to_string(j) + ")");
    PhoneLineRecV4 record;
    record.LineText.Assign(line.View());
    int32_t lineRef = 0;
    AddRec(Keyed34(), files.linesV4, lineRef, record);
    entry.LineRefs[j - 1] = lineRef;
  }
}

// Converts every entry in order; false when a read failed (the entries before it are written).
bool ConvertEntries(PhoneFiles& files, KeyedFileSet& set) {
  for (uint32_t i = 0; i < files.entryCount; ++i) {
    PhoneEntryRecV4 entry;
    if (!ReadOldRecord(files.entries, kEntriesName, &entry.Entry)) return false;
    int32_t entryRef = 0;
    AddRec(Keyed34(), set.FileHandle, entryRef, entry);
    // An entry beyond the end of TB.PH2 has no lines (reported once, before the loop).
    if (i < files.linesCount) {
      PhoneLinesRec lines;
      if (!ReadOldRecord(files.lines, kLinesName, &lines)) return false;
      AddLines(files, i, lines, entry);
    }
    PutRec(Keyed34(), set.FileHandle, entryRef, entry);
  }
  return true;
}

}  // namespace

void ConvertPhoneV4() {
  if (!FileExists(kEntriesName) || !FileExists(kLinesName)) {
    LogMessage("Cannot find Phone Directory files", kLogComment);
    return;
  }
  LogMessage("Processing Phone_Directory", kLogComment);

  PhoneFiles files;
  if (!OpenOldFile(files.entries, kEntriesName, sizeof(PhoneEntryRec), files.entryCount) ||
      !OpenOldFile(files.lines, kLinesName, sizeof(PhoneLinesRec), files.linesCount)) {
    return;
  }
  ReportUnevenFiles(files);
  KeyedFileSet& set = Sets34().PhoneSet;
  if (!MakeKeyedFile(set.FileHandle, std::string(kPhoneEntriesV4FileName), set.RecLen)) return;
  if (!MakeKeyedFile(files.linesV4, std::string(kPhoneLinesV4FileName), kPhoneLinesRecLen)) {
    FinishKeyedFile(set.FileHandle);
    return;
  }
  // Lines records beyond the last entry have nowhere to go in version 4: both files stay, set
  // aside.
  Retirement retirement = Retirement::kKeep;
  if (ConvertEntries(files, set)) {
    retirement = files.linesCount <= files.entryCount ? Retirement::kDelete : Retirement::kSetAside;
  }
  FinishKeyedFile(set.FileHandle);
  FinishKeyedFile(files.linesV4);
  RetireOldFiles(files.entries, kEntriesName, files.lines, kLinesName, retirement);
  LogMessage("Done with Phone_Directory", kLogComment);
}

}  // namespace tb
