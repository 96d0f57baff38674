// upgrade23: converts the Tallybooks data files of one fiscal year from version 2 to version 3,
// with the phone-directory and reminder files of the data directory.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/program_stop.h"
#include "upgrade23/driver.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: upgrade23 [UP | --help | --version]\n"
    "\n"
    "Converts the Tallybooks version-2 data files of one fiscal year to version 3, full-screen.\n"
    "TB.EXE must be found in the current directory, along PATH or along TB; the TB.CFG beside\n"
    "it is read (created when missing) and written back at the end.\n"
    "\n"
    "It asks for the data directory (Enter keeps the one shown; a missing one can be created),\n"
    "then for the fiscal year, whose directory (1989, ...) must be in the data directory. It\n"
    "converts that year's control file, account list, registers, categories, summaries and\n"
    "bills, and asks (y or n) before converting the phone directory (TB.PH1, TB.PH2) and the\n"
    "reminders (TB.RMD) of the data directory. Esc at a prompt ends it with nothing converted.\n"
    "\n"
    "On a terminal it needs at least 80 columns and 25 lines.\n"
    "\n"
    "  UP          convert only the phone directory and the reminders\n"
    "  --help, -h  show this text and exit\n"
    "  --version   show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Only the first argument means anything; these words are read before anything is touched.
  if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
    std::fputs(kUsage.data(), stdout);
    return 0;
  }
  if (!args.empty() && args.front() == "--version") {
    std::printf("upgrade23 (Tallybooks upgrade kit) %s\n", TB_VERSION);
    return 0;
  }
  if (const std::string problem = tb::StartPlatform(tb::ProgramKind::kFullScreen);
      !problem.empty()) {
    std::fprintf(stderr, "upgrade23: %s\n", problem.c_str());
    return tb::kExitTerminalTooSmall;
  }
  int exitCode = 0;
  try {
    tb::RunUpgrade23(args);
  } catch (const tb::ProgramStop& stop) {
    exitCode = stop.exitCode;
  } catch (const std::exception& failure) {
    // Not a path the program means to take: the terminal is still given back.
    tb::StopPlatform();
    std::fprintf(stderr, "upgrade23: internal error: %s\n", failure.what());
    return 1;
  }
  tb::StopPlatform();
  return exitCode;
}
