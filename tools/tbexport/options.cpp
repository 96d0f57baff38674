/*
 * Reads the command line into an Options value. ParseOptions walks the arguments once, stops at
 * the first error and leaves its text in error; only then does it check that a format and exactly
 * one folder were given. Number lists go through ParseNumberList, which splits at commas and
 * dashes and leaves the digits to ParseNumber.
 */
#include "tools/tbexport/options.h"

#include <charconv>

namespace tb::exporter {

namespace {

// The error texts in ParseOptions spell these ranges out, so the two must change together.
constexpr int kFirstYear = 1980, kLastYear = 2099;
constexpr int kFirstAccount = 1, kLastAccount = 255;

bool ParseNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12x", an empty text and a number too large for int all fail.
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Naming the same format twice is refused too, since any earlier choice counts.
bool SetFormat(Options& o, Format format) {
  if (o.format != Format::kNone) {
    o.error = "--csv, --json, --jsonl and --journal go one at a time";
    return false;
  }
  o.format = format;
  return true;
}

}  // namespace

bool ParseNumberList(const std::string& text, int low, int high, std::vector<int>& numbers) {
  // Collected apart and added at the end, so a bad part late in the list leaves numbers untouched.
  std::vector<int> out;
  std::string_view rest = text;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view part = rest.substr(0, comma);
    const size_t dash = part.find('-');
    int first = 0, last = 0;
    if (!ParseNumber(part.substr(0, dash), first)) return false;
    last = first;
    // Only the first dash splits: "1-2-3" leaves "2-3" here, which is no number, so the list is
    // refused.
    if (dash != std::string_view::npos && !ParseNumber(part.substr(dash + 1), last)) return false;
    // With first not above last, these two bounds hold both ends in range and keep the loop below
    // short.
    if (first < low || last > high || first > last) return false;
    for (int n = first; n <= last; ++n) out.push_back(n);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  // Added to what is there, so a repeated option extends the selection.
  numbers.insert(numbers.end(), out.begin(), out.end());
  return true;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  std::vector<std::string> folders;
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.showVersion = true;
    } else if (arg == "--csv") {
      if (!hasValue) o.error = "--csv needs a folder to write to";
      if (o.error.empty() && SetFormat(o, Format::kCsv)) o.csvDir = args[++i];
    } else if (arg == "--json") {
      SetFormat(o, Format::kJson);
    } else if (arg == "--jsonl") {
      SetFormat(o, Format::kJsonLines);
    } else if (arg == "--journal") {
      SetFormat(o, Format::kJournal);
    } else if (arg == "--years") {
      // The value is taken only when there is one; the order of the two tests keeps the index
      // inside args.
      if (!hasValue || !ParseNumberList(args[++i], kFirstYear, kLastYear, o.selection.years)) {
        o.error = "--years takes years from 1980 to 2099, as 1989 or 1989,1991-1993";
      }
    } else if (arg == "--accounts") {
      if (!hasValue ||
          !ParseNumberList(args[++i], kFirstAccount, kLastAccount, o.selection.accounts)) {
        o.error = "--accounts takes account numbers from 1 to 255, as 1 or 1,4-9";
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      o.error = "unknown option " + arg;
    } else {
      folders.push_back(arg);
    }
  }
  // Help and version need neither a format nor a folder, so they leave before those checks.
  if (!o.error.empty() || o.help || o.showVersion) return o;
  if (o.format == Format::kNone) {
    o.error = "say what to write: --csv DIR, --json, --jsonl or --journal";
  } else if (folders.size() != 1) {
    o.error = folders.empty() ? "no installation given" : "one installation at a time";
  } else {
    o.installation = folders[0];
  }
  return o;
}

}  // namespace tb::exporter
