// damage_sweep: damaged copies of tbgen installations, one file damaged in each, given to
// upgrade23 (version 2) and upgrade34 (version 3) headless. Every run must end on its own with a
// completed conversion or a stop that names the damaged file; after a stop the file is put back
// as it was and the program run again, and the books must then be byte for byte those of a
// clean run. Prints a tally per program and every fault found; exits 1 when there is one.
//
// The same seed gives the same copies, whatever the number of jobs.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/damage_sweep_damage.h"
#include "tests/damage_sweep_fields.h"
#include "tests/damage_sweep_runs.h"
#include "tests/program_runs.h"

namespace tb::sweep {
namespace {

namespace fs = std::filesystem;

struct Options {
  std::vector<std::string> programs = {"upgrade23", "upgrade34"};
  size_t copies = 200;  // per program
  uint64_t seed = 1;
  int installations = 4;  // per program
  int registers = 120;
  int jobs = 8;  // runs wait on the alarm and the disk more than on a processor
  int timeLimit = 60;
  std::optional<size_t> only;  // just this copy
  std::string workDir;         // kept when given
};

const char kUsage[] =
    "usage: damage_sweep [--program upgrade23|upgrade34] [--copies N] [--seed S]\n"
    "                    [--installations K] [--registers R] [--jobs J] [--time-limit SECONDS]\n"
    "                    [--only COPY] [--work DIR]\n";

std::optional<Options> ParseArgs(int argc, char** argv) {
  Options options;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    char* end = nullptr;
    const unsigned long long number = std::strtoull(value.c_str(), &end, 10);
    const bool numeric = !value.empty() && *end == '\0';
    if (arg == "--program" && (value == "upgrade23" || value == "upgrade34")) {
      programs.push_back(value);
    } else if (arg == "--work") {
      options.workDir = value;
    } else if (!numeric) {
      return std::nullopt;
    } else if (arg == "--copies") {
      options.copies = number;
    } else if (arg == "--seed") {
      options.seed = number;
    } else if (arg == "--installations" && number > 0) {
      options.installations = static_cast<int>(number);
    } else if (arg == "--registers") {
      options.registers = static_cast<int>(number);
    } else if (arg == "--jobs" && number > 0) {
      options.jobs = static_cast<int>(number);
    } else if (arg == "--time-limit" && number > 0) {
      options.timeLimit = static_cast<int>(number);
    } else if (arg == "--only") {
      options.only = number;
    } else {
      return std::nullopt;
    }
  }
  if (!programs.empty()) options.programs = programs;
  return options;
}

// The characters of the data-directory path that upgrade23 is given (ConfigV3's DataPath).
constexpr size_t kDataPathCapacity = 67;

struct Installation {
  std::string pristine;  // the generated installation
  std::string label;     // "seed 3, --faults"
};

struct Copy {
  int installation = 0;
  Damage damage;
};

struct CopyResult {
  RunOutcome outcome;
  bool reran = false;
  bool rerunEqual = false;
  std::string rerunProblem;
};

int DataVersion(const std::string& program) { return program == "upgrade23" ? 2 : 3; }

// Installation `k` of a program: its seed; version 3 with and without --faults, of one fiscal
// year or two; version 2 of the one year upgrade23 is given, with and without a TB.CFG of its
// own (the faults of version 2 include a bills count that stops upgrade23 on every run, so its
// installations have none).
Installation Generate(const Options& options, const std::string& program, int k,
                      const std::string& dir) {
  const uint64_t seed = options.seed * 1000 + static_cast<uint64_t>(k);
  std::vector<std::string> args = {"--data-version", std::to_string(DataVersion(program)),
                                   "--seed",         std::to_string(seed),
                                   "--registers",    std::to_string(options.registers)};
  std::string label = "seed " + std::to_string(seed);
  const bool twoYears = DataVersion(program) == 3 && k % 4 >= 2;
  args.insert(args.end(), {"--years", twoYears ? "2" : "1"});
  if (twoYears) label += ", 2 years";
  if (DataVersion(program) == 3 && k % 2 == 1) {
    args.push_back("--faults");
    label += ", --faults";
  }
  if (DataVersion(program) == 2 && k % 2 == 0) {
    args.push_back("--config");
    label += ", --config";
  }
  MakeHostDirectories(dir);
  const e2e::ProgramRun gen = e2e::GenerateBooks(dir, args);
  if (gen.exitCode != 0) throw std::runtime_error("tbgen failed: " + gen.output);
  return {dir, label};
}

// The files a damage may touch, by their kind: every file of the installation but TB.EXE,
// which is only looked for; the registers are one kind, so that each kind of file is damaged
// about as often.
using FilesByKind = std::vector<std::vector<std::string>>;

FilesByKind DamageableFiles(const std::string& root) {
  std::map<std::string, std::vector<std::string>> kinds;
  for (const auto& [path, bytes] : e2e::TreeBytes(root)) {
    const std::string name = fs::path(path).filename().string();
    if (name == "TB.EXE") continue;
    kinds[name.rfind("Account.", 0) == 0 ? "Account.*" : name].push_back(path);
  }
  FilesByKind files;
  for (auto& [kind, paths] : kinds) files.push_back(std::move(paths));
  return files;
}

template <typename Items>
const auto& AnyOf(std::mt19937_64& random, const Items& items) {
  return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
}

std::vector<Copy> PlanCopies(const Options& options, const std::string& program,
                             const std::vector<Installation>& installations) {
  std::mt19937_64 random(options.seed * 2 + (program == "upgrade23" ? 0 : 1));
  std::vector<FilesByKind> files;
  for (const Installation& i : installations) files.push_back(DamageableFiles(i.pristine));
  std::vector<Copy> copies;
  for (size_t c = 0; c < options.copies; ++c) {
    Copy copy;
    copy.installation = static_cast<int>(c % installations.size());
    for (;;) {  // until the damage changes the file, and leaves no file that passes as converted
      const std::string& file = AnyOf(random, AnyOf(random, files[copy.installation]));
      const std::string bytes =
          ReadFileBytes(installations[copy.installation].pristine + "/" + file);
      copy.damage = PlanDamage(random, DataVersion(program), file, bytes);
      const std::string damaged = Damaged(copy.damage, bytes);
      if (damaged != bytes &&
          !HasConvertedSize(DataVersion(program), fs::path(file).filename(), damaged.size())) {
        break;
      }
    }
    copies.push_back(std::move(copy));
  }
  return copies;
}

void Lay(const std::string& pristine, const std::string& root) {
  fs::remove_all(root);
  fs::create_directories(fs::path(root).parent_path());
  fs::copy(pristine, root, fs::copy_options::recursive);
}

std::string Differences(const std::map<std::string, std::string>& clean,
                        const std::map<std::string, std::string>& rerun) {
  std::string out;
  for (const auto& [path, bytes] : clean) {
    auto it = rerun.find(path);
    if (it == rerun.end()) {
      out += " " + path + " missing;";
    } else if (it->second != bytes) {
      out += " " + path + " differs;";
    }
  }
  for (const auto& [path, bytes] : rerun) {
    if (clean.count(path) == 0) out += " " + path + " added;";
  }
  return out;
}

// One job: its own directory, and the clean books of each installation laid out there.
class Slot {
 public:
  Slot(const Options& options, std::string program, const std::vector<Installation>& installations,
       std::string dir)
      : options_(options),
        program_(std::move(program)),
        installations_(installations),
        root_(std::move(dir) + "/books") {}

