// upgrade23 on damaged version-2 books: each file of a small tbgen installation missing, empty,
// cut, one byte too long, overwritten with random bytes, or with counts, string lengths, amounts
// and dates out of range. Every run must end as the program promises: the completion message,
// or CheckIO's stop naming the damaged file (or the register a damaged account list names),
// with exit code 0, in bounded time, and every version-3 file it wrote sound for tbdump (but
// for records that are only moved, which keep their bytes, damage and all).
//
// A run that completes is the built program, headless, under a time limit (in the sanitizer
// build it is sanitized too). A run that ends in CheckIO's alarm would wait 7.4 s of real time
// there, so those run in this process on the test platform, whose clock is virtual.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tests/upgrade23_in_process.h"

namespace tb::e2e {
namespace {

constexpr int kTimeLimitSeconds = 60;
const std::string kYear = "1989";

// Where a damage writes inside a file: its record length, the records whose fields it touches,
// and the fields of those records.
struct Layout {
  std::string path;  // below the installation's root
  uint32_t recordLength;
  uint32_t firstRecord = 0;  // the records the field damages touch: from this one...
  uint32_t endRecord = 0;    // ...up to this one (0: to the end of the file)
  int countOffset = -1;      // a 16-bit count: in record 0 when headerCount, else in every record
  bool headerCount = true;
  std::vector<std::pair<uint32_t, uint8_t>> strings;  // offset of the length byte, capacity
  std::vector<uint32_t> amounts;                      // Bcd10 fields
  std::vector<uint32_t> dates;                        // DateRec fields
};

std::vector<uint32_t> EveryTenBytes(uint32_t length) {
  std::vector<uint32_t> offsets;
  for (uint32_t at = 0; at < length; at += 10) offsets.push_back(at);
  return offsets;
}

std::vector<std::pair<uint32_t, uint8_t>> EightLines() {
  std::vector<std::pair<uint32_t, uint8_t>> lines;
  for (uint32_t at = 0; at < 256; at += 32) lines.push_back({at, 31});
  return lines;
}

// Each: path, record length, the records touched (first, end), the count (offset, in record 0),
// the strings, the amounts, the dates.
const Layout kConfig{"TB/TB.CFG",
                     322,
                     0,
                     1,
                     -1,
                     true,
                     {{1, 67}, {69, 31}, {101, 31}, {133, 31}, {165, 31}, {197, 31}, {229, 31}},
                     {},
                     {}};
const Layout kControl{"DATA/1989/Control.Fil", 65, 0, 1, 59, true, {{4, 31}}, {}, {49, 54}};
const Layout kControlAccounts{"DATA/1989/Control.Fil", 65,   4, 0, 42, false,
                              {{0, 20}, {21, 16}},     {48}, {}};
const Layout kRegister{"DATA/1989/Account.001", 65, 0, 0, -1, true, {{5, 35}}, {43, 53}, {0}};
const Layout kCodes{"DATA/1989/Codes.fil", 26, 1, 0, 0, true, {{2, 20}}, {}, {}};
const Layout kSummary{"DATA/1989/Summary.Fil", 240, 1, 0, 0, true, {}, EveryTenBytes(240), {}};
const Layout kBills{"DATA/1989/Bills.Fil", 55, 1, 0, 0, true, {{0, 20}}, {33, 43}, {23, 28}};
const Layout kPhoneEntries{"DATA/TB.PH1", 32, 1, 0, 0, true, {}, {}, {}};
const Layout kPhoneLines{"DATA/TB.PH2", 256, 0, 0, -1, true, EightLines(), {}, {}};
const Layout kReminders{"DATA/TB.RMD", 68, 1, 0, -1, true, {{12, 55}}, {}, {}};

enum class Damage {
  kMissing,
  kEmpty,
  kPartialRecord,  // half the whole records, then half a record
  kOneByteMore,
  kRandomBytes,    // the touched records, same size, from a fixed seed
  kCountHuge,      // 32767
  kCountNegative,  // -32768
  kLength255,
  kAmountNibblesF,    // every digit 0xF under a non-zero exponent
  kDatesZero,         // 0/0/0
  kDatesBeyond,       // 9999/13/32
  kWindowsOffScreen,  // TB.CFG: every window at column and row 255
};

const char* DamageName(Damage d) {
  switch (d) {
    case Damage::kMissing:
      return "missing";
    case Damage::kEmpty:
      return "empty";
    case Damage::kPartialRecord:
      return "cut to a partial record";
    case Damage::kOneByteMore:
      return "one byte too long";
    case Damage::kRandomBytes:
      return "random bytes";
    case Damage::kCountHuge:
      return "count 32767";
    case Damage::kCountNegative:
      return "count -32768";
    case Damage::kLength255:
      return "string lengths 255";
    case Damage::kAmountNibblesF:
      return "BCD digits 0xF";
    case Damage::kDatesZero:
      return "dates 0/0/0";
    case Damage::kDatesBeyond:
      return "dates 9999/13/32";
    case Damage::kWindowsOffScreen:
      return "windows off the screen";
  }
  return "?";
}

void PutInt16(std::string& bytes, size_t at, int16_t value) {
  if (at + 2 <= bytes.size()) std::memcpy(bytes.data() + at, &value, 2);
}

// The file's bytes with the damage done; false when the damage removes the file.
bool Damaged(const Layout& layout, Damage damage, std::string& bytes) {
  const uint32_t length = layout.recordLength;
  const uint32_t records = static_cast<uint32_t>(bytes.size() / length);
  const uint32_t end = layout.endRecord != 0 ? std::min(layout.endRecord, records) : records;
  auto eachRecord = [&](auto change) {
    for (uint32_t r = layout.firstRecord; r < end; ++r) change(bytes.data() + size_t{r} * length);
  };
  switch (damage) {
    case Damage::kMissing:
      return false;
    case Damage::kEmpty:
      bytes.clear();
      break;
    case Damage::kPartialRecord:
      bytes.resize(size_t{records / 2} * length + length / 2);
      break;
    case Damage::kOneByteMore:
      bytes += '\x5A';
      break;
    case Damage::kRandomBytes: {
      std::mt19937 random(23);
      eachRecord([&](char* rec) {
        for (uint32_t i = 0; i < length; ++i) rec[i] = static_cast<char>(random() & 0xFF);
      });
      break;
    }
    case Damage::kCountHuge:
    case Damage::kCountNegative: {
      const int16_t count = damage == Damage::kCountHuge ? 32767 : -32768;
      if (layout.headerCount) {
        PutInt16(bytes, static_cast<size_t>(layout.countOffset), count);
      } else {
        eachRecord([&](char* rec) { std::memcpy(rec + layout.countOffset, &count, 2); });
      }
      break;
    }
    case Damage::kLength255:
      eachRecord([&](char* rec) {
        for (const auto& [offset, capacity] : layout.strings) rec[offset] = '\xFF';
      });
      break;
    case Damage::kAmountNibblesF:
      eachRecord([&](char* rec) {
        for (uint32_t offset : layout.amounts) {
          rec[offset] = 0x45;
          std::memset(rec + offset + 1, 0xFF, 9);
        }
      });
      break;
    case Damage::kDatesZero:
    case Damage::kDatesBeyond: {
      const bool zero = damage == Damage::kDatesZero;
      const int16_t year = zero ? 0 : 9999;
      eachRecord([&](char* rec) {
        for (uint32_t offset : layout.dates) {
          std::memcpy(rec + offset, &year, 2);
          rec[offset + 2] = zero ? 0 : 13;
          rec[offset + 3] = zero ? 0 : 32;
          rec[offset + 4] = zero ? 0 : 7;
        }
      });
      break;
    }
    case Damage::kWindowsOffScreen:
      std::fill(bytes.begin() + 310, bytes.begin() + 322, '\xFF');
      break;
  }
  return true;
}

enum class Outcome {
  kCompletes,
  kStops,
  // Enter on the data directory the damaged TB.CFG names, then n (to creating it, or as the key
  // for a notice): the run ends at the prompt when the keys run out.
  kGivesUp,
};

struct Case {
  const Layout& layout;
  Damage damage;
  Outcome outcome;
  // The file the error line names, when not the damaged one (its base name).
  std::string stopsOn = "";
  // The file's records after its header are only moved: the written file holds them as they
  // were, damage and all.
  bool moved = false;
};

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// `name` is `pattern` in any case, a "?" of the pattern standing for any one character.
bool NameMatches(const std::string& name, const std::string& pattern) {
  if (name.size() != pattern.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (pattern[i] != '?' && std::toupper(static_cast<unsigned char>(name[i])) !=
                                 std::toupper(static_cast<unsigned char>(pattern[i]))) {
      return false;
    }
  }
  return true;
}

// Work files tbdump has no layout for; the others it reads as version 3.
bool IsUnknownWorkFile(const std::string& name) {
  for (const char* work : {"UPGRADE.JNL", "TB.NEW", "CONTROL.NEW", "TEMP.PH1", "TEMP.PH2"}) {
    if (Upper(name) == work) return true;
  }
  return false;
}

// Ends the test program when a run in this process has not returned in time: a hang would
// otherwise only show as the whole test timing out.
class Watchdog {
 public:
  explicit Watchdog(std::string what)
      : what_(std::move(what)), thread_([this] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(kTimeLimitSeconds),
                              [this] { return finished_; })) {
            std::fprintf(stderr, "upgrade23 did not finish in %d s: %s\n", kTimeLimitSeconds,
                         what_.c_str());
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

class Upgrade23DamagedInputTest : public ::testing::Test {
 protected:
  // One small installation with a TB.CFG, copied afresh for every case.
  static void SetUpTestSuite() {
    sample_ = new TempDir;
    const ProgramRun gen = GenerateBooks(
        sample_->Path(),
        {"--data-version", "2", "--seed", "7", "--registers", "150", "--years", "1", "--config"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
  }
  static void TearDownTestSuite() {
    delete sample_;
    sample_ = nullptr;
  }

  // Lays out the sample with the damage done, in a fresh directory.
  void Prepare(const Case& c) {
    root_ = std::make_unique<TempDir>();
    std::filesystem::copy(sample_->Path(), root_->Path(), std::filesystem::copy_options::recursive);
    const std::string path = root_->PathOf(c.layout.path);
    std::string bytes = ReadFileBytes(path);
    if (Damaged(c.layout, c.damage, bytes)) {
      ASSERT_NE(bytes, ReadFileBytes(path)) << "the damage changes nothing";
      WriteFileBytes(path, bytes);
    } else {
      std::filesystem::remove(path);
    }
    damaged_ = bytes;
    before_ = TreeBytes(root_->Path());
  }

  std::string Keys(const std::string& clearField) const {
    return clearField + root_->PathOf("DATA") + "\r" + kYear + "\ryy";
  }

  // The built program, headless: it must complete, or give up at the data-directory prompt.
  void RunHeadless(const std::string& what, Outcome outcome) {
    const std::string keys = outcome == Outcome::kGivesUp ? "\rn" : Keys("\x1b[H\x1b[1;5F");
    const ProgramRun run = RunProgram("upgrade23", {}, root_->PathOf("DATA"), keys,
                                      {{"TB", root_->PathOf("TB")}}, kTimeLimitSeconds);
    EXPECT_NE(run.exitCode, kTimedOut) << what << ": still running after the time limit";
    EXPECT_EQ(run.exitCode, 0) << what << "\n" << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Sanitizer")));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("runtime error")));
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(run.output)) {
      if (!line.empty()) lines.push_back(line);
    }
    if (outcome == Outcome::kGivesUp) {
      EXPECT_THAT(run.output, ::testing::HasSubstr("Enter drive and directory path")) << what;
      EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Error on File: "))) << what;
      EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Upgrade completed"))) << what;
      return;
    }
    const std::vector<std::string> completed = {"Congratulations!   Upgrade completed.",
                                                "You may start to enjoy Tallybooks Version 3"};
    lines.erase(lines.begin(), lines.end() - std::min<ptrdiff_t>(lines.size(), 2));
    EXPECT_EQ(lines, completed) << what << "\n" << run.output;
  }

  // In this process on the test platform: the run must end in CheckIO's stop on `stopsOn`.
  void RunStopping(const std::string& what, const std::string& stopsOn) {
    InProcessRun23 run;
    {
      Watchdog watchdog(what);
      run = RunUpgrade23InProcess(root_->PathOf("TB"), root_->PathOf("DATA"),
                                  KeysFor23(root_->PathOf("DATA"), kYear, "yy"));
    }
    ASSERT_TRUE(run.failure.empty()) << what << ": " << run.failure;
    ASSERT_TRUE(run.stopped) << what << ": no stop; the message area shows\n"
                             << run.row24 << "\n"
                             << run.row25;
    const std::string prefix = "Error on File: ";
    EXPECT_EQ(run.row24.substr(0, prefix.size()), prefix) << what << "\n"
                                                          << run.row24 << "\n"
                                                          << run.row25;
    const std::string named = run.row24.substr(std::min(run.row24.size(), prefix.size()));
    EXPECT_TRUE(NameMatches(BaseName(named), stopsOn)) << what << ": the error names " << run.row24;
    EXPECT_FALSE(run.row25.empty()) << what << ": the error text";
    EXPECT_EQ(run.tones, 6u) << what << ": the alarm";
  }

  // Every file the run wrote or changed, read as version 3 by tbdump; a file whose records were
  // only moved holds the damaged records after the header as they were.
  void CheckWrittenFiles(const Case& c, const std::string& what) {
    std::vector<std::string> args = {"--data-version", "3"};
    for (const auto& [name, bytes] : TreeBytes(root_->Path())) {
      auto old = before_.find(name);
      if (old != before_.end() && old->second == bytes) continue;
      if (IsUnknownWorkFile(BaseName(name))) continue;
      if (c.moved && name == c.layout.path) {
        EXPECT_EQ(bytes, damaged_.substr(c.layout.recordLength)) << what << ": the moved records";
        continue;
      }
      args.push_back(root_->PathOf(name));
    }
    if (args.size() == 2) return;
    const ProgramRun dump = RunProgram("tbdump", args, root_->Path(), "");
    EXPECT_EQ(dump.exitCode, 0) << what << ": a written file is damaged\n"
                                << DumpComplaints(dump.output);
  }

  static std::string DumpComplaints(const std::string& output) {
    std::string complaints;
    for (const std::string& line : SplitLines(output)) {
      if (line.rfind("tbdump: ", 0) == 0) complaints += line + "\n";
    }
    return complaints;
  }

  static TempDir* sample_;
  std::unique_ptr<TempDir> root_;
  std::string damaged_;  // the damaged file's bytes
  std::map<std::string, std::string> before_;
};

TempDir* Upgrade23DamagedInputTest::sample_ = nullptr;

TEST_F(Upgrade23DamagedInputTest, EveryDamageEndsAsPromised) {
  using D = Damage;
  constexpr Outcome kDone = Outcome::kCompletes;
  constexpr Outcome kStop = Outcome::kStops;
  const Case cases[] = {
      // TB.CFG: created when missing, a short one keeps the defaults past its end; a longer one
      // is no version-3 configuration.
      {kConfig, D::kMissing, kDone},
      {kConfig, D::kEmpty, kDone},
      {kConfig, D::kPartialRecord, kDone},
      {kConfig, D::kOneByteMore, kStop},
      {kConfig, D::kRandomBytes, kDone},
      {kConfig, D::kRandomBytes, Outcome::kGivesUp},
      {kConfig, D::kLength255, kDone},
      {kConfig, D::kWindowsOffScreen, kDone},
      // Control.Fil: no whole control block is fatal, and so is a count of records the file
      // does not hold (a cut file, a random count) or one below zero.
      {kControl, D::kMissing, kStop},
      {kControl, D::kEmpty, kStop},
      {kControl, D::kPartialRecord, kStop},
      {kControl, D::kOneByteMore, kDone},
      {kControl, D::kRandomBytes, kStop},
      {kControl, D::kCountHuge, kStop},
      {kControl, D::kCountNegative, kStop},
      {kControl, D::kLength255, kDone},
      {kControl, D::kDatesZero, kDone},
      {kControl, D::kDatesBeyond, kDone},
      // Its account entries: random ones list accounts whose registers are not there.
      {kControlAccounts, D::kRandomBytes, kStop, "Account.???"},
      {kControlAccounts, D::kCountHuge, kDone},
      {kControlAccounts, D::kCountNegative, kDone},
      {kControlAccounts, D::kLength255, kDone},
      {kControlAccounts, D::kAmountNibblesF, kDone},
      // A register.
      {kRegister, D::kMissing, kStop},
      {kRegister, D::kEmpty, kDone},
      {kRegister, D::kPartialRecord, kDone},
      {kRegister, D::kOneByteMore, kDone},
      {kRegister, D::kRandomBytes, kDone},
      {kRegister, D::kLength255, kDone},
      {kRegister, D::kAmountNibblesF, kDone},
      {kRegister, D::kDatesZero, kDone},
      {kRegister, D::kDatesBeyond, kDone},
      // Codes.fil: its count as it stands.
      {kCodes, D::kMissing, kStop},
      {kCodes, D::kEmpty, kStop},
      {kCodes, D::kPartialRecord, kStop},
      {kCodes, D::kOneByteMore, kDone},
      {kCodes, D::kRandomBytes, kDone},
      {kCodes, D::kCountHuge, kStop},
      {kCodes, D::kCountNegative, kStop},
      {kCodes, D::kLength255, kDone},
      // The version-2 Summary.Fil: missing means zero summaries; one without its header record,
      // or without the totals after the records its count names, cannot be read.
      {kSummary, D::kMissing, kDone},
      {kSummary, D::kEmpty, kStop},
      {kSummary, D::kPartialRecord, kStop},
      {kSummary, D::kOneByteMore, kDone},
      {kSummary, D::kRandomBytes, kDone},
      {kSummary, D::kCountHuge, kStop},
      {kSummary, D::kCountNegative, kStop},
      {kSummary, D::kAmountNibblesF, kDone},
      // Bills.Fil.
      {kBills, D::kMissing, kStop},
      {kBills, D::kEmpty, kStop},
      {kBills, D::kPartialRecord, kStop},
      {kBills, D::kOneByteMore, kDone},
      {kBills, D::kRandomBytes, kDone},
      {kBills, D::kCountHuge, kStop},
      {kBills, D::kCountNegative, kStop},
      {kBills, D::kLength255, kDone},
      {kBills, D::kAmountNibblesF, kDone},
      {kBills, D::kDatesZero, kDone},
      {kBills, D::kDatesBeyond, kDone},
      // The phone directory: skipped when either file is missing; a file without its header
      // record, or without a record of the entries TB.PH1 counts, cannot be read. The records
      // after the headers only move.
      {kPhoneEntries, D::kMissing, kDone},
      {kPhoneEntries, D::kEmpty, kStop},
      {kPhoneEntries, D::kPartialRecord, kStop},
      {kPhoneEntries, D::kOneByteMore, kDone},
      {kPhoneEntries, D::kRandomBytes, kDone, "", true},
      {kPhoneEntries, D::kCountHuge, kStop},
      {kPhoneEntries, D::kCountNegative, kStop},
      {kPhoneLines, D::kMissing, kDone},
      {kPhoneLines, D::kEmpty, kStop},
      {kPhoneLines, D::kPartialRecord, kStop},
      {kPhoneLines, D::kOneByteMore, kDone},
      {kPhoneLines, D::kRandomBytes, kDone, "", true},
      {kPhoneLines, D::kLength255, kDone, "", true},
      // The reminders: skipped when missing.
      {kReminders, D::kMissing, kDone},
      {kReminders, D::kEmpty, kDone},
      {kReminders, D::kPartialRecord, kDone},
      {kReminders, D::kOneByteMore, kDone},
      {kReminders, D::kRandomBytes, kDone},
      {kReminders, D::kLength255, kDone},
  };
  for (const Case& c : cases) {
    const std::string what = c.layout.path +
                             (c.layout.firstRecord == 4 ? " (account entries)" : "") + ": " +
                             DamageName(c.damage);
    SCOPED_TRACE(what);
    ASSERT_NO_FATAL_FAILURE(Prepare(c));
    if (c.outcome == Outcome::kStops) {
      RunStopping(what, c.stopsOn.empty() ? BaseName(c.layout.path) : c.stopsOn);
    } else {
      RunHeadless(what, c.outcome);
    }
    CheckWrittenFiles(c, what);
  }
}

}  // namespace
}  // namespace tb::e2e
