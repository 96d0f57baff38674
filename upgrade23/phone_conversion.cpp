// The phone directory of the data directory: TB.PH1 and TB.PH2 lose their header records, whose
// settings go into the configuration; each entry moves down by one record.
//
// Each file is written shifted to a work file (TEMP.PH1, TEMP.PH2) that takes its place once both
// are complete and durable, rather than shifted in place: a stop half-way then leaves every file
// whole, in version 2 or in version 3, never a header overwritten by its first entry.
#include <string>

#include "data/phone.h"
#include "data/record_io.h"
#include "platform/files.h"
#include "platform/join_path.h"
#include "tui/file_tests.h"
#include "tui/io_check.h"
#include "tui/message_area.h"
#include "upgrade23/announced_count.h"
#include "upgrade23/converters.h"
#include "upgrade23/field_copy.h"
#include "upgrade23/progress.h"
#include "upgrade23/run_state.h"
#include "upgrade23/year_journal.h"

namespace tb {

namespace {

struct PhoneFile {
  std::string name;  // full name, as the messages show it
  std::string work;
  RecordFile file;
};

// Records 1 to `count` of `from` as records 0 to `count` - 1 of its work file, made durable.
// The records only move: each is written byte for byte as it was read, a line's length byte
// above its capacity included. A record the file does not hold stops the run.
template <typename Rec>
void WriteShifted(PhoneFile& from, uint32_t count) {
  RecordFile work;
  CheckIO(work.Create(from.work, sizeof(Rec)), from.work);
  const int32_t last = static_cast<int32_t>(count) - 1;
  for (uint32_t i = 0; i < count; ++i) {
    ShowRecordProgress(static_cast<int32_t>(i), last);
    Rec rec;
    CheckIO(ReadRecordAt(from.file, i + 1, rec), from.name);
    CheckIO(work.Write(&rec), from.work);
  }
  CheckIO(work.Commit(), from.work);
  CheckIO(work.Close(), from.work);
}

void PresetPhoneSettings(ConfigV3& config) {
  Run23().phoneEntries = 0;
  config.PhonePrintMode = 1;
  config.PhonePrintFormat = 1;
  config.EnvelopeLeftMargin = 40;
  config.EnvelopeTopMargin = 5;
}

void CopyPhoneSettings(const ConfigV3& from, ConfigV3& to) {
  to.PhonePrintMode = from.PhonePrintMode;
  to.PhonePrintFormat = from.PhonePrintFormat;
  to.EnvelopeLeftMargin = from.EnvelopeLeftMargin;
  to.EnvelopeTopMargin = from.EnvelopeTopMargin;
  to.ReturnLabelCodes = from.ReturnLabelCodes;
  to.MailingLabelCodes = from.MailingLabelCodes;
  to.EnvelopeCodes = from.EnvelopeCodes;
}

// A rerun of a year whose first run converted the phone directory: the files are in version 3
// (or their complete work files are), so they are put in place if need be and not converted again;
// the configuration gets the settings the first run took from them.
void FinishConvertedPhone(YearJournalRec& journal, PhoneFile& entries, PhoneFile& lines) {
  CopyPhoneSettings(journal.phoneSettings, Run23().config);
  Run23().phoneEntries = journal.phoneEntries;
  if (journal.phoneStep == kInPlace) return;
  for (PhoneFile* file : {&entries, &lines}) {
    if (FileExists(file->work)) CheckIO(ReplaceFile(file->work, file->name), file->work);
  }
  journal.phoneStep = kInPlace;
  SaveYearJournal();
}

}  // namespace

void ConvertPhoneV3() {
  Upgrade23Run& run = Run23();
  ConfigV3& config = run.config;
  PresetPhoneSettings(config);
  const std::string& dataPath = run.dataDir;
  PhoneFile entries{JoinPath(dataPath, kPhoneEntriesFileName), JoinPath(dataPath, "TEMP.PH1"), {}};
  PhoneFile lines{JoinPath(dataPath, kPhoneLinesFileName), JoinPath(dataPath, "TEMP.PH2"), {}};
  YearJournalRec* journal = YearJournalOfRun();
  if (journal != nullptr && journal->phoneStep != 0) {
    FinishConvertedPhone(*journal, entries, lines);
    return;
  }
  if (entries.file.Open(entries.name, sizeof(PhoneEntryRec), FileAccess::kReadOnly) != kOk) return;
  if (lines.file.Open(lines.name, sizeof(PhoneLinesRec), FileAccess::kReadOnly) != kOk) return;

  MessageAreaState& area = MessageArea();
  ShowMessage("Convert Phone Directory Files? ", entries.name + " and " + lines.name);
  if (!ConfirmYes()) {
    CheckIO(entries.file.Close(), entries.name);
    CheckIO(lines.file.Close(), lines.name);
    return;
  }
  area.MessageText1 =
      area.NormalEsc + "Processing " + area.HighEsc + "PHONE DIRECTORY" + area.NormalEsc + " files";

  // N entries in each file after its header. A record either file does not hold stops the run
  // with both files as they were: they take their work files' places only once both are whole.
  PhoneHeaderV2 header;
  CheckIO(ReadRecordAt(entries.file, 0, header), entries.name);
  const uint32_t n = AnnouncedCount(header.PhoneEntries, entries.name);
  run.phoneEntries = static_cast<int32_t>(n);
  config.PhonePrintMode = header.PrintMode;
  config.PhonePrintFormat = header.PrintFormat;
  config.EnvelopeLeftMargin = header.EnvelopeLeftMargin;
  config.EnvelopeTopMargin = header.EnvelopeTopMargin;
  WriteShifted<PhoneEntryRec>(entries, n);

  PhoneLinesHeaderV2 linesHeader;
  CheckIO(ReadRecordAt(lines.file, 0, linesHeader), lines.name);
  config.ReturnLabelCodes = linesHeader.ReturnLabelCodes;
  config.MailingLabelCodes = linesHeader.MailingLabelCodes;
  config.EnvelopeCodes = linesHeader.EnvelopeCodes;
  for (auto* codes : {&config.ReturnLabelCodes, &config.MailingLabelCodes, &config.EnvelopeCodes}) {
    ClampLength(*codes);
  }
  WriteShifted<PhoneLinesRec>(lines, n);
  CheckIO(entries.file.Close(), entries.name);
  CheckIO(lines.file.Close(), lines.name);
  if (journal != nullptr) {
    journal->phoneStep = kWorkFilesDone;
    CopyPhoneSettings(config, journal->phoneSettings);
    journal->phoneEntries = run.phoneEntries;
    SaveYearJournal();
  }
  CheckIO(ReplaceFile(entries.work, entries.name), entries.work);
  CheckIO(ReplaceFile(lines.work, lines.name), lines.work);
  if (journal != nullptr) {
    journal->phoneStep = kInPlace;
    SaveYearJournal();
  }
}

}  // namespace tb