  CopyResult Run(const Copy& copy) {
    const CleanRun& clean = CleanRunOf(copy.installation);
    Lay(installations_[copy.installation].pristine, root_);
    const std::string path = root_ + "/" + copy.damage.file;
    const std::string original = ReadFileBytes(path);
    WriteFileBytes(path, Damaged(copy.damage, original));
    CopyResult result;
    result.outcome =
        RunProgramOn(program_, root_, copy.damage.file, options_.timeLimit, clean.errors);
    if (!NeedsRerun(result.outcome.verdict)) return result;
    result.reran = true;
    WriteFileBytes(path, original);
    const RunOutcome rerun = RunProgramOn(program_, root_, "", options_.timeLimit, clean.errors);
    if (rerun.verdict != Verdict::kConverted) {
      result.rerunProblem = "the rerun did not complete: " + rerun.detail;
      return result;
    }
    result.rerunProblem = Differences(clean.books, BooksBelow(program_, root_));
    result.rerunEqual = result.rerunProblem.empty();
    return result;
  }

 private:
  // The books a run on the undamaged installation leaves, and the errors it logs.
  struct CleanRun {
    std::map<std::string, std::string> books;
    std::set<std::string> errors;
  };

  const CleanRun& CleanRunOf(int installation) {
    auto it = clean_.find(installation);
    if (it != clean_.end()) return it->second;
    Lay(installations_[installation].pristine, root_);
    const RunOutcome run = RunProgramOn(program_, root_, "", options_.timeLimit);
    if (run.verdict != Verdict::kConverted) {
      throw std::runtime_error(program_ + " does not convert the undamaged installation " +
                               installations_[installation].label + ": " + run.detail);
    }
    return clean_[installation] = {BooksBelow(program_, root_), LoggedErrors(root_)};
  }

