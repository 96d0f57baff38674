// What the file work of each conversion costs on this machine without any of its computing,
// against the durable copy of the same year measured in the same run (bench_support.h): the least
// a conversion of 500,000 register records can take once it makes its new files durable and
// removes the old ones. The counters (medians over five pairs) are "times_durable", the ratio to
// the durable copy, and "times_cp", to plain cp -r, which leaves its copy in memory.
//
// Upgrade34: 255 version-3 registers read twice (the transfer index, then the merge), a
// Register.Fil of version-4 records written and made durable, a log and its console copy of the
// size the upgrade34 benchmark's year gives, the registers deleted and the directory synced.
// Upgrade23: 255 version-2 registers read, version-3 registers of the same record counts written
// into a work directory, the file system synced, each moved over its old register, the directory
// synced, and the new registers read again (the category count).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "data/accounts.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

constexpr int kAccounts = 255;
constexpr int64_t kRecords = 500'000;
constexpr size_t kLogBytesPerRecord = 35;

using Clock = std::chrono::steady_clock;

using bench::SecondsSince;

void WriteBytes(const std::string& path, size_t bytes, bool durable) {
  const std::vector<char> block(64 * 1024, 'x');
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  for (size_t done = 0; done < bytes;) {
    const ssize_t n = write(fd, block.data(), std::min(block.size(), bytes - done));
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (durable) (void)fsync(fd);
  close(fd);
}

void ReadWhole(const std::string& path) {
  static std::vector<char> buffer(64 * 1024);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  while (read(fd, buffer.data(), buffer.size()) > 0) {
  }
  close(fd);
}

void SyncPath(const std::string& path, bool wholeFileSystem) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  (void)(wholeFileSystem ? syncfs(fd) : fsync(fd));
  close(fd);
}

size_t RegisterRecords(int n) {
  return static_cast<size_t>(kRecords / kAccounts + (n <= kRecords % kAccounts ? 1 : 0));
}

std::string RegisterPath(const std::string& year, int n) {
  return year + "/" + RegisterFileName(static_cast<uint8_t>(n));
}

void WriteYear(const std::string& year, size_t recordLength) {
  MakeHostDirectories(year);
  for (int n = 1; n <= kAccounts; ++n) {
    WriteBytes(RegisterPath(year, n), RegisterRecords(n) * recordLength, false);
  }
}

void Upgrade34FileWork(const std::string& year, const std::string& consoleCopy) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 1; n <= kAccounts; ++n) ReadWhole(RegisterPath(year, n));
  }
  WriteBytes(year + "/Register.Fil", kRecords * sizeof(RegisterEntryV4), true);
  WriteBytes(year + "/../TB.LOG", kRecords * kLogBytesPerRecord, false);
  WriteBytes(consoleCopy, kRecords * kLogBytesPerRecord, false);
  for (int n = 1; n <= kAccounts; ++n) unlink(RegisterPath(year, n).c_str());
  SyncPath(year, false);
}

void Upgrade23FileWork(const std::string& year) {
  const std::string work = year + "/Temp.acc";
  mkdir(work.c_str(), 0777);
  for (int n = 1; n <= kAccounts; ++n) {
    ReadWhole(RegisterPath(year, n));
    WriteBytes(RegisterPath(work, n), RegisterRecords(n) * sizeof(RegisterEntryV3), false);
  }
  SyncPath(year, true);
  for (int n = 1; n <= kAccounts; ++n) {
    (void)rename(RegisterPath(work, n).c_str(), RegisterPath(year, n).c_str());
  }
  SyncPath(year, false);
  for (int n = 1; n <= kAccounts; ++n) ReadWhole(RegisterPath(year, n));
}

// The argument names the program: 34, upgrade34's file work on version-3 registers; 23,
// upgrade23's on version-2 ones.
void BM_FileWorkOfAConversion(benchmark::State& state) {
  const bool upgrade23 = state.range(0) == 23;
  TempDir pristine;
  WriteYear(pristine.PathOf("DATA/1989"),
            upgrade23 ? sizeof(RegisterEntryV2) : sizeof(RegisterEntryV3));
  std::vector<double> durable, copy, work;
  for (auto _ : state) {
    TempDir original, target, scratch;
    // The durable copy of the year, then the file work on another copy; both copies are on the
    // disk first.
    if (!bench::SyncedCopy(pristine.PathOf("DATA"), original.PathOf("DATA")) ||
        !bench::SyncedCopy(pristine.PathOf("DATA"), scratch.PathOf("DATA"))) {
      state.SkipWithError("cp failed");
      break;
    }
    const bench::DurableCopyTimes copied =
        bench::DurableCopy(original.PathOf("DATA"), target.PathOf("DATA"));
    if (copied.seconds < 0) {
      state.SkipWithError("the durable copy failed");
      break;
    }
    const auto start = Clock::now();
    if (upgrade23) {
      Upgrade23FileWork(scratch.PathOf("DATA/1989"));
    } else {
      Upgrade34FileWork(scratch.PathOf("DATA/1989"), scratch.PathOf("out.txt"));
    }
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    durable.push_back(copied.seconds);
    copy.push_back(copied.cpSeconds);
    work.push_back(seconds);
  }
  state.counters["durable_seconds"] = bench::Median(durable);
  state.counters["cp_seconds"] = bench::Median(copy);
  state.counters["times_durable"] = bench::Median(work) / bench::Median(durable);
  state.counters["times_cp"] = bench::Median(work) / bench::Median(copy);
}

BENCHMARK(BM_FileWorkOfAConversion)
    ->ArgName("upgrade")
    ->Arg(34)
    ->Arg(23)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace tb

BENCHMARK_MAIN();
