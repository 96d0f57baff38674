/*
 * Runs each conversion program as a child in the staged data directory and judges the run in two
 * stages. NotRun first turns a failed start, a signal or a nonzero exit code into a StepFailure;
 * after that the files on disk are checked, since an exit code of 0 alone does not count as
 * completion. The prompts are answered blind from a prepared key string, so the census passed in
 * must match what the program will find. An empty optional means the step completed.
 */
#include "tools/tbupgrade/conversion_steps.h"

#include <vector>

#include "platform/child_process.h"
#include "platform/join_path.h"
#include "tools/tbdump/detect.h"
#include "tools/tbupgrade/books_files.h"

namespace tb::upgrade {

namespace {

// Home, then Ctrl+End, as a terminal sends them: the field blanked before the path is typed.
constexpr const char* kClearField = "\x1b[H\x1b[1;5F";
constexpr const char* kCompleted = "Congratulations!   Upgrade completed.";

// Trailing carriage returns and blanks are cut and lines left empty are dropped, so a count of
// lines is a count of visible text. The last piece needs no newline to count.
std::vector<std::string> ShownLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The last `count` lines a program showed, indented for the report.
std::string LastLines(const std::string& output, size_t count) {
  const std::vector<std::string> lines = ShownLines(output);
  std::string said;
  // The comparison guards an unsigned subtraction: 6 lines with a count of 4 start at 2, while 3
  // lines start at 0.
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
    said += "  " + lines[i] + "\n";
  }
  return said.empty() ? "  (nothing)\n" : said;
}

ChildResult RunKitProgram(const std::string& programDir, const std::string& name,
                          const Layout& layout, const std::vector<std::string>& args,
                          const std::string& keys, const std::string& outputName) {
  ChildCommand command;
  command.program = JoinPath(programDir, name);
  command.args = args;
  command.workDir = layout.stagedData;
  // TB.EXE is looked for in the working directory, PATH and TB: only the staged installation.
  command.environment = {"PATH=" + layout.stagedInstall, "TB=" + layout.stagedInstall};
  command.input = keys;
  command.outputPath = JoinPath(layout.staging, outputName);
  return RunChild(command);
}

std::optional<StepFailure> NotRun(const ChildResult& run) {
  if (!run.started) return StepFailure{"  it could not be started: " + run.error + "\n"};
  if (run.signal != 0) {
    return StepFailure{LastLines(run.output, 4) + "  (ended by signal " +
                       std::to_string(run.signal) + ")\n"};
  }
  if (run.exitCode != 0) {
    return StepFailure{LastLines(run.output, 4) + "  (exit code " + std::to_string(run.exitCode) +
                       ")\n"};
  }
  return std::nullopt;
}

// Appends the first of the two names found and stops there, so a directory holding both gets one
// line.
bool LeftOver(const std::string& dir, std::string& what) {
  for (const char* name : {"Upgrade.Del", "KEYFILE.ERR"}) {
    if (HasEntry(dir, name)) {
      what += "  " + JoinPath(dir, name) + " is left\n";
      return true;
    }
  }
  return false;
}

}  // namespace

std::string Upgrade23Keys(const std::string& dataDir, int year, const Census& census,
                          const Answers& answers) {
  // For 1989 with both questions asked, phone yes and reminders no, the keys after the clearing
  // sequence are the directory, Return, 1989, Return, y, n. A question that will not come must add
  // no key, or that key would be left to answer something else.
  std::string keys = std::string(kClearField) + dataDir + "\r" + std::to_string(year) + "\r";
  if (census.phoneAsked) keys += answers.convertPhone ? "y" : "n";
  if (census.remindersAsked) keys += answers.convertReminders ? "y" : "n";
  return keys;
}

std::optional<StepFailure> RunUpgrade23(const std::string& programDir, const Layout& layout,
                                        int year, const Census& census, const Answers& answers) {
  const ChildResult run = RunKitProgram(programDir, "upgrade23", layout, {},
                                        Upgrade23Keys(layout.stagedData, year, census, answers),
                                        "upgrade23-" + std::to_string(year) + ".out");
  if (auto failure = NotRun(run)) return failure;
  const std::string yearDir = JoinPath(layout.stagedData, std::to_string(year));
  // All three must hold. A missing Control.Fil gives no size, which never equals 46, so it counts
  // as not converted.
  const bool converted = EntrySize(yearDir, "Control.Fil") == 46 &&
                         !HasEntry(yearDir, "UPGRADE.JNL") &&
                         run.output.find(kCompleted) != std::string::npos;
  if (converted) return std::nullopt;
  return StepFailure{LastLines(run.output, 2)};
}

std::optional<StepFailure> RunUpgrade34(const std::string& programDir, const Layout& layout,
                                        const Census& census) {
  const ChildResult run = RunKitProgram(programDir, "upgrade34", layout, {}, "y", "upgrade34.out");
  if (auto failure = NotRun(run)) return failure;
  std::string what;
  if (EntrySize(layout.stagedInstall, kConfigFileName) != 444) {
    what += "  " + JoinPath(layout.stagedInstall, kConfigFileName) + " is not in version 4\n";
  }
  // The result is ignored here and below because the text gathered in `what` is the verdict: all
  // years are checked and reported together instead of stopping at the first problem.
  LeftOver(layout.stagedData, what);
  for (const YearVersion& y : census.years) {
    const std::string yearDir = JoinPath(layout.stagedData, std::to_string(y.year));
    LeftOver(yearDir, what);
    // Version 0, a year whose files tell none, fails here as well.
    if (dump::DirectoryVersion(yearDir) != 4) {
      what += "  the fiscal year " + std::to_string(y.year) +
              " is not in version 4 (upgrade34 converts the years 1985 to 1991)\n";
    }
  }
  if (what.empty()) return std::nullopt;
  return StepFailure{LastLines(run.output, 6) + what +
                     "  (its log: " + JoinPath(layout.stagedData, "TB.LOG") + ")\n"};
}

}  // namespace tb::upgrade
