/*
 * Turns the argument list into a ParsedOptions in one pass from left to right, and holds the usage
 * text. `options` is filled in only after the arguments were accepted and one or two directories
 * were counted, so a caller finds exactly one outcome: help, version, an error or options. The
 * scan returns at the first decisive argument, and what follows it is not looked at.
 */
#include "tools/tbupgrade/options.h"

namespace tb::upgrade {

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options options;
  std::vector<std::string> dirs;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Wins over whatever comes after it, bad options included, while an unknown option before it
      // has already ended the scan with an error.
      parsed.help = true;
      return parsed;
    }
    if (arg == "--version") {
      parsed.version = true;
      return parsed;
    }
    if (arg == "--dry-run") {
      options.dryRun = true;
    } else if (arg == "--to") {
      // The bound is tested first so that a trailing --to never reads past the list.
      if (i + 1 >= args.size() || (args[i + 1] != "3" && args[i + 1] != "4")) {
        parsed.error = "--to takes 3 or 4";
        return parsed;
      }
      // Steps over the value so that it is not taken for a directory; '3' - '0' gives 3.
      options.toVersion = args[++i][0] - '0';
    } else if (arg.size() > 1 && arg[0] == '-') {
      parsed.error = "unknown option " + arg;
      return parsed;
    } else {
      // A lone "-" lands here too, as a directory name.
      dirs.push_back(arg);
    }
  }
  if (dirs.empty() || dirs.size() > 2) {
    parsed.error = dirs.empty() ? "INSTALL_DIR is missing" : "too many arguments";
    return parsed;
  }
  options.installDir = dirs[0];
  if (dirs.size() == 2) options.dataDir = dirs[1];
  parsed.options = options;
  return parsed;
}

std::string HelpText() {
  return R"(Usage: tbupgrade [--dry-run] [--to 3|4] INSTALL_DIR [DATA_DIR]

Upgrades the books of a Tallybooks installation in one safe step. INSTALL_DIR holds TB.EXE and
TB.CFG; DATA_DIR is the data directory with the fiscal-year directories (default: the one TB.CFG
names). tbupgrade copies both into the folder tbupgrade-staging beside them, runs upgrade23 on
every fiscal year still in version 2 and then upgrade34 (the programs beside tbupgrade), compares
the books before and after, checks the result, and only when every difference is one the
conversions intend and the check passes, puts the converted folders in place of the originals.
The originals are kept beside them as NAME.backup-YYYYMMDD-HHMMSS.

  --dry-run   do everything but the swap: the original stays as it is, the converted copy and
              the report (REPORT.TXT) stay in the staging folder
  --to 3      stop at version 3 (upgrade23 only); the default is --to 4
  --help      show this text
  --version   show the version

A failure at any step leaves the original untouched and names the step, what the program said
and where the staging copy is. An interrupted run leaves the original untouched too; the next
run starts afresh.

Exit status: 0 when the books were upgraded (or the dry run passed, or nothing was to be done),
1 when a step failed, 2 on bad usage.
)";
}

}  // namespace tb::upgrade
