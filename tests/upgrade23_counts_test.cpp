// upgrade23 on books whose header counts name records the files do not hold, or are below zero:
// the run ends in CheckIO's stop on that file ("Disk read error.", as a read past the end gives),
// never in the completion message, with the file as it was and the phone directory untouched;
// once the file is put right, the same run again gives the books of a run that never stopped.
//
// The runs are in this process, on the test platform's virtual clock (see upgrade23_in_process.h),
// all in one directory, so that the files of every run can be compared byte for byte.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "data/accounts.h"
#include "data/control_config.h"
#include "platform/files.h"
#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tests/upgrade23_in_process.h"

namespace tb::e2e {
namespace {

using Damage = std::function<void(std::string& bytes)>;

// The 16-bit count at `offset` set to `count`.
Damage Count(size_t offset, int16_t count) {
  return [=](std::string& bytes) { std::memcpy(bytes.data() + offset, &count, 2); };
}

// The account entry of Control.Fil that lists account `from` lists account `to` instead.
Damage AccountNumber(uint8_t from, uint8_t to) {
  return [=](std::string& bytes) {
    for (size_t at = 4 * kControlV2RecLen; at + kControlV2RecLen <= bytes.size();
         at += kControlV2RecLen) {
      char& number = bytes[at + offsetof(AccountEntryV2, AccountNo)];
      if (static_cast<uint8_t>(number) == from) number = static_cast<char>(to);
    }
  };
}

// Both damages, one after the other.
Damage Both(Damage first, Damage second) {
  return [=](std::string& bytes) {
    first(bytes);
    second(bytes);
  };
}

// A character of the control block's StartListingCodes changed: a damage that stops nothing.
Damage ListingCodesChanged() {
  return [](std::string& bytes) { bytes[offsetof(ControlV2, StartListingCodes) + 1] ^= 0x20; };
}

// The last record of `length` bytes cut off.
Damage LastRecordCut(size_t length) {
  return [=](std::string& bytes) { bytes.resize(bytes.size() - length); };
}

class Upgrade23CountsTest : public ::testing::Test {
 protected:
  // Twenty register records in one year: a control file of 12 records (8 account entries),
  // Codes.fil of 40, Summary.Fil of 43 (N = 39 and the three totals), Bills.Fil of 14 and the
  // phone directory of 24 entries.
  static void SetUpTestSuite() {
    sample_ = new TempDir;
    const ProgramRun gen = GenerateBooks(
        sample_->Path(), {"--data-version", "2", "--years", "1", "--registers", "20"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
  }
  static void TearDownTestSuite() {
    delete sample_;
    sample_ = nullptr;
  }

  // The sample books afresh, in the same place every time.
  void Lay() const {
    for (const char* part : {"TB", "DATA"}) std::filesystem::remove_all(root_.PathOf(part));
    std::filesystem::copy(sample_->Path(), root_.Path(), std::filesystem::copy_options::recursive);
  }

  InProcessRun23 Run() const {
    const std::string data = root_.PathOf("DATA");
    return RunUpgrade23InProcess(root_.PathOf("TB"), data, KeysFor23(data, "1989", "yy"));
  }

  // The name the error line shows for the file at `path`: a file of the year directory by its
  // name in the current directory, one of the data directory by its full name (whose case may
  // be the typed path's, upper-cased).
  std::string NameShown(const std::string& path) const {
    const std::string name = path.substr(path.rfind('/') + 1);
    return path.rfind("DATA/1989/", 0) == 0 ? name : root_.PathOf("DATA") + "/" + name;
  }
  static std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }

  std::map<std::string, std::string> Books() const { return TreeBytes(root_.Path()); }
  std::string File(const std::string& path) const { return ReadFileBytes(root_.PathOf(path)); }

  static TempDir* sample_;
  TempDir root_;
};

TempDir* Upgrade23CountsTest::sample_ = nullptr;

TEST_F(Upgrade23CountsTest, CountTheFileDoesNotHoldStopsTheRunAndARerunFinishesIt) {
  Lay();
  const InProcessRun23 clean = Run();
  ASSERT_FALSE(clean.stopped) << clean.row24 << "\n" << clean.row25;
  ASSERT_EQ(clean.row24, "Congratulations!   Upgrade completed.");
  const auto converted = Books();

  const struct {
    std::string path;  // below the installation's root
    Damage damage;
    std::string what;
    std::string named = "";  // the file the stop names, when not the damaged one
    std::string error = "Disk read error.";
    bool afterPhone = false;  // the stop comes after the phone directory is converted
  } cases[] = {
      {"DATA/1989/Control.Fil", Count(59, 13), "RecordCount one beyond the file"},
      {"DATA/1989/Control.Fil", Count(59, -1), "RecordCount below zero"},
      {"DATA/1989/Codes.fil", Count(0, 41), "count one beyond the file"},
      {"DATA/1989/Codes.fil", Count(0, -1), "count below zero"},
      {"DATA/1989/Summary.Fil", Count(0, 30000), "N far beyond the file"},
      {"DATA/1989/Summary.Fil", Count(0, 40), "N with the last total beyond the file"},
      {"DATA/1989/Summary.Fil", Count(0, -1), "N below zero"},
      {"DATA/1989/Bills.Fil", Count(0, 20), "header count beyond the file"},
      {"DATA/1989/Bills.Fil", Count(0, -1), "header count below zero"},
      {"DATA/TB.PH1", Count(0, 25), "entry count one beyond TB.PH1"},
      {"DATA/TB.PH1", Count(0, -1), "entry count below zero"},
      {"DATA/TB.PH2", LastRecordCut(256), "TB.PH2 one entry short of the count"},
      // The registers of the accounts listed, lower and higher, are converted before the stop;
      // the one the damaged list lacks is converted by the rerun.
      {"DATA/1989/Control.Fil", AccountNumber(7, 157), "an account listed as one with no register",
       "Account.157", "File not found.", true},
      // So is a control block put right at the same time: the rerun takes up what the stopped
      // run did, and converts none of its files again.
      {"DATA/1989/Control.Fil", Both(AccountNumber(7, 157), ListingCodesChanged()),
       "an account listed as one with no register, and a changed control block", "Account.157",
       "File not found.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + ": " + c.what);
    Lay();
    const std::string original = File(c.path);
    std::string damaged = original;
    c.damage(damaged);
    WriteFileBytes(root_.PathOf(c.path), damaged);
    const std::string phoneEntries = File("DATA/TB.PH1"), phoneLines = File("DATA/TB.PH2");

    const InProcessRun23 stopped = Run();
    ASSERT_TRUE(stopped.failure.empty()) << stopped.failure;
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(Upper(stopped.row24),
              Upper("Error on File: " + (c.named.empty() ? NameShown(c.path) : c.named)));
    EXPECT_EQ(stopped.row25, c.error);
    EXPECT_EQ(stopped.tones, 6u);
    EXPECT_EQ(File(c.path), damaged);
    if (!c.afterPhone) {
      EXPECT_EQ(File("DATA/TB.PH1"), phoneEntries);
      EXPECT_EQ(File("DATA/TB.PH2"), phoneLines);
    }

    WriteFileBytes(root_.PathOf(c.path), original);
    const InProcessRun23 rerun = Run();
    EXPECT_FALSE(rerun.stopped) << rerun.row24 << "\n" << rerun.row25;
    EXPECT_EQ(rerun.row24, "Congratulations!   Upgrade completed.");
    EXPECT_TRUE(Books() == converted) << "the rerun's books differ from a clean run's";
  }
}

}  // namespace
}  // namespace tb::e2e
