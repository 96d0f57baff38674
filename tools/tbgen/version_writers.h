// The files of each version: a fiscal-year directory and the data directory's own files.
#pragma once

#include <string>

#include "tools/tbgen/books.h"

namespace tb::gen {

// Control.Fil (control block and account list), Account.NNN, Codes.fil, Summary.Fil, Bills.Fil.
void WriteYearV2(const std::string& dir, const FiscalYear& fy);
// TB.PH1, TB.PH2 and TB.RMD, each with its header record.
void WriteDataV2(const std::string& dir, const Books& books);

// Control.Fil, Accounts.Fil, Account.NNN, Category.Fil, Summary.Fil, Summary.Tot, Bills.Fil.
void WriteYearV3(const std::string& dir, const FiscalYear& fy);
// TB.PH1, TB.PH2, TB.RMD, TB.IN1 and TB.IN2.
void WriteDataV3(const std::string& dir, const Books& books);

// Adds a few bytes of a record that was never finished at the end of the file.
void AppendPartialRecord(const std::string& path);

}  // namespace tb::gen
