// The reminder list of the data directory: TB.RMD from 68-byte records after a header to 64-byte
// records without one (the text loses its last four characters of capacity), through TEMP.RMD.
#include <string>

#include "data/record_io.h"
#include "data/reminders.h"
#include "platform/files.h"
#include "platform/join_path.h"
#include "tui/file_tests.h"
#include "tui/io_check.h"
#include "tui/message_area.h"
#include "upgrade23/converters.h"
#include "upgrade23/field_copy.h"
#include "upgrade23/progress.h"
#include "upgrade23/run_state.h"
#include "upgrade23/year_journal.h"

namespace tb {

namespace {

ReminderRecV3 ReminderFromV2(const ReminderRecV2& v2) {
  ReminderRecV3 v3;
  v3.FirstBlock = v2.FirstBlock;
  v3.SecondBlock = v2.SecondBlock;
  v3.FirstSetting = v2.FirstSetting;
  v3.SecondSetting = v2.SecondSetting;
  v3.ReminderText = CarryCounted<51>(v2.ReminderText);
  return v3;
}

}  // namespace

void ConvertRemindersV3() {
  const std::string& dataPath = Run23().dataDir;
  const std::string name = JoinPath(dataPath, kReminderFileName);
  const std::string work = JoinPath(dataPath, kTempReminderFileName);
  // A rerun of a year whose first run converted the reminders: TB.RMD is in version 3, or its
  // complete work file is and takes its place now; it is never converted a second time.
  YearJournalRec* journal = YearJournalOfRun();
  if (journal != nullptr && journal->remindersStep != 0) {
    if (journal->remindersStep == kWorkFilesDone) {
      if (FileExists(work)) CheckIO(ReplaceFile(work, name), work);
      journal->remindersStep = kInPlace;
      SaveYearJournal();
    }
    return;
  }
  RecordFile old;
  if (old.Open(name, sizeof(ReminderRecV2), FileAccess::kReadOnly) != kOk) return;

  MessageAreaState& area = MessageArea();
  area.MessageText1 = "Convert REMINDER File? ";
  area.MessageText2 = name;
  ShowMessage(area.MessageText1, area.MessageText2);
  if (!ConfirmYes()) {
    CheckIO(old.Close(), name);
    return;
  }

  RecordFile fresh;
  CheckIO(fresh.Create(work, sizeof(ReminderRecV3)), work);
  // The activity stays on the first line while the records go by.
  area.MessageText1 =
      area.NormalEsc + "Processing " + area.HighEsc + "REMINDER" + area.NormalEsc + " files";
  uint32_t records = 0;
  CheckIO(old.Size(records), name);
  const uint32_t count = records > 0 ? records - 1 : 0;
  const int32_t last = static_cast<int32_t>(count) - 1;
  for (uint32_t i = 0; i < count; ++i) {
    ShowRecordProgress(static_cast<int32_t>(i), last);
    ReminderRecV2 v2;
    CheckIO(ReadRecordAt(old, i + 1, v2), name);
    CheckIO(WriteRecordAt(fresh, i, ReminderFromV2(v2)), work);
  }
  CheckIO(old.Close(), name);
  CheckIO(fresh.Commit(), work);
  CheckIO(fresh.Close(), work);
  if (journal != nullptr) {
    journal->remindersStep = kWorkFilesDone;
    SaveYearJournal();
  }
  CheckIO(ReplaceFile(work, name), work);
  if (journal != nullptr) {
    journal->remindersStep = kInPlace;
    SaveYearJournal();
  }
}

}  // namespace tb
