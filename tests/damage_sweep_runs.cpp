#include "tests/damage_sweep_runs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::sweep {
namespace {

using e2e::ProgramRun;

const std::string kYear = "1989";
const std::string kErrorBanner =
    "* * * * * * * * * * * * * * * * * * ERROR * * * * * * * * * * * * * * * * * * *";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Holds(const std::string& text, const std::string& part) {
  return Upper(text).find(Upper(part)) != std::string::npos;
}

// The version-2 account list is in Control.Fil.
bool IsAccountList(const std::string& file) { return Upper(BaseName(file)) == "CONTROL.FIL"; }

bool IsRegisterName(const std::string& name) {
  const std::string upper = Upper(name);
  return upper.size() == 11 && upper.rfind("ACCOUNT.", 0) == 0 &&
         std::all_of(upper.begin() + 8, upper.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// What ended a run before its own verdict: a hang, a signal, a sanitizer report, an exit code
// other than 0. Empty when none did.
std::string RunFault(const ProgramRun& run) {
  if (run.exitCode == e2e::kTimedOut) return "still running at the time limit";
  if (run.output.find("Sanitizer") != std::string::npos ||
      run.output.find("runtime error:") != std::string::npos) {
    return "sanitizer report:\n" + run.output.substr(0, 4000);
  }
  if (run.exitCode != 0) {
    return "exit code " + std::to_string(run.exitCode) + ":\n" +
           run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
  }
  return "";
}

// A stop whose line names `named`: on the damaged file, on a register the damaged list names,
// or on something else (a fault).
RunOutcome StopNaming(const std::string& named, const std::string& damagedFile,
                      const std::string& line) {
  if (!damagedFile.empty() && Upper(named) == Upper(BaseName(damagedFile))) {
    return {Verdict::kStoppedOnFile, line};
  }
  if (IsAccountList(damagedFile) && IsRegisterName(named)) {
    return {Verdict::kStoppedOnListedRegister, line};
  }
  return {Verdict::kFault, "the stop names another file: " + line};
}

RunOutcome RunUpgrade23(const std::string& root, const std::string& damagedFile, int limit) {
  const std::string data = root + "/DATA";
  // Home and Ctrl+End clear the path field; then the data directory, the year, and yes to the
  // phone-directory and reminder questions.
  const std::string keys = "\x1b[H\x1b[1;5F" + data + "\r" + kYear + "\ryy";
  const ProgramRun run =
      e2e::RunProgram("upgrade23", {}, data, keys, {{"TB", root + "/TB"}}, limit);
  if (const std::string fault = RunFault(run); !fault.empty()) return {Verdict::kFault, fault};
  const std::string prefix = "Error on File: ";
  for (const std::string& line : e2e::SplitLines(run.output)) {
    if (line.rfind(prefix, 0) == 0) {
      return StopNaming(BaseName(line.substr(prefix.size())), damagedFile, line);
    }
  }
  if (run.output.find("Congratulations!   Upgrade completed.") != std::string::npos) {
    return {Verdict::kConverted, ""};
  }
  return {Verdict::kFault, "neither completed nor stopped on a file:\n" + run.output};
}

std::vector<std::string> LogLines(const std::string& root) {
  const std::string path = root + "/DATA/TB.LOG";
  std::vector<std::string> log;
  if (HostFileExists(path)) log = e2e::SplitLines(ReadFileBytes(path));
  while (!log.empty() && log.back().empty()) log.pop_back();
  return log;
}

RunOutcome RunUpgrade34(const std::string& root, const std::string& damagedFile, int limit,
                        const std::set<std::string>& cleanErrors) {
  const std::string data = root + "/DATA";
  const ProgramRun run = e2e::RunProgram(
      "upgrade34", {}, data, "y", {{"PATH", root + "/nowhere"}, {"TB", root + "/TB"}}, limit);
  if (const std::string fault = RunFault(run); !fault.empty()) return {Verdict::kFault, fault};
  const std::vector<std::string> log = LogLines(root);
  if (log.empty()) return {Verdict::kFault, "no TB.LOG, or an empty one:\n" + run.output};
  // An error that names the damaged file is a failure of it; one that names another file is
  // what a completed run could not take, unless it left the year unconverted.
  const std::string damagedName = BaseName(damagedFile);
  bool yearLeft = false;
  for (size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i] != kErrorBanner) continue;
    const std::string& error = log[i + 1];
    if (cleanErrors.count(error) != 0) continue;
    if (!damagedName.empty() && Holds(error, damagedName)) return {Verdict::kStoppedOnFile, error};
    yearLeft = yearLeft || (error.rfind("Directory ", 0) == 0 &&
                            error.find(" not converted: ") != std::string::npos);
  }
  if (yearLeft) return {Verdict::kFault, "a year is left unconverted, naming no damaged file"};
  // The reminders are converted last: their last message ends a whole run.
  if (log.back() == "Done with Reminder" || log.back() == "Cannot find Reminder file") {
    return {Verdict::kConverted, ""};
  }
  return {Verdict::kFault, "the run ended early, naming no damaged file: " + log.back()};
}

}  // namespace

RunOutcome RunProgramOn(const std::string& program, const std::string& root,
                        const std::string& damagedFile, int timeLimitSeconds,
                        const std::set<std::string>& cleanErrors) {
  return program == "upgrade23" ? RunUpgrade23(root, damagedFile, timeLimitSeconds)
                                : RunUpgrade34(root, damagedFile, timeLimitSeconds, cleanErrors);
}

std::set<std::string> LoggedErrors(const std::string& root) {
  const std::vector<std::string> log = LogLines(root);
  std::set<std::string> errors;
  for (size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i] == kErrorBanner) errors.insert(log[i + 1]);
  }
  return errors;
}

std::map<std::string, std::string> BooksBelow(const std::string& program, const std::string& root) {
  std::map<std::string, std::string> books = e2e::TreeBytes(root);
  if (program == "upgrade34") {
    std::erase_if(books, [](const auto& file) {
      const std::string name = BaseName(file.first);
      return name == "TB.LOG" || name == "KEYFILE.ERR";
    });
  }
  return books;
}

}  // namespace tb::sweep
