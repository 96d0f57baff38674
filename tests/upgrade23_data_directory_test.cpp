// upgrade23 where the data directory's name is ambiguous on the host: books/, where the user
// keeps the books, beside a backup BOOKS/ that differs from it only in case. The run converts the
// directory the answer names as typed (or as shown), and TB.CFG stores the answer upper-cased.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kCompleted = "Congratulations!   Upgrade completed.";
// Home, then Ctrl+End, as a terminal sends them: the path field blanked for a path typed over it.
const std::string kClearField = "\x1b[H\x1b[1;5F";
constexpr size_t kDataPathAt = 1;  // the counted DataPath in TB.CFG

std::string UpperCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Counted(const std::string& text) {
  return std::string(1, static_cast<char>(text.size())) + text;
}

class Upgrade23DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ProgramRun gen = GenerateBooks(
        sample_.Path(), {"--data-version", "2", "--years", "1", "--registers", "12", "--config"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
  }

  // TB/ with TB.EXE and, unless `storedPath` is empty, a TB.CFG holding it; a copy of the
  // sample's version-2 data directory under each of the names `copies`.
  void Install(const std::vector<std::string>& copies, const std::string& storedPath) {
    for (const auto& entry : fs::directory_iterator(root_.Path())) fs::remove_all(entry.path());
    fs::create_directory(root_.PathOf("TB"));
    fs::copy_file(sample_.PathOf("TB/TB.EXE"), root_.PathOf("TB/TB.EXE"));
    if (!storedPath.empty()) {
      std::string config = ReadFileBytes(sample_.PathOf("TB/TB.CFG"));
      config.replace(kDataPathAt, storedPath.size() + 1, Counted(storedPath));
      WriteFileBytes(root_.PathOf("TB/TB.CFG"), config);
    }
    for (const std::string& name : copies) {
      fs::copy(sample_.PathOf("DATA"), root_.PathOf(name), fs::copy_options::recursive);
    }
  }

  TempDir sample_;  // a small version-2 installation with a TB.CFG
  TempDir root_;
};

TEST_F(Upgrade23DataDirectoryTest, TheDirectoryTheAnswerNamesAsTypedIsConverted) {
  const std::string root = root_.Path();
  // A path stored upper-cased names no directory as spelt while the root's own path has a
  // lower-case letter, as the temporary directory's has.
  ASSERT_FALSE(fs::exists(UpperCased(root)));
  struct Case {
    std::string what;
    std::vector<std::string> copies;
    std::string standIn;     // the working directory, below the root ("" = the root)
    std::string storedPath;  // TB.CFG's DataPath before the run ("" = no TB.CFG)
    std::string typed;       // typed over the path shown ("" = the path shown kept)
    std::string converted;   // the copy converted
  };
  const std::string stored = UpperCased(root + "/books/");
  const Case cases[] = {
      {"both, typed in lower case", {"books", "BOOKS"}, "books", stored, root + "/books", "books"},
      {"both, typed in upper case", {"books", "BOOKS"}, "books", stored, root + "/BOOKS", "BOOKS"},
      {"both, shown from TB.CFG in the directory",
       {"books", "BOOKS"},
       "books",
       stored,
       "",
       "books"},
      {"both, shown from TB.CFG elsewhere", {"books", "BOOKS"}, "", stored, "", "BOOKS"},
      {"both, shown as the working directory", {"books", "BOOKS"}, "books", "", "", "books"},
      {"lower case only, typed in upper case", {"books"}, "", stored, root + "/BOOKS", "books"},
      {"upper case only, typed in lower case", {"BOOKS"}, "", stored, root + "/books", "BOOKS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Install(c.copies, c.storedPath);
    const auto before = TreeBytes(root);
    const std::string keys = (c.typed.empty() ? "" : kClearField + c.typed) + "\r1989\ryy";
    const ProgramRun run =
        RunProgram("upgrade23", {}, root_.PathOf(c.standIn), keys, {{"TB", root_.PathOf("TB")}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find(kCompleted), std::string::npos) << run.output;

    for (const auto& [name, bytes] : TreeBytes(root)) {
      const bool ofConverted = name.rfind(c.converted + "/", 0) == 0;
      if (ofConverted || name == "TB/TB.CFG") continue;
      EXPECT_EQ(bytes, before.at(name)) << name << " changed";
    }
    EXPECT_EQ(ReadFileBytes(root_.PathOf(c.converted + "/1989/Control.Fil")).size(), 46u);
    EXPECT_NE(ReadFileBytes(root_.PathOf(c.converted + "/TB.RMD")),
              before.at(c.converted + "/TB.RMD"));
    // The answer as the field shows it, upper-cased and ending in "/".
    const std::string shown =
        c.typed.empty() ? (c.storedPath.empty() ? root_.PathOf(c.standIn) + "/" : c.storedPath)
                        : c.typed + "/";
    const std::string config = ReadFileBytes(root_.PathOf("TB/TB.CFG"));
    EXPECT_EQ(config.substr(kDataPathAt, shown.size() + 1), Counted(UpperCased(shown)));
  }
}

}  // namespace
}  // namespace tb::e2e
