// upgrade34 on the large year (large_year.h: 255 accounts, a fifth of the register records
// transfers), against the durable copy of the year's directory measured in the same run: the
// whole program, headless with its output going to a file, as a user runs it.
//
// Each iteration is a pair, the durable copy then the conversion, each of its own copy of the
// pristine year that was written to the disk first (timed by neither, so that neither pays for
// the write-back of its set-up). The counters are medians over the pairs: "times_durable" (the
// figure the conversion is held against), "times_cp" (to plain cp -r, which leaves its copy in
// memory), "cpu_seconds" (the program's user and system time), "peak_MiB" (its largest resident
// set) beside "peak_limit_MiB" (64 MiB and twice Register.Fil), and for the largest count
// "times_500k" (its run against that of 500,000 records).
//
// Instructions per register record do not depend on the machine; instructions_per_record.sh
// counts them with callgrind.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/large_year.h"
#include "platform/testing/temp_dir.h"

namespace tb::bench {
namespace {

// The figures of one record count, kept so that the largest count can be compared with 500,000.
std::map<int64_t, double>& MedianRunSeconds() {
  static std::map<int64_t, double> seconds;
  return seconds;
}

uint64_t HostFileBytes(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// One conversion of a synced copy of the pristine installation in `work`.
ProgramRun ConvertCopy(const TempDir& pristine, const TempDir& work, uint64_t& largestFile) {
  if (!SyncedCopy(pristine.PathOf("TB"), work.PathOf("TB")) ||
      !SyncedCopy(pristine.PathOf("DATA"), work.PathOf("DATA"))) {
    return {};
  }
  WriteFileBytes(work.PathOf("yes.txt"), "y");
  const ProgramRun run = RunProgram("cd " + work.PathOf("DATA") + " && TB=" + work.PathOf("TB") +
                                    " exec " TB_BIN_DIR "/upgrade34 <" + work.PathOf("yes.txt") +
                                    " >" + work.PathOf("out.txt") + " 2>&1");
  largestFile = HostFileBytes(work.PathOf("DATA/1989/Register.Fil"));
  return run;
}

// Each iteration is a pair: the durable copy of the year's directory, then the conversion of
// another synced copy. The counters are medians over the pairs.
void BM_Upgrade34Year(benchmark::State& state) {
  const int64_t records = state.range(0);
  TempDir pristine;
  WriteLargeYear(pristine.Path(), records);
  std::vector<double> durable, copy, upgrade, cpu, peak;
  uint64_t largestFile = 0;
  for (auto _ : state) {
    DurableCopyTimes copied;
    {
      TempDir original;
      TempDir target;
      if (SyncedCopy(pristine.PathOf("DATA/1989"), original.PathOf("1989"))) {
        copied = DurableCopy(original.PathOf("1989"), target.PathOf("1989"));
      }
    }
    ProgramRun run;
    {
      TempDir work;
      run = ConvertCopy(pristine, work, largestFile);
    }
    if (copied.seconds < 0 || run.seconds < 0) {
      state.SkipWithError("a command failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    durable.push_back(copied.seconds);
    copy.push_back(copied.cpSeconds);
    upgrade.push_back(run.seconds);
    cpu.push_back(run.cpuSeconds);
    peak.push_back(run.peakMiB);
  }
  const double upgradeSeconds = Median(upgrade);
  MedianRunSeconds()[records] = upgradeSeconds;
  state.counters["records"] = static_cast<double>(records);
  state.counters["durable_seconds"] = Median(durable);
  state.counters["cp_seconds"] = Median(copy);
  state.counters["cpu_seconds"] = Median(cpu);
  state.counters["times_durable"] = upgradeSeconds / Median(durable);
  state.counters["times_cp"] = upgradeSeconds / Median(copy);
  state.counters["peak_MiB"] = *std::max_element(peak.begin(), peak.end());
  // The bound on memory: 64 MiB and twice the largest file written (Register.Fil).
  state.counters["peak_limit_MiB"] = 64 + 2 * static_cast<double>(largestFile) / (1 << 20);
  const auto base = MedianRunSeconds().find(500'000);
  if (records > 500'000 && base != MedianRunSeconds().end()) {
    state.counters["times_500k"] = upgradeSeconds / base->second;
  }
}

BENCHMARK(BM_Upgrade34Year)
    ->Arg(50'000)
    ->Arg(500'000)
    ->Arg(5'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace tb::bench

BENCHMARK_MAIN();
