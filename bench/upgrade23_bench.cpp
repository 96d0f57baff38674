// upgrade23's converters on one fiscal year of 255 accounts and 500,000 register records (and on
// a tenth of the records), against the durable copy of the year's directory measured in the same
// run (bench_support.h).
//
// The version-2 year (bench/large_year_v2.h) is written once. Each iteration is a pair: the durable
// copy of one copy of the year, then the conversion of another with the converters in the driver's
// order, the record progress drawn into the screen's cells for every record; both copies are
// written to the disk first, timed by neither. Argument 0 works under $TMPDIR (a disk), argument 1
// under /dev/shm (memory: the cost of the work). The counters are medians over the pairs:
// "times_durable" (the figure a conversion is held against), "times_cp" (to plain cp -r),
// "cpu_seconds" (user and system time of the conversion).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/large_year_v2.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tui/test_support.h"
#include "upgrade23/converters.h"
#include "upgrade23/run_state.h"

namespace tb::bench {
namespace {

void ConvertYear(const std::string& dir) {
  ResetRun23();
  Run23().fiscalYear = 1989;
  if (SetCurrentDirectory(dir) != kOk) std::abort();  // else it converts where it stands
  ConvertControlV3();
  ConvertCodesAndSummary();
  ConvertBillsV3();
  ConvertRegistersV3();
  CountCategoryUse();
  CloseRun23Files();
  WriteControlV3();
  (void)SetCurrentDirectory("/");  // away from the books, for the next to be removed
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Each iteration is a pair: the durable copy of a synced copy of the year, then the conversion of
// another. The counters are medians over the pairs.
void BM_ConvertYear(benchmark::State& state) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base =
      (state.range(0) == 1 ? std::string("/dev/shm") : std::string(tmp && *tmp ? tmp : "/tmp")) +
      "/tb-up23-bench-" + std::to_string(::getpid());
  if (!std::filesystem::is_directory(std::filesystem::path(base).parent_path())) {
    state.SkipWithError("no such directory");
    return;
  }
  WriteLargeYearV2Files(base + "/pristine/1989", state.range(1));
  StartScreenLibraryForTest();
  std::vector<double> durable, copy, convert, cpu;
  int iteration = 0;
  for (auto _ : state) {
    const std::string original = base + "/original" + std::to_string(iteration);
    const std::string target = base + "/durable" + std::to_string(iteration);
    const std::string work = base + "/copy" + std::to_string(iteration++);
    if (!SyncedCopy(base + "/pristine", original) || !SyncedCopy(base + "/pristine", work)) {
      state.SkipWithError("cp failed");
      break;
    }
    const DurableCopyTimes copied = DurableCopy(original, target);
    std::filesystem::remove_all(target);
    if (copied.seconds < 0) {
      state.SkipWithError("the durable copy failed");
      break;
    }
    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    ConvertYear(work + "/1989");
    const double converted = SecondsSince(start);
    cpu.push_back(CpuSeconds() - cpuBefore);
    state.SetIterationTime(converted);
    std::filesystem::remove_all(work);
    durable.push_back(copied.seconds);
    copy.push_back(copied.cpSeconds);
    convert.push_back(converted);
  }
  std::filesystem::remove_all(base);
  const double convertSeconds = Median(convert);
  state.counters["durable_seconds"] = Median(durable);
  state.counters["cp_seconds"] = Median(copy);
  state.counters["cpu_seconds"] = Median(cpu);
  state.counters["times_durable"] = convertSeconds / Median(durable);
  state.counters["times_cp"] = convertSeconds / Median(copy);
  StopPlatform();
}
BENCHMARK(BM_ConvertYear)
    ->ArgNames({"in_memory", "records"})
    ->ArgsProduct({{0, 1}, {500'000, 50'000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace tb::bench

BENCHMARK_MAIN();
