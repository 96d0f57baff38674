/*
 * Turns a command line into one of tbdump's jobs and an exit code. Parse fills a Command, and
 * RunTbdump acts on it: a usage error wins over everything, then help and version, then the three
 * directory commands, and what remains is a list of files. For each file DumpFile picks the kind
 * from the name, lets DetectLayout settle the version, opens the records and hands a View to the
 * function for that kind. That function writes the listing and collects problems in a Report,
 * which goes to err only when the listing is done.
 */
#include "tools/tbdump/tbdump.h"

#include <optional>

#include "tools/tbdump/check.h"
#include "tools/tbdump/compare.h"
#include "tools/tbdump/detect.h"
#include "tools/tbdump/dump_core.h"
#include "tools/tbdump/summary_command.h"
#include "tools/tbdump/view_accounts.h"
#include "tools/tbdump/view_categories.h"
#include "tools/tbdump/view_control_config.h"
#include "tools/tbdump/view_index.h"
#include "tools/tbdump/view_lists.h"
#include "tui/io_error_text.h"

namespace tb::dump {

namespace {

// A limit for each file: 25 problems print 20 lines and then "... and 5 more problems". The exit
// code does not depend on it.
constexpr size_t kProblemsShown = 20;

struct Command {
  std::vector<std::string> files;
  // Optional, so that the option counts as given whatever its value; summaryDir and compareDirs
  // instead count as not given while they are empty.
  std::optional<std::string> checkDir;
  std::string summaryDir;
  std::vector<std::string> compareDirs;  // BEFORE and AFTER
  // 0 leaves the choice of version to DetectLayout; Parse otherwise stores only 2, 3 or 4.
  int version = 0;
  bool json = false;
  bool help = false, showVersion = false;
  std::string error;
};

// Errors inside the loop return at once, so the first bad argument is the one reported. The checks
// on combinations come after the loop and overwrite each other, so there the last one that applies
// wins: "--check d x --json" ends with the message about --json, not the one about the file.
Command Parse(const std::vector<std::string>& args) {
  Command c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      c.help = true;
    } else if (arg == "--version") {
      c.showVersion = true;
    } else if (arg == "--data-version") {
      if (i + 1 >= args.size()) {
        c.error = "--data-version needs 2, 3 or 4";
        return c;
      }
      // Stepping i takes the value out of the loop, so it is not read again as an option or a file
      // name.
      const std::string& value = args[++i];
      if (value != "2" && value != "3" && value != "4") {
        c.error = "--data-version takes 2, 3 or 4, not " + value;
        return c;
      }
      // Only one of three single digits gets here, so the subtraction gives 2, 3 or 4.
      c.version = value[0] - '0';
    } else if (arg == "--check") {
      if (i + 1 >= args.size()) {
        c.error = "--check needs a directory";
        return c;
      }
      c.checkDir = args[++i];
    } else if (arg == "--summary") {
      if (i + 1 >= args.size()) {
        c.error = "--summary needs a directory";
        return c;
      }
      c.summaryDir = args[++i];
    } else if (arg == "--compare") {
      // Both directories must be in args: with two arguments and i = 0, i + 2 is 2 and the message
      // is given before args[i + 2] is touched.
      if (i + 2 >= args.size()) {
        c.error = "--compare needs two directories, BEFORE and AFTER";
        return c;
      }
      c.compareDirs = {args[i + 1], args[i + 2]};
      i += 2;
    } else if (arg == "--json") {
      c.json = true;
    } else if (arg == "--") {  // what follows are file names, even when they start with "-"
      c.files.insert(c.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    } else if (arg.size() > 1 && arg[0] == '-') {
      c.error = "unknown option " + arg;
      return c;
    } else {
      // A lone "-" also lands here as a file name, because the option test wants more than one
      // character.
      c.files.push_back(arg);
    }
  }
  if (c.checkDir && !c.files.empty()) c.error = "--check takes a directory and no file";
  if (!c.summaryDir.empty() && !c.files.empty())
    c.error = "--summary takes a directory and no file";
  const int commands =
      (c.checkDir ? 1 : 0) + (c.summaryDir.empty() ? 0 : 1) + (c.compareDirs.empty() ? 0 : 1);
  if (commands > 1) c.error = "--check, --summary and --compare go one at a time";
  if (!c.compareDirs.empty() && !c.files.empty())
    c.error = "--compare takes two directories and no file";
  // Help and version need no file, and neither does a directory command.
  if (!c.help && !c.showVersion && commands == 0 && c.files.empty()) c.error = "no file given";
  if (c.json && c.summaryDir.empty() && c.compareDirs.empty())
    c.error = "--json goes with --summary or --compare";
  return c;
}

std::string BaseName(const std::string& path) {
  // Both separators count on every platform: "DATA\1989/Bills.Fil" gives Bills.Fil. A path without
  // one is returned whole.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// There is no default case, so a compiler that checks enum switches can point out a family added
// without a view.
void Dispatch(View& view) {
  switch (view.kind.family) {
    case Family::kControl:
      return ShowControl(view);
    case Family::kConfig:
      return ShowConfig(view);
    case Family::kAccountList:
      return ShowAccountList(view);
    case Family::kRegister:
      return ShowRegister(view);
    case Family::kCodes:
      return ShowCodes(view);
    case Family::kCategory:
      return ShowCategories(view);
    case Family::kSummary:
    case Family::kSummaryTotals:
      return ShowSummaries(view);
    case Family::kBills:
      return ShowBills(view);
    case Family::kPhoneEntries:
      return ShowPhoneEntries(view);
    case Family::kPhoneLines:
      return ShowPhoneLines(view);
    case Family::kReminders:
      return ShowReminders(view);
    case Family::kInventoryGroups:
      return ShowInventoryGroups(view);
    case Family::kInventoryItems:
      return ShowInventoryItems(view);
    case Family::kInventory:
      return ShowInventory(view);
    case Family::kIndex:
      return ShowIndex(view);
  }
}

std::string SizeLine(const Source& source) {
  std::string line = std::to_string(source.Bytes()) +
                     " bytes: " + std::to_string(source.Records()) + " records of " +
                     std::to_string(source.RecordLength()) + " bytes";
  if (source.TailBytes() != 0) line += " and " + std::to_string(source.TailBytes()) + " bytes more";
  return line;
}

// Tells DumpFile how to judge an empty file whose version is not known: a plain layout may have no
// records, a keyed one needs its header.
bool HasPlainLayout(const FileKind& kind) {
  for (const Layout& l : kind.layouts) {
    if (!l.keyed) return true;
  }
  return false;
}

int DumpFile(const std::string& path, int version, std::ostream& out, std::ostream& err) {
  // Returns the exit code along with printing, so that an early exit is one statement; the problem
  // loop at the end ignores the value.
  auto fail = [&](const std::string& why) {
    err << "tbdump: " << path << ": " << why << '\n';
    return kDumpDamaged;
  };
  const std::optional<FileKind> kind = KindFromName(BaseName(path));
  if (!kind)
    return fail("not the name of a Tallybooks data file (tbdump knows " + KnownNames() + ")");
  const Detection d = DetectLayout(*kind, path, version);
  // Comes before the first line on out, so an unreadable file leaves only a message on err.
  if (d.openCode != 0) return fail("cannot be read: " + IOErrorWording(d.openCode));
  out << "File:    " << path << '\n';
  // Must come before the check for a missing layout: with no bytes to go by, the version may stay
  // unknown, and an empty plain file is still sound. With an unknown version it fails only if the
  // kind has no plain layout at all.
  if (d.bytes == 0) {
    out << "Kind:    " << kind->what;
    if (d.layout != nullptr) out << ", version " << d.layout->version << " (" << d.how << ")";
    out << "\nSize:    0 bytes: no records\n";
    const bool keyed = d.layout != nullptr ? d.layout->keyed : !HasPlainLayout(*kind);
    return keyed ? fail("empty, but a keyed file holds at least its header record") : kDumpOk;
  }
  if (d.layout == nullptr) return fail(d.error);
  out << "Kind:    " << kind->what << ", version " << d.layout->version << " (" << d.how << ")\n";
  Source source;
  // Opens the file anew after the detection, so this can fail even though openCode was 0.
  if (int code = source.Open(path, d.recordLength); code != 0) {
    return fail("cannot be read: " + IOErrorWording(code));
  }
  out << "Size:    " << SizeLine(source) << "\n\n";
  Report report;
  View view{out, report, source, *kind, *d.layout, d.head};
  Dispatch(view);
  // The listing has to leave the buffer before the problems are written, or the two streams could
  // mix on a terminal.
  out.flush();
  const auto& problems = report.Problems();
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) fail(problems[i]);
  if (problems.size() > kProblemsShown) {
    fail("... and " + std::to_string(problems.size() - kProblemsShown) + " more problems");
  }
  return problems.empty() ? kDumpOk : kDumpDamaged;
}

}  // namespace

