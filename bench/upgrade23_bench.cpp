// upgrade23's converters on one fiscal year of 255 accounts and 500,000 register records (and on
// a tenth of the records), against the durable copy of the year's directory measured in the same
// run (bench_support.h).
//
// The version-2 year is written here once. Each iteration is a pair: the durable copy of one copy
// of the year, then the conversion of another with the converters in the driver's order, the
// record progress drawn into the screen's cells for every record; both copies are written to the
// disk first, timed by neither. Argument 0 works under $TMPDIR (a disk), argument 1 under /dev/shm
// (memory: the cost of the work). The counters are medians over the pairs: "times_durable" (the
// figure a conversion is held against), "times_cp" (to plain cp -r), "cpu_seconds" (user and
// system time of the conversion).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tui/test_support.h"
#include "upgrade23/converters.h"
#include "upgrade23/run_state.h"

namespace tb::bench {
namespace {

constexpr int kAccounts = 255;
constexpr int kGroups = 30, kItemsPerGroup = 6;

template <typename Rec>
void Append(std::ofstream& out, const Rec& rec) {
  out.write(reinterpret_cast<const char*>(&rec), sizeof rec);
}

Bcd10 Cents(int64_t cents) {
  Bcd10 out;
  if (cents == 0) return out;
  const bool negative = cents < 0;
  const std::string digits = std::to_string(negative ? -cents : cents);
  out.bytes[0] = static_cast<uint8_t>((61 + digits.size()) | (negative ? 0x80 : 0));
  for (size_t i = 0; i < digits.size(); ++i) {
    const auto digit = static_cast<uint8_t>(digits[i] - '0');
    out.bytes[9 - i / 2] |= static_cast<uint8_t>(i % 2 == 0 ? digit << 4 : digit);
  }
  return out;
}

void WriteYear(const std::string& dir, int registerRecords) {
  std::filesystem::create_directories(dir);
  std::mt19937 random(23);
  {
    std::ofstream control(dir + "/Control.Fil", std::ios::binary);
    ControlV2 block;
    block.VersionMajor = 2;
    block.CurrentAccount = 1;
    block.RecordCount = 4 + kAccounts;
    std::string record(kControlV2RecLen, '\0');
    std::memcpy(record.data(), &block, sizeof block);
    control << record << std::string(3 * kControlV2RecLen, '\0');
    for (int n = 1; n <= kAccounts; ++n) {
      AccountEntryV2 entry;
      entry.AccountName.Assign("Account " + std::to_string(n));
      entry.AccountNo = static_cast<uint8_t>(n);
      entry.AccountType = n > 250 ? kLoanAccount : n > 245 ? kCreditCardAccount : kOrdinaryAccount;
      entry.Balance = Cents(n * 10'007);
      Append(control, entry);
    }
  }
  for (int n = 1; n <= kAccounts; ++n) {
    std::ofstream reg(dir + "/" + RegisterFileName(static_cast<uint8_t>(n)), std::ios::binary);
    const int records = registerRecords / kAccounts + (n <= registerRecords % kAccounts);
    int64_t balance = 0;
    for (int k = 0; k < records; ++k) {
      RegisterEntryV2 entry;
      entry.EntryDate = DateRec{1989, static_cast<uint8_t>(1 + k % 12),
                                static_cast<uint8_t>(1 + k % 28), static_cast<uint8_t>(k % 7)};
      entry.Description.Assign("Transaction " + std::to_string(k));
      entry.GroupNo = static_cast<uint8_t>(1 + random() % kGroups);
      entry.ItemNo = static_cast<uint8_t>(random() % (kItemsPerGroup + 1));
      const int64_t amount = static_cast<int64_t>(random() % 2'000'000) - 1'000'000;
      balance += amount;
      entry.Amount = Cents(amount);
      entry.Balance = Cents(balance);
      Append(reg, entry);
    }
  }
  {
    std::ofstream codes(dir + "/Codes.fil", std::ios::binary);
    std::ofstream summary(dir + "/Summary.Fil", std::ios::binary);
    const int count = kGroups * (1 + kItemsPerGroup);
    CodesHeaderV2 header;
    header.RecordCount = static_cast<int16_t>(1 + count);
    Append(codes, header);
    SummaryHeaderV2 summaryHeader;
    summaryHeader.SummaryCount = static_cast<int16_t>(count);
    Append(summary, summaryHeader);
    SummaryRecV2 amounts;
    for (size_t m = 0; m < kSummaryMonths; ++m) amounts.AmountsA[m] = Cents(123'456 + m);
    for (int g = 1; g <= kGroups; ++g) {
      CodeRecV2 group;
      group.Kind = kCodeGroup;
      group.GroupNo = static_cast<uint8_t>(g);
      group.Name.Assign("Group");
      group.ItemCount = kItemsPerGroup;
      Append(codes, group);
      Append(summary, amounts);
      for (int i = 1; i <= kItemsPerGroup; ++i) {
        CodeRecV2 item;
        item.Kind = kCodeItem;
        item.GroupNo = static_cast<uint8_t>(g);
        item.Name.Assign("Item");
        item.ItemNo = static_cast<uint8_t>(i);
        Append(codes, item);
        Append(summary, amounts);
      }
    }
    for (int t = 0; t < 3; ++t) Append(summary, amounts);
  }
  std::ofstream bills(dir + "/Bills.Fil", std::ios::binary);
  BillHeaderV2 header;
  header.BillRecords = 41;
  Append(bills, header);
  for (int b = 1; b < 41; ++b) {
    BillRecV2 bill;
    bill.Description.Assign("Bill");
    bill.AmountDue = Cents(b * 1'001);
    Append(bills, bill);
  }
}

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
  WriteYear(base + "/pristine/1989", static_cast<int>(state.range(1)));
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
