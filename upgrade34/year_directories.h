// The fiscal-year directories of the data directory, 1985 to 1991, each named by its year's four
// digits, and the conversion of the files of one of them.
#pragma once

namespace tb {

inline constexpr int kFirstYear = 1985;
inline constexpr int kLastYear = 1991;

// Fills yearFound: an entry named by the year's four digits is in the current directory.
void ScanYearDirectories();
// Converts the year directory of `year` when it is not converted yet; the current directory is
// the start directory before and after.
void ProcessYearDirectory(int year);
// Category.Fil, Register.Fil and Acc_Log.Fil are all in the current directory.
bool IsConvertedDirectory();

}  // namespace tb
