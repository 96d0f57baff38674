// Running the kit's built programs from end-to-end tests: a command line in a working
// directory, stdin from a text, stdout and stderr into a file, the environment under control.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace tb::e2e {

inline std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Whether the host has the program `name` on its PATH.
inline bool HostHasCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string BinPath(const std::string& program) {
  return std::string(TB_BIN_DIR) + "/" + program;
}

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// The exit code of a run that RunProgram ended at its time limit.
inline constexpr int kTimedOut = 124;

// Runs `program` with `args` in `workDir`, `input` on stdin (not a terminal: the headless back
// end), PATH and TB as given (unset when empty) and nothing else from the test's environment
// that the kit reads. With a time limit, a program still running after `timeoutSeconds` is
// ended and the exit code is kTimedOut.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workDir, const std::string& input,
                             const std::map<std::string, std::string>& env = {},
                             int timeoutSeconds = 0) {
  TempDir scratch;
  WriteFileBytes(scratch.PathOf("stdin"), input);
  std::string command = "cd " + Quoted(workDir) + " && ";
  if (timeoutSeconds > 0) {
    command += "timeout -k 5 " + std::to_string(timeoutSeconds) + " ";
  }
  command += "env -u TB -u PATH";
  for (const auto& [name, value] : env) command += " " + name + "=" + Quoted(value);
  command += " " + Quoted(BinPath(program));
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command +=
      " <" + Quoted(scratch.PathOf("stdin")) + " >" + Quoted(scratch.PathOf("out")) + " 2>&1";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = ReadFileBytes(scratch.PathOf("out"));
  return run;
}

// Runs tbgen in `outDir` with `options` followed by "--quiet --out `outDir`": writes a sample
// installation there.
inline ProgramRun GenerateBooks(const std::string& outDir, std::vector<std::string> options) {
  options.insert(options.end(), {"--quiet", "--out", outDir});
  return RunProgram("tbgen", options, outDir, "");
}

// Runs an upgrade program (upgrade23, upgrade34) on the tbgen installation `root`, in its data
// directory, with `keys` as the answers: TB.EXE found through TB, nothing on PATH.
inline ProgramRun UpgradeBooks(const std::string& program, const std::string& root,
                               const std::string& keys) {
  return RunProgram(program, {}, root + "/DATA", keys,
                    {{"PATH", root + "/nowhere"}, {"TB", root + "/TB"}});
}

// Runs the same as RunProgram, but kills the program (SIGKILL) `afterMs` milliseconds after it
// started, as a power cut would stop it. Returns true when it was still running then.
inline bool RunProgramAndKill(const std::string& program, const std::string& workDir,
                              const std::string& input,
                              const std::map<std::string, std::string>& env, int afterMs) {
  TempDir scratch;
  WriteFileBytes(scratch.PathOf("stdin"), input);
  std::string command = "cd " + Quoted(workDir) + " && exec env -u TB -u PATH";
  for (const auto& [name, value] : env) command += " " + name + "=" + Quoted(value);
  command +=
      " " + Quoted(BinPath(program)) + " <" + Quoted(scratch.PathOf("stdin")) + " >/dev/null 2>&1";
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return false;
  usleep(static_cast<useconds_t>(afterMs) * 1000);
  const bool running = kill(pid, SIGKILL) == 0;
  int status = 0;
  waitpid(pid, &status, 0);
  return running && WIFSIGNALED(status);
}

// The lines of a text whose lines end in CR LF (or LF), without their ends.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Every regular file below `root`, by its path relative to `root`, with its bytes.
inline std::map<std::string, std::string> TreeBytes(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), root).string()] = ReadFileBytes(entry.path());
  }
  return files;
}

// The files of `after` whose bytes differ from `before`, or that came or went.
inline std::vector<std::string> ChangedFiles(const std::map<std::string, std::string>& before,
                                             const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : after) {
    auto old = before.find(name);
    if (old == before.end() || old->second != bytes) changed.push_back(name);
  }
  for (const auto& [name, bytes] : before) {
    if (!after.count(name)) changed.push_back(name + " (gone)");
  }
  return changed;
}

// `screen` with the status line's clock (day, date and time: the one thing of upgrade23's screen
// that depends on when it ran) replaced by "<clock>".
inline std::string WithoutClock(const std::string& screen) {
  static const std::regex clock(
      "[A-Z][a-z][a-z] [0-9][0-9]/[A-Z][a-z][a-z]/[0-9][0-9] [ 0-9][0-9]:[0-9][0-9][ap]m");
  return std::regex_replace(screen, clock, "<clock>");
}

}  // namespace tb::e2e
