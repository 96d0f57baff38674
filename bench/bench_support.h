// What the benchmarks of whole conversions share: the durable copy they are held against, timed
// shell commands, the processor time and peak memory of a program run, and medians.
//
// The durable copy of a year is the least a safe conversion of it can cost: copy the year's
// directory, make the copy durable (fsync of each file and of the directories), delete the
// original and make its parent directory durable. Plain `cp -r` leaves its copy in memory, so it is
// printed beside it but is no baseline.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace tb::bench {

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The wall time of `command` run by the shell, or -1 when it fails.
inline double TimedShell(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return SecondsSince(start);
}

struct ProgramRun {
  double seconds = -1;    // wall time; -1 when the program could not run or failed
  double cpuSeconds = 0;  // user and system time
  double peakMiB = 0;     // the largest resident set
};

// Runs `command` with /bin/sh in a process of its own (end it with `exec program` so that the
// figures are the program's) and takes its own processor time and peak memory.
inline ProgramRun RunProgram(const std::string& command) {
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return run;
  }
  run.seconds = SecondsSince(start);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return run;
}

// Copies the directory `from` (its files one level deep, or in subdirectories) to `to`, both
// below their parents, and has the copy written to the disk: the set-up of a run, timed by none.
inline bool SyncedCopy(const std::string& from, const std::string& to) {
  return std::system(("cp -r " + from + " " + to + " && sync").c_str()) == 0;
}

struct DurableCopyTimes {
  double seconds = -1;    // the whole durable copy; -1 when a command failed
  double cpSeconds = -1;  // its `cp -r` alone
};

// The durable copy of the directory `original` (already on disk) to `copy`: cp -r, then fsync of
// every file and directory of the copy, rm -r of the original, fsync of its parent.
inline DurableCopyTimes DurableCopy(const std::string& original, const std::string& copy) {
  DurableCopyTimes times;
  const auto start = std::chrono::steady_clock::now();
  const double cp = TimedShell("cp -r " + original + " " + copy);
  if (cp < 0) return times;
  const std::string parent = original.substr(0, original.find_last_of('/'));
  const std::string rest = "find " + copy + " -print0 | xargs -0 sync && rm -r " + original +
                           " && sync " + (parent.empty() ? std::string("/") : parent);
  if (std::system(rest.c_str()) != 0) return times;
  times.seconds = SecondsSince(start);
  times.cpSeconds = cp;
  return times;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace tb::bench
