// What a run has finished in a fiscal-year directory, kept on disk (UPGRADE.JNL) while the
// conversion of the year goes on, so that a run stopped half-way (power loss, kill) and run again
// neither converts a version-3 file a second time nor loses what the first run moved into the
// control record. The version-2 Control.Fil keeps its content until the very end, so every rerun
// starts over from the control conversion; the journal then tells the later converters what to
// skip. The driver writes TB.CFG before the version-3 Control.Fil, and WriteControlV3 deletes the
// journal once that is in place: a run that cannot write either file leaves the journal, so that
// its rerun writes both with what this run took, and a run that is not stopped leaves nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/control_config.h"
#include "platform/files.h"

namespace tb {

inline constexpr std::string_view kJournalFileName = "UPGRADE.JNL";

#pragma pack(push, 1)
struct YearJournalRec {
  std::array<char, 8> magic{};
  ControlV2 source;  // the version-2 control block of the run that wrote the journal last
  // Bills: 1 once Bill.New is complete and durable (Bills.Fil may be replaced from then on).
  uint8_t billsReplaced = 0;
  uint8_t billsFlag = 0;
  std::array<uint8_t, 24> billsBlock{};
  // Registers: bit n (of byte n / 8, from the lowest bit) is set once the version-3 register of
  // account n is complete and durable in its work file (Temp.acc\Account.NNN), which takes the
  // register's place from then on; a work file that is gone has taken its place. The accounts
  // are kept one by one, not as the list's first ones: a rerun after the account list is put
  // right converts an account the damaged list lacked even when a higher one is done.
  std::array<uint8_t, 32> registersDone{};
  // The phone directory and the reminders of the data directory, converted during the year's run:
  // kWorkFilesDone once their work files are complete and durable (they may take the old files'
  // places from then on), kInPlace once they have. A rerun of the year never converts them again.
  uint8_t phoneStep = 0;
  uint8_t remindersStep = 0;
  // What the phone conversion put into the configuration, for a rerun that does not convert.
  ConfigV3 phoneSettings;
  int32_t phoneEntries = 0;
};
#pragma pack(pop)
static_assert(sizeof(YearJournalRec) == 8 + 63 + 26 + 32 + 2 + 322 + 4);

inline constexpr uint8_t kWorkFilesDone = 1;
inline constexpr uint8_t kInPlace = 2;

inline bool RegisterDone(const YearJournalRec& rec, uint8_t accountNo) {
  return (rec.registersDone[accountNo / 8] >> (accountNo % 8) & 1) != 0;
}
inline void MarkRegisterDone(YearJournalRec& rec, uint8_t accountNo) {
  rec.registersDone[accountNo / 8] |= static_cast<uint8_t>(1u << (accountNo % 8));
}

struct YearJournal {
  YearJournalRec rec;
  ByteFile file;  // open once the first step has been written
};

// Takes the journal of the current directory, if there is one, for the run of `source`; otherwise
// starts a new one (nothing is written until a step is recorded). A journal is taken whatever
// control block it was written with: its steps tell what was done to the files of the directory,
// which putting right a damaged Control.Fil does not undo, so a rerun never converts them twice.
void LoadYearJournal(const ControlV2& source);
// Writes the journal and makes it durable before the caller goes on.
void SaveYearJournal();
// SaveYearJournal without the check: the first failure's code (for a run that is stopping).
int WriteYearJournal();
// Deletes the journal (after the version-3 Control.Fil is in place).
void DeleteYearJournal();
// The journal of the year's run once the control conversion has taken it up; nothing in a run
// that converts no year ("UP").
YearJournalRec* YearJournalOfRun();

}  // namespace tb
