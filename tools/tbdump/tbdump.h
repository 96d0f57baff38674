// tbdump: shows any data file of any version as a readable table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tb::dump {

// Exit codes.
inline constexpr int kDumpOk = 0;
inline constexpr int kDumpDamaged = 1;  // a file that cannot be recognised, read or trusted
inline constexpr int kDumpUsage = 2;

// Runs tbdump with the arguments after the program name; the listing goes to `out`, what is
// wrong to `err`.
int RunTbdump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string TbdumpHelp();

}  // namespace tb::dump
