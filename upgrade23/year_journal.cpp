#include "upgrade23/year_journal.h"

#include "tui/file_tests.h"
#include "tui/io_check.h"
#include "upgrade23/run_state.h"

namespace tb {

namespace {

// 3: the registers' step records each account whose durable work file is made; the data
// directory's steps.
constexpr std::array<char, 8> kMagic = {'T', 'B', '2', '3', 'R', 'U', 'N', 3};

}  // namespace

void LoadYearJournal(const ControlV2& source) {
  YearJournal& journal = Run23().journal;
  journal = YearJournal{};
  if (FileExists(kJournalFileName)) {
    ByteFile file;
    YearJournalRec rec;
    size_t got = 0;
    if (file.Open(kJournalFileName, FileAccess::kReadOnly) == kOk &&
        file.Read(&rec, sizeof rec, got) == kOk && got == sizeof rec && rec.magic == kMagic) {
      journal.rec = rec;
    }
  }
  journal.rec.magic = kMagic;
  journal.rec.source = source;
}

int WriteYearJournal() {
  YearJournal& journal = Run23().journal;
  // The record is rewritten in place: it is small enough to reach the disk in one piece.
  // An existing journal is opened, not created anew: a stop right after a truncation would lose it.
  if (!journal.file.IsOpen()) {
    if (int code = journal.file.OpenOrCreate(kJournalFileName)) return code;
  }
  if (int code = journal.file.Seek(0)) return code;
  if (int code = journal.file.Write(&journal.rec, sizeof journal.rec)) return code;
  return journal.file.Commit();
}

void SaveYearJournal() { CheckIO(WriteYearJournal(), kJournalFileName); }

void DeleteYearJournal() {
  YearJournal& journal = Run23().journal;
  if (journal.file.IsOpen()) CheckIO(journal.file.Close(), kJournalFileName);
  // Deleted without a search first: a search that fails would pass for "no journal".
  const int deleted = DeleteFile(kJournalFileName);
  if (deleted != kFileNotFound) CheckIO(deleted, kJournalFileName);
  journal = YearJournal{};
}

YearJournalRec* YearJournalOfRun() {
  Upgrade23Run& run = Run23();
  const bool loaded = run.journal.rec.magic == kMagic;  // the control conversion has run
  return run.upOnly || !loaded ? nullptr : &run.journal.rec;
}

}  // namespace tb
