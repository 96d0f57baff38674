// The state of one run of upgrade23: the program's globals.
//
// The driver loads the configuration, asks for the data directory and the fiscal year, changes
// into the year's directory and runs the converters (converters.h); they fill `config` and
// `control` as they go, and the driver writes both back at the end.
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

}  // namespace tb