std::string TbdumpHelp() {
  // Parse does not read this text, so an option added there has to be described here too.
  return R"(Usage: tbdump [--data-version 2|3|4] FILE...
       tbdump --check DIR
       tbdump --summary DIR [--json]
       tbdump --compare BEFORE AFTER [--json]

Shows a Tallybooks data file of version 2, 3 or 4 as a readable table: amounts with two
decimals and groups of three digits, dates as day/Mon/yy, counted strings as [length]"text".
The kind of file comes from its name (Control.Fil, TB.CFG, Accounts.Fil, Account.NNN,
Register.Fil, Codes.fil, Category.Fil, Summary.Fil, Bills.Fil, TB.PH1, TB.RMD, TB.IN1,
Tb_Inven.Fil, *.Idx, ... in any case); its version from its size, a keyed-file header, the
other files of its directory or its header, in that order. A version-4 keyed file is shown
with its header and its free chain.

With --check, tbdump verifies the version-4 books in DIR (an installation's top folder holding
DATA, a data directory, or one fiscal-year directory): every keyed file's header, record
length and free chain; Category.Idx in key order and agreeing with Category.Fil; a summary in
Summary.Fil for every category; every register record's account in Acc_Log.Fil. Each problem
is one line on standard output, naming the file and the record. A fiscal year of version 3
or 2 is checked as far as its files allow: whole records, header counts inside the file, a
register for every listed account, and in version 3 the category list's order and a summary
for every category.

Options:
  --check DIR        verify the books in DIR instead of showing files
  --data-version N   read the file as version N (2, 3 or 4) whatever it looks like
  --summary DIR      report the books of an installation, a data directory or one fiscal
                     year, the same for the same books in every version: per year each
                     account with its balance, its transactions and the sum of their amounts,
                     the categories with what is booked to each, the bills; the settings
                     of TB.CFG; the phone directory, the reminders and the inventory;
                     the files that cannot be read or are damaged are named at the end
  --compare BEFORE AFTER
                     compare the books of two installations, data directories or fiscal
                     years of any versions (the same books before and after an upgrade) and
                     name every difference: the changes the conversions make on purpose,
                     each with the line of AFTER's TB.LOG that tells it, and the
                     unexplained ones (a loss, a change no conversion makes, a damaged
                     file); exit status 1 when any is unexplained
  --json             write the summary or the comparison as JSON, for scripts (amounts in
                     whole cents)
  --help, -h         show this text
  --version          show the version

Problems (a partial record, a count beyond the file's end, a string longer than its field, a
broken free chain, ...) are written to standard error after the listing.

Exit status: 0 when every file was shown and is sound (with --check: no problem found), 1 when a
file cannot be recognised or read or is damaged, 2 on bad usage.
)";
}

