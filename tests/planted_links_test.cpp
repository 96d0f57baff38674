// A symbolic link planted in the books under the name of a file that a program makes (a work
// file, a journal, a log, a new version's file) leads outside them. Each program must make that
// file anew in the books, leaving what the link leads to as it was, and end with the same books
// as a run without the link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

enum class Scenario {
  kUpgrade23,     // version-2 books, one year, phone directory and reminders converted too
  kUpgrade34,     // version-3 books, one year
  kKeyedFailure,  // version-3 books converted, then a damaged index ends a rerun in KEYFILE.ERR
};

struct LinkCase {
  Scenario scenario;
  const char* link;     // below the installation: TB/..., DATA/..., DATA/1989/...
  const char* leadsTo;  // below OUTSIDE
};

const std::string kOutsideBytes = "bytes outside the books";

class PlantedLinksTest : public ::testing::Test {
 protected:
  // Fresh books of the scenario at the same place each time, so that paths inside files agree.
  void Prepare(Scenario scenario) {
    for (const char* part : {"TB", "DATA", "OUTSIDE"}) std::filesystem::remove_all(At(part));
    const bool v2 = scenario == Scenario::kUpgrade23;
    ProgramRun gen = GenerateBooks(root_.Path(), {"--data-version", v2 ? "2" : "3", "--seed", "5",
                                                  "--registers", "40", "--years", "1"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
    MakeHostDirectories(At("OUTSIDE/dir"));
    WriteFileBytes(At("OUTSIDE/file"), kOutsideBytes);
    WriteFileBytes(At("OUTSIDE/dir/kept"), kOutsideBytes);
    if (scenario == Scenario::kKeyedFailure) {
      ASSERT_EQ(Upgrade(Scenario::kUpgrade34).exitCode, 0);
      // The year converts again, and its index has a page size of another kind of file.
      std::filesystem::remove(At("DATA/1989/Acc_Log.Fil"));
      std::string index = ReadFileBytes(At("DATA/1989/Category.Idx"));
      index[12] = 7;
      WriteFileBytes(At("DATA/1989/Category.Idx"), index);
    }
  }

  ProgramRun Upgrade(Scenario scenario) {
    const std::map<std::string, std::string> env = {{"PATH", At("nowhere")}, {"TB", At("TB")}};
    if (scenario == Scenario::kUpgrade23)
      return RunProgram("upgrade23", {}, At("DATA"), "\r1989\ryy", env);
    return RunProgram("upgrade34", {}, At("DATA"), "y", env);
  }

  // The files of TB and DATA; KEYFILE.ERR without its first line, which tells the time.
  std::map<std::string, std::string> Books() const {
    std::map<std::string, std::string> files = TreeBytes(root_.Path());
    for (auto at = files.begin(); at != files.end();) {
      at = at->first.starts_with("OUTSIDE/") ? files.erase(at) : std::next(at);
    }
    for (auto& [name, bytes] : files) {
      if (name.ends_with("KEYFILE.ERR")) bytes = bytes.substr(bytes.find('\n') + 1);
    }
    return files;
  }

  std::vector<std::string> LinksInBooks() const {
    std::vector<std::string> links;
    for (const char* part : {"TB", "DATA"}) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(At(part))) {
        if (entry.is_symlink()) links.push_back(entry.path().string());
      }
    }
    return links;
  }

