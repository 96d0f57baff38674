// The files of version 3: a fiscal-year directory and the data directory's own files.
#pragma once

#include <string>

#include "tools/tbgen/books.h"

namespace tb::gen {

// Control.Fil, Accounts.Fil, Account.NNN, Category.Fil, Summary.Fil, Summary.Tot, Bills.Fil.
void WriteYearV3(const std::string& dir, const FiscalYear& fy);
// TB.PH1, TB.PH2, TB.RMD, TB.IN1 and TB.IN2.
void WriteDataV3(const std::string& dir, const Books& books);

}  // namespace tb::gen