int RunTbdump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Command command = Parse(args);
  // Checked first, so "--help --bogus" is a usage error and prints no help.
  if (!command.error.empty()) {
    err << "tbdump: " << command.error << "\nTry 'tbdump --help'.\n";
    return kDumpUsage;
  }
  if (command.help) {
    out << TbdumpHelp();
    return kDumpOk;
  }
  if (command.showVersion) {
    out << "tbdump " << TB_VERSION << '\n';
    return kDumpOk;
  }
  if (command.checkDir) return RunCheck(*command.checkDir, out, err);
  if (!command.summaryDir.empty()) return RunSummary(command.summaryDir, command.json, out);
  if (!command.compareDirs.empty()) {
    const auto& dirs = command.compareDirs;
    return command.json ? RunCompareJson(dirs[0], dirs[1], out, err)
                        : RunCompare(dirs[0], dirs[1], out, err);
  }
  // One bad file does not stop the rest; once set, kDumpDamaged stays, so a sound file after it
  // cannot hide it.
  int result = kDumpOk;
  for (size_t i = 0; i < command.files.size(); ++i) {
    if (i > 0) out << '\n';
    if (DumpFile(command.files[i], command.version, out, err) != kDumpOk) result = kDumpDamaged;
  }
  return result;
}

}  // namespace tb::dump
