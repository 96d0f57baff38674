// tbupgrade: the whole upgrade of an installation's books in one safe step (see --help).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tb::upgrade {

inline constexpr int kUpgradeOk = 0;
inline constexpr int kUpgradeFailed = 1;
inline constexpr int kUpgradeUsage = 2;

// Runs tbupgrade with `args` (after the program's name): progress and the final report to `out`
// (a bar when `terminal`), failures to `err`. `programDir` holds upgrade23 and upgrade34.
int RunTbUpgrade(const std::vector<std::string>& args, const std::string& programDir, bool terminal,
                 std::ostream& out, std::ostream& err);

}  // namespace tb::upgrade
