// The names of the data files of every version, as the kit's readers know them, for harnesses
// that take the kind of a file from an input byte. Year files first, then those of the data
// directory (from kFirstDataDirectoryName on).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tb::fuzz {

inline constexpr std::array<std::string_view, 29> kDataFileNames = {
    "Control.Fil",  "TB.CFG",       "Accounts.Fil", "Accounts.Old", "Acc_Log.Fil",  "Account.007",
    "Temp.acc",     "Register.Fil", "Codes.fil",    "Category.Fil", "Category.Old", "Category.Idx",
    "Summary.Fil",  "Summary.Old",  "Temp.Sum",     "Summary.Tot",  "Bills.Fil",    "Bill.New",
    "TB.PH1",       "Tb_Phon1.Fil", "TB.PH2",       "Tb_Phon2.Fil", "TB.RMD",       "TEMP.RMD",
    "Tb_Remin.Fil", "TB.IN1",       "TB.IN2",       "Tb_Inven.Fil", "Tb_Phon1.Idx"};
inline constexpr size_t kFirstDataDirectoryName = 18;

inline std::string_view DataFileName(uint8_t choice) {
  return kDataFileNames[choice % kDataFileNames.size()];
}

}  // namespace tb::fuzz