  void ExpectOutsideUntouched() const {
    EXPECT_EQ(ReadFileBytes(At("OUTSIDE/file")), kOutsideBytes);
    std::vector<std::string> inDir;
    for (const auto& entry : std::filesystem::directory_iterator(At("OUTSIDE/dir"))) {
      inDir.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(inDir, std::vector<std::string>{"kept"});
    EXPECT_EQ(ReadFileBytes(At("OUTSIDE/dir/kept")), kOutsideBytes);
    EXPECT_FALSE(HostFileExists(At("OUTSIDE/missing")));
  }

  std::string At(const std::string& relative) const { return root_.PathOf(relative); }

  TempDir root_;
};

TEST_F(PlantedLinksTest, EveryFileAProgramMakesIsMadeInTheBooks) {
  const LinkCase cases[] = {
      {Scenario::kUpgrade23, "TB/TB.NEW", "file"},
      {Scenario::kUpgrade23, "DATA/1989/Accounts.Fil", "file"},
      {Scenario::kUpgrade23, "DATA/1989/Category.Fil", "file"},
      {Scenario::kUpgrade23, "DATA/1989/Temp.Sum", "file"},
      {Scenario::kUpgrade23, "DATA/1989/Summary.Tot", "missing"},
      {Scenario::kUpgrade23, "DATA/1989/Bill.New", "file"},
      {Scenario::kUpgrade23, "DATA/1989/UPGRADE.JNL", "file"},
      {Scenario::kUpgrade23, "DATA/1989/upgrade.jnl", "missing"},
      {Scenario::kUpgrade23, "DATA/1989/Temp.acc", "dir"},
      {Scenario::kUpgrade23, "DATA/1989/Temp.acc/Account.001", "file"},  // in a left work folder
      {Scenario::kUpgrade23, "DATA/1989/Control.New", "file"},
      {Scenario::kUpgrade23, "DATA/TEMP.PH1", "file"},
      {Scenario::kUpgrade23, "DATA/TEMP.PH2", "dir"},
      {Scenario::kUpgrade23, "DATA/TEMP.RMD", "file"},
      {Scenario::kUpgrade34, "DATA/TB.LOG", "file"},
      {Scenario::kUpgrade34, "TB/TB.New", "file"},
      {Scenario::kUpgrade34, "DATA/1989/Control.New", "file"},
      {Scenario::kUpgrade34, "DATA/1989/Category.New", "file"},
      {Scenario::kUpgrade34, "DATA/1989/Summary.New", "file"},
      {Scenario::kUpgrade34, "DATA/1989/SumTotal.New", "file"},
      {Scenario::kUpgrade34, "DATA/1989/CatIndex.New", "missing"},
      {Scenario::kUpgrade34, "DATA/1989/Register.Fil", "file"},
      {Scenario::kUpgrade34, "DATA/1989/Acc_Log.New", "file"},
      {Scenario::kUpgrade34, "DATA/1989/Upgrade.Del", "missing"},
      {Scenario::kUpgrade34, "DATA/1989/Bills.New", "file"},
      {Scenario::kUpgrade34, "DATA/Tb_Phon1.Fil", "file"},
      {Scenario::kUpgrade34, "DATA/Tb_Phon2.Fil", "dir"},
      {Scenario::kUpgrade34, "DATA/Tb_Inven.Fil", "file"},
      {Scenario::kUpgrade34, "DATA/Tb_Remin.Fil", "file"},
      {Scenario::kUpgrade34, "DATA/Upgrade.Del", "missing"},
      {Scenario::kKeyedFailure, "DATA/1989/KEYFILE.ERR", "file"},
  };
  std::map<Scenario, std::map<std::string, std::string>> clean;
  std::map<Scenario, int> cleanExit;
  for (const LinkCase& c : cases) {
    if (clean.count(c.scenario)) continue;
    Prepare(c.scenario);
    cleanExit[c.scenario] = Upgrade(c.scenario).exitCode;
    clean[c.scenario] = Books();
  }
  ASSERT_TRUE(clean[Scenario::kKeyedFailure].count("DATA/1989/KEYFILE.ERR"));

  for (const LinkCase& c : cases) {
    SCOPED_TRACE(std::string(c.link) + " leading to " + c.leadsTo);
    Prepare(c.scenario);
    const std::filesystem::path link = At(c.link);
    std::filesystem::create_directories(link.parent_path());
    ASSERT_EQ(symlink(At("OUTSIDE/" + std::string(c.leadsTo)).c_str(), link.c_str()), 0);

    const ProgramRun run = Upgrade(c.scenario);
    EXPECT_EQ(run.exitCode, cleanExit[c.scenario]) << run.output;
    ExpectOutsideUntouched();
    EXPECT_EQ(LinksInBooks(), std::vector<std::string>{});
    const std::map<std::string, std::string> books = Books();
    EXPECT_EQ(books.size(), clean[c.scenario].size());
    for (const auto& [name, bytes] : clean[c.scenario]) {
      auto found = books.find(name);
      if (found == books.end()) {
        ADD_FAILURE() << name << " is missing";
      } else if (found->second != bytes) {
        ADD_FAILURE() << name << " differs from a run without the link";
      }
    }
  }
}

// Links to what the programs read, or update in place, are followed as before: a year
// directory kept elsewhere is converted where it is.
TEST_F(PlantedLinksTest, AYearDirectoryThatIsALinkIsConvertedWhereItIs) {
  for (Scenario scenario : {Scenario::kUpgrade23, Scenario::kUpgrade34}) {
    SCOPED_TRACE(scenario == Scenario::kUpgrade23 ? "upgrade23" : "upgrade34");
    Prepare(scenario);
    ASSERT_EQ(Upgrade(scenario).exitCode, 0);
    const std::map<std::string, std::string> clean = TreeBytes(At("DATA/1989"));

    Prepare(scenario);
    std::filesystem::rename(At("DATA/1989"), At("OUTSIDE/1989"));
    ASSERT_EQ(symlink(At("OUTSIDE/1989").c_str(), At("DATA/1989").c_str()), 0);
    ASSERT_EQ(Upgrade(scenario).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(At("DATA/1989")));
    EXPECT_EQ(TreeBytes(At("OUTSIDE/1989")), clean);
  }
}

}  // namespace
}  // namespace tb::e2e
