// upgrade34 on one fiscal year of 255 accounts, against copying the year's files (cp -r) in the
// same run: the whole program, headless with its output going to a file, as a user runs it.
//
// The year is written here: 255 accounts (five credit cards and five loans among them), a fifth
// of the register records transfers booked on both sides, card and loan payments on both sides,
// the rest ordinary transactions. Each iteration copies the pristine year into a fresh directory
// (the copy is the baseline "cp_seconds"), has the copy written to the disk (timed by neither, so
// that the conversion does not pay for the copy's write-back) and converts the copy.
//
// Besides the ratio to the copy the counters show what the run spends on the processor
// ("cpu_seconds", the program's user and system time) and what deleting the version-3 files alone
// takes on this disk ("rm_seconds": rm of the registers and the account list of another synced
// copy), a cost the conversion cannot avoid and the copy does not have.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/accounts.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

// Each card has a payment group of its own (the conversion links every card to item 1 of its
// group); the loans share one group, an item each.
constexpr uint8_t kHousehold = 1, kTransfers = 2, kLoans = 4, kFirstCardGroup = 10;
constexpr int kAccounts = 255, kFirstCard = 246, kFirstLoan = 251;

template <typename Rec>
void WriteAll(const std::string& path, const std::vector<Rec>& records) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(records.data()),
            static_cast<std::streamsize>(records.size() * sizeof(Rec)));
}

CategoryRecV3 Category(uint8_t group, uint8_t item, uint8_t typeOrItemType,
                       uint8_t countOrAccount) {
  CategoryRecV3 rec;
  rec.GroupNo = group;
  rec.ItemNo = item;
  rec.Name.Assign(item == 0 ? "Group" : "Item");
  rec.GroupType = typeOrItemType;
  rec.ItemCount = countOrAccount;
  return rec;
}

RegisterEntryV3 Entry(std::mt19937& random, uint8_t group, uint8_t item, double amount) {
  RegisterEntryV3 e;
  e.EntryDate.Year = 1989;
  e.EntryDate.Month = static_cast<uint8_t>(1 + random() % 12);
  e.EntryDate.Day = static_cast<uint8_t>(1 + random() % 28);
  e.Description.Assign("Transaction of the sample year");
  e.GroupNo = group;
  e.ItemNo = item;
  e.Amount = Real6::FromDouble(amount);
  e.Balance = Real6::FromDouble(1000);
  return e;
}

double Cents(std::mt19937& random) { return static_cast<double>(random() % 1000000) / 100.0; }

// DIR/TB (TB.EXE, TB.CFG) and DIR/DATA/1989 with `records` register records.
void WriteInstallation(const std::string& dir, int64_t records) {
  MakeHostDirectories(dir + "/TB");
  MakeHostDirectories(dir + "/DATA/1989");
  WriteFileBytes(dir + "/TB/TB.EXE", "placeholder");
  WriteAll(dir + "/TB/TB.CFG", std::vector<ConfigV3>(1));
  const std::string year = dir + "/DATA/1989/";
  WriteAll(year + "Control.Fil", std::vector<ControlV3>(1));

  std::vector<CategoryRecV3> categories = {Category(kHousehold, 0, 0, 20)};
  for (uint8_t i = 1; i <= 20; ++i) categories.push_back(Category(kHousehold, i, 1, 0));
  categories.push_back(Category(kTransfers, 0, 3, 2));
  categories.push_back(Category(kTransfers, 1, 1, 0));
  categories.push_back(Category(kTransfers, 2, 1, 0));
  for (uint8_t i = 0; i < 5; ++i) {
    categories.push_back(Category(kFirstCardGroup + i, 0, 2, 1));
    categories.push_back(Category(kFirstCardGroup + i, 1, 1, kFirstCard + i));
  }
  categories.push_back(Category(kLoans, 0, 4, 5));
  for (uint8_t i = 1; i <= 5; ++i) categories.push_back(Category(kLoans, i, 1, kFirstLoan - 1 + i));
  WriteAll(year + "Category.Fil", categories);
  WriteAll(year + "Summary.Fil", std::vector<SummaryRecV3>(categories.size()));
  WriteAll(year + "Summary.Tot", std::vector<SummaryRecV3>(3));

  std::vector<AccountV3> accounts;
  for (int n = 1; n <= kAccounts; ++n) {
    AccountV3 a;
    a.AccountName.Assign("Account " + std::to_string(n));
    a.AccountNo = static_cast<uint8_t>(n);
    if (n >= kFirstLoan) {
      a.AccountType = kLoanAccount;
      a.LinkGroupNo = kLoans;
      a.LinkItemNo = static_cast<uint8_t>(n - kFirstLoan + 1);
    } else if (n >= kFirstCard) {
      a.AccountType = kCreditCardAccount;
      a.LinkGroupNo = static_cast<uint8_t>(kFirstCardGroup + n - kFirstCard);
      a.LinkItemNo = 1;
    }
    accounts.push_back(a);
  }
  WriteAll(year + "Accounts.Fil", accounts);

  std::mt19937 random(42);
  std::map<int, std::vector<RegisterEntryV3>> registers;
  auto ordinaryAccount = [&] { return static_cast<int>(1 + random() % (kFirstCard - 1)); };
  for (int64_t made = 0; made < records;) {
    const unsigned kind = random() % 100;
    if (kind < 12) {  // a transfer, on both sides: a fifth of all records
      const int from = ordinaryAccount();
      int to = ordinaryAccount();
      if (to == from) to = from % (kFirstCard - 1) + 1;
      const RegisterEntryV3 out = Entry(random, kTransfers, 1, Cents(random));
      RegisterEntryV3 in = out;  // the same date and amount on the receiving side
      in.ItemNo = 2;
      registers[from].push_back(out);
      registers[to].push_back(in);
      made += 2;
    } else if (kind < 17) {  // a card or loan payment, on both sides
      const int target = kFirstCard + static_cast<int>(random() % 10);
      const AccountV3& account = accounts[target - 1];
      RegisterEntryV3 pay = Entry(random, account.LinkGroupNo, account.LinkItemNo, Cents(random));
      registers[ordinaryAccount()].push_back(pay);
      registers[target].push_back(pay);
      made += 2;
    } else {
      registers[ordinaryAccount()].push_back(
          Entry(random, kHousehold, static_cast<uint8_t>(1 + random() % 20), -Cents(random)));
      ++made;
    }
  }
  for (int n = 1; n <= kAccounts; ++n) {
    WriteAll(year + RegisterFileName(static_cast<uint8_t>(n)), registers[n]);
  }
}

