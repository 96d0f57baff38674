// upgrade34: converts the Tallybooks data files of version 3 in the current directory (the data
// directory) to version 4, writing what it does to TB.LOG.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/program_stop.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/driver.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: upgrade34 [--help | --version]\n"
    "\n"
    "Converts the Tallybooks version-3 data files of the current directory to version 4.\n"
    "Run it in the data directory: the one that holds the fiscal-year directories 1985 to 1991\n"
    "and the phone-directory, inventory and reminder files. TB.EXE must be found in that\n"
    "directory, along PATH or along TB; its TB.CFG is converted too.\n"
    "\n"
    "It asks once whether to continue (y or n), then writes every message to the screen and to\n"
    "TB.LOG in the current directory. Nothing is written before the answer. On a terminal it\n"
    "needs at least 80 columns and 25 lines.\n"
    "\n"
    "  --help, -h  show this text and exit\n"
    "  --version   show the version and exit\n";

bool HasArgument(int argc, char** argv, std::string_view wanted) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == wanted) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The program takes nothing else from its command line.
  if (HasArgument(argc, argv, "--help") || HasArgument(argc, argv, "-h")) {
    std::fputs(kUsage.data(), stdout);
    return 0;
  }
  if (HasArgument(argc, argv, "--version")) {
    std::printf("upgrade34 (Tallybooks upgrade kit) %s\n", TB_VERSION);
    return 0;
  }
  if (const std::string problem = tb::StartPlatform(tb::ProgramKind::kConsole); !problem.empty()) {
    std::fprintf(stderr, "upgrade34: %s\n", problem.c_str());
    return tb::kExitTerminalTooSmall;
  }
  int exitCode = 0;
  try {
    tb::RunUpgrade34();
  } catch (const tb::ProgramStop& stop) {
    exitCode = stop.exitCode;
  } catch (const std::exception& failure) {
    // Not a path the program means to take: the terminal is still given back, the log kept.
    tb::CloseConversionLog();
    tb::StopPlatform();
    std::fprintf(stderr, "upgrade34: internal error: %s\n", failure.what());
    return 1;
  }
  tb::CloseConversionLog();
  tb::StopPlatform();
  return exitCode;
}
