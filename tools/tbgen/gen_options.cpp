/*
 * Turns the arguments into a ParsedCommand for main and holds the text of --help. ParseCommandLine
 * walks them once, left to right, filling the options as it goes, and stops at the first error,
 * --help or --version. Numbers go through ParseNumber, which checks form and range together. That
 * --out was given is checked after the walk, since it may stand anywhere on the line.
 */
#include "tools/tbgen/gen_options.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace tb::gen {

namespace {

// Reads the whole of text as a decimal number from low to high, both included, or gives nullopt.
// from_chars skips no blanks and takes no plus sign, so "+5" fails; empty text and a number too
// large for int64_t come back as an error code.
std::optional<int64_t> ParseNumber(const std::string& text, int64_t low, int64_t high) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The ptr test refuses trailing characters: "12x" parses as 12 but stops at the x, short of end.
  if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

constexpr int64_t kMaxRegisters = 10'000'000;

}  // namespace

ParsedCommand ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommand out;
  // Marks the result as bad usage and returns a copy, so that any check below can end the parse in
  // one statement.
  auto fail = [&out](std::string error) {
    out.action = ParsedCommand::kBadUsage;
    out.error = std::move(error);
    return out;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Later arguments are not looked at: "--help --bogus" shows the help, while "--bogus --help"
    // is bad usage.
    if (arg == "--help" || arg == "-h") {
      out.action = ParsedCommand::kHelp;
      return out;
    }
    if (arg == "--version") {
      out.action = ParsedCommand::kVersion;
      return out;
    }
    if (arg == "--faults") {
      out.options.faults = true;
      continue;
    }
    if (arg == "--config" || arg == "--no-config") {
      // Overrides the default of the data version, which WriteInstallation applies only while
      // config is negative. When both options are given, the last one wins.
      out.options.config = arg == "--config" ? 1 : 0;
      continue;
    }
    if (arg == "--quiet" || arg == "-q") {
      out.options.quiet = true;
      continue;
    }
    const bool takesValue = arg == "--data-version" || arg == "--seed" || arg == "--out" ||
                            arg == "--registers" || arg == "--years" || arg == "--first-year";
    // Tested before the next argument is looked at, so that an unknown option at the end is
    // reported as unknown and not as lacking a value.
    if (!takesValue) return fail("unknown option " + arg);
    if (i + 1 >= args.size()) return fail(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--out") {
      if (value.empty()) return fail("--out needs a directory");
      out.options.outDir = value;
      continue;
    }
    // --out has already continued, so the last branch can only be --first-year. A new number
    // option needs its name in takesValue, a range here and an assignment below.
    const auto number = arg == "--data-version" ? ParseNumber(value, 2, 3)
                        : arg == "--seed"       ? ParseNumber(value, 0, INT64_MAX)
                        : arg == "--registers"  ? ParseNumber(value, 0, kMaxRegisters)
                        : arg == "--years"      ? ParseNumber(value, 1, 7)
                                                : ParseNumber(value, 1980, 2090);
    if (!number) return fail("bad value for " + arg + ": " + value);
    if (arg == "--data-version") out.options.dataVersion = static_cast<int>(*number);
    if (arg == "--seed") out.options.seed = static_cast<uint64_t>(*number);
    if (arg == "--registers") out.options.registers = *number;
    if (arg == "--years") out.options.years = static_cast<int>(*number);
    if (arg == "--first-year") out.options.firstYear = static_cast<int>(*number);
  }
  if (out.options.outDir.empty()) return fail("--out DIR is required");
  return out;
}

// The limits are plain text here, not taken from the code, so a range changed in ParseCommandLine
// or in kMaxRegisters must be changed here too.
std::string HelpText() {
  return R"(Usage: tbgen --out DIR [options]

Writes a sample Tallybooks installation of version 2 or 3, for trying and testing the upgrade
kit. The same options and seed always give the same bytes.

Options:
  --out DIR            where to write; DIR may exist but must not hold TB or DATA yet
  --data-version 2|3   the version of the data files (default 3)
  --seed N             the seed of the generated books (default 1)
  --registers N        register records in all, over every year and account (default 1000;
                       from 0 up to 10,000,000)
  --years N            fiscal years, one directory each, 1 to 7 (default 2)
  --first-year YYYY    the first fiscal year (default 1989)
  --faults             add the faults real files have (listed below)
  --config             write TB.CFG (the default in version 3)
  --no-config          write no TB.CFG (the default in version 2, as a fresh installation)
  --quiet, -q          print nothing on success
  --help, -h           show this text
  --version            show the version

What it writes:
  DIR/TB/TB.EXE        a placeholder: the upgrade programs only look for it
  DIR/TB/TB.CFG        the 322-byte configuration, its data directory DIR/DATA
  DIR/DATA/            the data directory: the phone directory TB.PH1 and TB.PH2, the
                       reminders TB.RMD and, in version 3, the inventory TB.IN1 and TB.IN2
  DIR/DATA/YYYY/       one directory per fiscal year:
                       version 2: Control.Fil (with the account list), Account.NNN,
                                  Codes.fil, Summary.Fil, Bills.Fil
                       version 3: Control.Fil, Accounts.Fil, Account.NNN, Category.Fil,
                                  Summary.Fil, Summary.Tot, Bills.Fil

The books: checking, savings and cash accounts, two credit cards, two loans and a closed
account, numbered with gaps (1, 2, 4, 7, 9, 12, 15, 20). Categories include a transfers group
(item 1 the paying side, item 2 the receiving side), one credit-card payment group per card and
a loan payment group with one item per loan; card and loan items stand for their accounts.
Every transfer and payment is booked on both sides with the same date, amount and category.
Amounts are whole, fractional and negative.

--faults adds, in the first year: a listed account without its register (Account.020), a
register of an unlisted account (Account.200, with a loan item that names it), transactions of
a category the list lacks, a trailing partial record in Account.001 and a header count beyond
the file's end (version 2: Bills.Fil; version 3: the EntryCount of Savings in Accounts.Fil);
and, in version 3, an inventory item of a group TB.IN1 lacks.

Exit status: 0 when the installation was written, 1 when a file could not be written,
2 on bad usage.
)";
}

}  // namespace tb::gen
