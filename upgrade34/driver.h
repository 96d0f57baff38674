// The run of upgrade34: one confirmation, then TB.LOG, TB.CFG beside TB.EXE, every fiscal-year
// directory 1985 to 1991 that is not converted yet, and the files of the start directory.
#pragma once

#include <string_view>

namespace tb {

inline constexpr std::string_view kTitleLine1 = "Tallybooks Version 4 Upgrade";
inline constexpr std::string_view kTitleLine2 =
    "Converts the data files of Tallybooks Version 3 to Version 4";
inline constexpr std::string_view kContinueQuestion = "Do you want to continue? (y/n) ";
inline constexpr std::string_view kLogFileName = "TB.LOG";

inline constexpr int kFirstYear = 1985;
inline constexpr int kLastYear = 1991;

// The whole run, on the platform already started. It never returns: every path ends in a
// ProgramStop (EndRun, a "no" to the question, a failed log write, a fatal keyed-file error).
[[noreturn]] void RunUpgrade34();

// Reads keys until y, Y, n, N or Esc; true for y or Y. An extended key (0 and a second code)
// never matches: it is taken as its second code with bit 7 set.
bool AskYesNo();

// Sets programDir to the directory of TB.EXE, found in the current directory, then along PATH,
// then along TB; logs "Cannot find TB file" and ends the run when it is nowhere.
void FindMainProgram();

// Fills yearFound: an entry named by the year's four digits is in the current directory.
void ScanYearDirectories();
// Converts the year directory of `year` when it is not converted yet; the current directory is
// the start directory before and after.
void ProcessYearDirectory(int year);
// Category.Fil, Register.Fil and Acc_Log.Fil are all in the current directory.
bool IsConvertedDirectory();

}  // namespace tb
