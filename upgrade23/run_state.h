// The state of one run of upgrade23 (the program's globals) and the converters the driver runs.
//
// The driver loads the configuration, asks for the data directory and the fiscal year, changes
// into the year's directory and runs the converters; they fill `config` and `control` as they go,
// and the driver writes both back at the end. Every file operation inside a converter is followed
// by CheckIO, so the first failure ends the run with its message.
#pragma once

#include <cstdint>
#include <string>

#include "data/control_config.h"
#include "upgrade23/account_list.h"
#include "upgrade23/category_cache.h"
#include "upgrade23/year_journal.h"

namespace tb {

struct Upgrade23Run {
  ConfigV3 config{};       // TB.CFG, loaded at start and written back at the end
  ControlV3 control{};     // the version-3 Control.Fil, built in memory, written at the end
  std::string programDir;  // directory of TB.EXE, ending in "/"
  std::string startDir;    // working directory at start
  // The data directory the run works in, as the host spells it, ending in "/": the one the answer
  // to the prompt means (data_directory.h), which config.DataPath stores upper-cased.
  std::string dataDir;
  int16_t fiscalYear = 0;
  bool upOnly = false;  // first argument "UP": only the phone directory and reminder files

  // Kept by the converters for the rest of the run.
  AccountList accounts;      // Accounts.Fil and its account-number table
  CategoryFile categories;   // Category.Fil through its cache, the group tables, the summaries
  YearJournal journal;       // what an interrupted run of this year directory finished
  int32_t phoneEntries = 0;  // entries of the version-3 phone directory (TB.CFG has no field)
};

Upgrade23Run& Run23();
// A fresh run state (tests call it before each case). Files still open are closed unchecked.
void ResetRun23();
// Closes the files the converters leave open for the rest of the run (Accounts.Fil,
// Summary.Fil), each close checked. The driver calls it before it writes the configuration.
void CloseRun23Files();

// "Processing record " current " of " last in the second message line, shown with the first.
// Each number is right-aligned in 5 characters; a longer one takes the room it needs.
void ShowRecordProgress(int32_t current, int32_t last);
// Keys until Y, N or Esc; true for Y.
bool ConfirmYes();

// The converters, in the order the driver runs them. Each works in the current directory (the
// fiscal-year directory) except the phone and reminder conversions, which work in the data
// directory, its parent.
void ConvertControlV3();        // Control.Fil into Accounts.Fil and the control record
void ConvertCodesAndSummary();  // Codes.fil and Summary.Fil into Category.Fil, Summary.Fil, .Tot
void ConvertBillsV3();          // Bills.Fil
void ConvertPhoneV3();          // TB.PH1, TB.PH2 (asks first)
void ConvertRemindersV3();      // TB.RMD (asks first)
void ConvertRegistersV3();      // Account.NNN
void CountCategoryUse();        // category usage counts, missing summary files
void WriteControlV3();          // Control.Fil of version 3
void WriteConfigV3();           // TB.CFG beside TB.EXE

}  // namespace tb
