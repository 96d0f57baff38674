// Record-file throughput: a sequential pass over a million records, as a conversion makes one,
// against plain stdio of the same bytes as the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

constexpr uint32_t kRecords = 1'000'000;
constexpr uint32_t kLength = 100;

void BM_RecordFileWriteThenRead(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.PathOf("records.fil");
  std::vector<char> record(kLength, 'r');
  for (auto _ : state) {
    RecordFile file;
    if (file.Create(path, kLength) != kOk) state.SkipWithError("create");
    for (uint32_t i = 0; i < kRecords; ++i)
      (void)file.Write(record.data());  // a benchmark times the calls only
    (void)file.Seek(0);
    for (uint32_t i = 0; i < kRecords; ++i) (void)file.Read(record.data());
    (void)file.Close();
  }
  state.SetBytesProcessed(int64_t{2} * kRecords * kLength * state.iterations());
}
BENCHMARK(BM_RecordFileWriteThenRead)->Unit(benchmark::kMillisecond);

void BM_StdioWriteThenRead(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.PathOf("records.fil");
  std::vector<char> record(kLength, 'r');
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "w+b");
    for (uint32_t i = 0; i < kRecords; ++i) std::fwrite(record.data(), kLength, 1, file);
    std::fseek(file, 0, SEEK_SET);
    for (uint32_t i = 0; i < kRecords; ++i) {
      if (std::fread(record.data(), kLength, 1, file) != 1) state.SkipWithError("read");
    }
    std::fclose(file);
  }
  state.SetBytesProcessed(int64_t{2} * kRecords * kLength * state.iterations());
}
BENCHMARK(BM_StdioWriteThenRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb

BENCHMARK_MAIN();
