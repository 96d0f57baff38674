/*
 * Copies the version-3 reminders one by one into a new version-4 keyed file and logs the start and
 * end of the work. A missing old file is logged and ends the step, and a failed open or create
 * ends it before the old file is retired. A read failure midway still finishes the new file with
 * the reminders added so far.
 */
#include <string>

#include "data/reminders.h"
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

const std::string kName(kReminderFileName);

ReminderRecV4 ReminderV4(const ReminderRecV3& reminder) {
  ReminderRecV4 record;
  record.FirstBlock = reminder.FirstBlock;
  record.SecondBlock = reminder.SecondBlock;
  record.FirstSetting = reminder.FirstSetting;
  record.SecondSetting = reminder.SecondSetting;
  record.ReminderText.Assign(reminder.ReminderText.View());
  return record;
}

// Every reminder in order; false when a read failed (the reminders before it are written).
bool ConvertReminders(RecordFile& old, uint32_t count, KeyedFileSet& set) {
  for (uint32_t r = 0; r < count; ++r) {
    ReminderRecV3 reminder;
    if (!ReadOldRecord(old, kName, &reminder)) return false;
    // The carriage return makes each number overwrite the one before; counting starts at 0.
    ConsoleWrite("\r(" + std::to_string(r) + ")");
    AddRec(Keyed34(), set.FileHandle, set.CurRef, ReminderV4(reminder));
  }
  return true;
}

}  // namespace

void ConvertRemindersV4() {
  if (!FileExists(kName)) {
    LogMessage("Cannot find Reminder file", kLogComment);
    return;
  }
  LogMessage("Processing Reminder", kLogComment);

  RecordFile old;
  uint32_t count = 0;
  if (!OpenOldFile(old, kName, sizeof(ReminderRecV3), count)) return;
  KeyedFileSet& set = Sets34().ReminderSet;
  if (!MakeKeyedFile(set.FileHandle, std::string(kReminderV4FileName), set.RecLen)) return;
  const bool complete = ConvertReminders(old, count, set);
  FinishKeyedFile(set.FileHandle);
  // Comes after the new file is finished, and passes on whether every reminder was read.
  RetireOldFile(old, kName, complete);
  LogMessage("Done with Reminder", kLogComment);
}

}  // namespace tb
