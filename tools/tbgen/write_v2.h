// The files of version 2: a fiscal-year directory and the data directory's own files.
#pragma once

#include <string>

#include "tools/tbgen/books.h"

namespace tb::gen {

// Control.Fil (control block and account list), Account.NNN, Codes.fil, Summary.Fil, Bills.Fil.
void WriteYearV2(const std::string& dir, const FiscalYear& fy);
// TB.PH1, TB.PH2 and TB.RMD, each with its header record.
void WriteDataV2(const std::string& dir, const Books& books);

}  // namespace tb::gen