double TimedShell(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// User and system time of the waited-for children so far.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A fresh copy of the pristine installation in `work`, written to the disk; its time, or -1.
double CopyInstallation(const TempDir& pristine, const TempDir& work) {
  const double seconds = TimedShell("cp -r " + pristine.PathOf("TB") + " " +
                                    pristine.PathOf("DATA") + " " + work.Path());
  return seconds < 0 || std::system("sync") != 0 ? -1 : seconds;
}

// Deleting what the conversion deletes, from a synced copy.
double DeletionSeconds(const TempDir& pristine) {
  TempDir work;
  if (CopyInstallation(pristine, work) < 0) return -1;
  const std::string year = work.PathOf("DATA/1989");
  return TimedShell("rm " + year + "/Account*");
}

void BM_Upgrade34Year(benchmark::State& state) {
  const int64_t records = state.range(0);
  TempDir pristine;
  WriteInstallation(pristine.Path(), records);
  double copySeconds = 0, upgradeSeconds = 0, cpuSeconds = 0, deleteSeconds = 0;
  for (auto _ : state) {
    auto work = std::make_unique<TempDir>();
    const double copy = CopyInstallation(pristine, *work);
    const std::string upgrade = "cd " + work->PathOf("DATA") +
                                " && echo y | env TB=" + work->PathOf("TB") + " " +
                                TB_BIN_DIR "/upgrade34 >" + work->PathOf("out.txt") + " 2>&1";
    const double cpuBefore = ChildrenCpuSeconds();
    const double seconds = TimedShell(upgrade);
    const double cpu = ChildrenCpuSeconds() - cpuBefore;
    work.reset();
    const double deletion = DeletionSeconds(pristine);
    if (copy < 0 || seconds < 0 || deletion < 0) {
      state.SkipWithError("a command failed");
      break;
    }
    state.SetIterationTime(seconds);
    copySeconds += copy;
    upgradeSeconds += seconds;
    cpuSeconds += cpu;
    deleteSeconds += deletion;
  }
  auto average = [](double total) {
    return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
  };
  state.counters["cp_seconds"] = average(copySeconds);
  state.counters["cpu_seconds"] = average(cpuSeconds);
  state.counters["rm_seconds"] = average(deleteSeconds);
  state.counters["times_cp"] = copySeconds > 0 ? upgradeSeconds / copySeconds : 0;
  state.counters["records"] = static_cast<double>(records);
}

BENCHMARK(BM_Upgrade34Year)
    ->Arg(50'000)
    ->Arg(500'000)
    ->Arg(5'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace tb

BENCHMARK_MAIN();