  const Options& options_;
  std::string program_;
  const std::vector<Installation>& installations_;
  std::string root_;
  std::map<int, CleanRun> clean_;
};

struct Tally {
  size_t tried = 0, converted = 0, stoppedOnFile = 0, stoppedOnRegister = 0, reruns = 0,
         rerunsEqual = 0, faults = 0;
};

// Runs the copies of `program` (or the one --only names) and prints its tally and its faults.
Tally Sweep(const Options& options, const std::string& program, const std::string& work) {
  const std::string longestData =
      work + "/" + program + "/s" + std::to_string(options.jobs - 1) + "/books/DATA";
  if (program == "upgrade23" && longestData.size() > kDataPathCapacity) {
    throw std::runtime_error("the data directories below " + work +
                             " are longer than upgrade23's data-directory field holds (" +
                             std::to_string(kDataPathCapacity) + " characters): give --work " +
                             "a shorter directory");
  }
  std::vector<Installation> installations;
  for (int k = 0; k < options.installations; ++k) {
    installations.push_back(
        Generate(options, program, k, work + "/" + program + "/i" + std::to_string(k)));
  }
  const std::vector<Copy> copies = PlanCopies(options, program, installations);
  std::vector<size_t> chosen;
  for (size_t c = 0; c < copies.size(); ++c) {
    if (!options.only || *options.only == c) chosen.push_back(c);
  }
  std::vector<CopyResult> results(copies.size());
  std::atomic<size_t> next = 0;
  std::mutex errorLock;
  std::string error;
  auto work_on = [&](int job) {
    try {
      Slot slot(options, program, installations, work + "/" + program + "/s" + std::to_string(job));
      for (size_t i = next++; i < chosen.size(); i = next++) {
        results[chosen[i]] = slot.Run(copies[chosen[i]]);
      }
    } catch (const std::exception& e) {
      std::lock_guard lock(errorLock);
      error = e.what();
      next = chosen.size();
    }
  };
  std::vector<std::thread> jobs;
  for (int j = 0; j < options.jobs; ++j) jobs.emplace_back(work_on, j);
  for (std::thread& job : jobs) job.join();
  if (!error.empty()) throw std::runtime_error(error);

  Tally tally;
  for (size_t c : chosen) {
    const CopyResult& r = results[c];
    const Copy& copy = copies[c];
    ++tally.tried;
    tally.converted += r.outcome.verdict == Verdict::kConverted;
    tally.stoppedOnFile += r.outcome.verdict == Verdict::kStoppedOnFile;
    tally.stoppedOnRegister += r.outcome.verdict == Verdict::kStoppedOnListedRegister;
    tally.reruns += r.reran;
    tally.rerunsEqual += r.rerunEqual;
    const bool fault = r.outcome.verdict == Verdict::kFault || (r.reran && !r.rerunEqual);
    tally.faults += fault;
    if (fault || options.only) {
      std::printf("%s copy %zu (%s): %s %s\n  %s%s\n", program.c_str(), c,
                  installations[copy.installation].label.c_str(), copy.damage.file.c_str(),
                  copy.damage.what.c_str(), r.outcome.detail.c_str(),
                  r.rerunProblem.empty() ? "" : ("\n  rerun:" + r.rerunProblem).c_str());
    }
  }
  std::printf(
      "%s: %zu copies tried, %zu converted, %zu stopped naming the damaged file, %zu stopped "
      "naming a register the damaged account list names; %zu of %zu reruns equal to the clean "
      "run; %zu faults\n",
      program.c_str(), tally.tried, tally.converted, tally.stoppedOnFile, tally.stoppedOnRegister,
      tally.rerunsEqual, tally.reruns, tally.faults);
  std::fflush(stdout);
  return tally;
}

int Main(int argc, char** argv) {
  const std::optional<Options> options = ParseArgs(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::unique_ptr<TempDir> temp;
  std::string work = options->workDir;
  if (work.empty()) {
    temp = std::make_unique<TempDir>();
    work = temp->Path();
  }
  work = fs::absolute(work).string();
  size_t faults = 0;
  for (const std::string& program : options->programs) {
    faults += Sweep(*options, program, work).faults;
  }
  return faults == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tb::sweep

int main(int argc, char** argv) {
  try {
    return tb::sweep::Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "damage_sweep: %s\n", e.what());
    return 2;
  }
}
