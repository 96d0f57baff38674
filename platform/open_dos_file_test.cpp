// Symbolic links and the file services: a file the program makes is made in its own directory,
// while a file it opens as it is (to read it, or to update it in place) is reached through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsRealDirectory(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Link(const std::string& target, const std::string& link) {
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0) << link;
}

int WriteNew(RecordFile& file) { return file.Write("new"); }
int WriteNew(ByteFile& file) { return file.Write("new", 3); }
int WriteNew(TextFile& file) { return file.Write("new"); }

// Makes `name` in the working directory with `make` (one of a file's ways of making one), writes
// "new" to it, makes it durable and closes it.
template <typename File, typename Make>
int MakeFile(const std::string& name, Make make) {
  File file;
  int code = make(file, name);
  if (code == kOk) code = WriteNew(file);
  if (code == kOk) code = file.Commit();
  return code != kOk ? code : file.Close();
}

int CreateRecordFile(const std::string& name) {
  return MakeFile<RecordFile>(name, [](RecordFile& file, auto n) { return file.Create(n, 3); });
}

using Maker = std::function<int(const std::string& name)>;

// BOOKS is the working directory; OUTSIDE holds what planted links lead to.
class LinkTest : public ::testing::Test {
 protected:
  LinkTest() {
    MakeHostDirectories(root_.PathOf("BOOKS"));
    MakeHostDirectories(root_.PathOf("OUTSIDE/dir"));
    WriteFileBytes(root_.PathOf("OUTSIDE/target"), "outside bytes");
    WriteFileBytes(root_.PathOf("OUTSIDE/dir/kept"), "kept");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_.PathOf("BOOKS"));
  }
  ~LinkTest() override { std::filesystem::current_path(previous_); }

  // BOOKS emptied; it stays the working directory.
  void EmptyBooks() const {
    for (const std::string& name : HostEntries(Books(""))) std::filesystem::remove_all(Books(name));
  }
  std::string Books(const std::string& name) const { return root_.PathOf("BOOKS/" + name); }
  std::string Outside(const std::string& name) const { return root_.PathOf("OUTSIDE/" + name); }
  // OUTSIDE is as the fixture made it.
  void ExpectOutsideUntouched(const std::string& context) const {
    EXPECT_EQ(ReadFileBytes(Outside("target")), "outside bytes") << context;
    EXPECT_EQ(HostEntries(Outside("")), (std::set<std::string>{"dir", "target"})) << context;
    EXPECT_EQ(HostEntries(Outside("dir")), (std::set<std::string>{"kept"})) << context;
  }

  TempDir root_;
  std::filesystem::path previous_;
};

TEST_F(LinkTest, MakingAFileReplacesALinkOfItsNameWhateverItLeadsTo) {
  const struct {
    const char* kind;
    Maker make;
  } makers[] = {
      {"RecordFile::Create", CreateRecordFile},
      {"ByteFile::Create",
       [](auto name) {
         return MakeFile<ByteFile>(name, [](ByteFile& file, auto n) { return file.Create(n); });
       }},
      {"ByteFile::OpenOrCreate",
       [](auto name) {
         return MakeFile<ByteFile>(name,
                                   [](ByteFile& file, auto n) { return file.OpenOrCreate(n); });
       }},
      {"TextFile::Create",
       [](auto name) {
         return MakeFile<TextFile>(name, [](TextFile& file, auto n) { return file.Create(n); });
       }},
  };
  const struct {
    const char* link;     // the name of the planted link, in BOOKS
    const char* leadsTo;  // relative to OUTSIDE
    const char* made;     // the name the program makes
  } links[] = {
      {"Temp.Sum", "target", "Temp.Sum"},
      {"temp.sum", "target", "TEMP.SUM"},   // the entry of another case is the one reused
      {"Bill.New", "missing", "Bill.New"},  // a link that leads nowhere
      {"TB.LOG", "dir", "TB.LOG"},          // a link to a directory
  };
  for (const auto& maker : makers) {
    for (const auto& link : links) {
      const std::string context = std::string(maker.kind) + " of " + link.made;
      EmptyBooks();
      Link(Outside(link.leadsTo), Books(link.link));

      ASSERT_EQ(maker.make(link.made), kOk) << context;
      ExpectOutsideUntouched(context);
      EXPECT_EQ(HostEntries(Books("")), std::set<std::string>{link.link}) << context;
      EXPECT_TRUE(IsRegularFile(Books(link.link))) << context;
      EXPECT_EQ(ReadFileBytes(Books(link.link)), "new") << context;
    }
  }
}

TEST_F(LinkTest, OpeningAFileAsItIsGoesThroughALink) {
  Link(Outside("target"), Books("Account.001"));
  RecordFile records;
  ASSERT_EQ(records.Open("ACCOUNT.001", 7), kOk);
  char record[7];
  ASSERT_EQ(records.Read(record), kOk);
  EXPECT_EQ(std::string(record, 7), "outside");
  ASSERT_EQ(records.Seek(0), kOk);
  ASSERT_EQ(records.Write("updated"), kOk);  // an update in place
  ASSERT_EQ(records.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(Outside("target")), "updated bytes");

  ByteFile bytes;
  ASSERT_EQ(bytes.Open("Account.001", FileAccess::kReadOnly), kOk);
  ASSERT_EQ(bytes.Close(), kOk);
  TextFile text;
  ASSERT_EQ(text.Append("Account.001"), kOk);
  ASSERT_EQ(text.WriteLine(""), kOk);
  ASSERT_EQ(text.Close(), kOk);
  ASSERT_EQ(text.OpenForReading("Account.001"), kOk);
  std::string line;
  ASSERT_EQ(text.ReadLine(line), kOk);
  EXPECT_EQ(line, "updated bytes");
  EXPECT_TRUE(std::filesystem::is_symlink(Books("Account.001")));
}

TEST_F(LinkTest, ADirectoryOnTheWayIsReachedThroughALink) {
  Link(Outside("dir"), Books("1989"));
  ASSERT_EQ(CreateRecordFile("1989\\Temp.Sum"), kOk);
  EXPECT_EQ(ReadFileBytes(Outside("dir/Temp.Sum")), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(Books("1989")));
}

TEST_F(LinkTest, OpenOrCreateKeepsAnExistingFileAsItIs) {
  WriteFileBytes(Books("UPGRADE.JNL"), "journal record");
  ByteFile file;
  ASSERT_EQ(file.OpenOrCreate("upgrade.jnl"), kOk);
  ASSERT_EQ(file.Write("JOURNAL", 7), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(Books("UPGRADE.JNL")), "JOURNAL record");
  EXPECT_EQ(HostEntries(Books("")), std::set<std::string>{"UPGRADE.JNL"});
  MakeHostDirectories(Books("Sub"));
  EXPECT_EQ(file.OpenOrCreate("SUB"), kAccessDenied);
}

TEST_F(LinkTest, ADeviceIsOpenedThroughALink) {
  Link(Outside("target"), Books("lp0"));
  TextFile printer;
  ASSERT_EQ(printer.OpenDevice("lp0"), kOk);
  ASSERT_EQ(printer.Write("printed"), kOk);
  ASSERT_EQ(printer.Close(), kOk);
  EXPECT_EQ(ReadFileBytes(Outside("target")), "printed");
  EXPECT_EQ(printer.OpenDevice("lp1"), kFileNotFound);
}

TEST_F(LinkTest, AWorkDirectoryIsTheProgramsOwn) {
  // A directory of the name is kept with its files; anything else of the name gives way.
  MakeHostDirectories(Books("temp.ACC"));
  WriteFileBytes(Books("temp.ACC/Account.001"), "work");
  ASSERT_EQ(MakeWorkDirectory("Temp.acc"), kOk);
  EXPECT_EQ(HostEntries(Books("")), std::set<std::string>{"temp.ACC"});
  EXPECT_EQ(ReadFileBytes(Books("temp.ACC/Account.001")), "work");

  const struct {
    const char* what;
    std::function<void()> plant;
  } entries[] = {
      {"nothing", [] {}},
      {"a file", [&] { WriteFileBytes(Books("Temp.acc"), "old work file"); }},
      {"a link to a directory", [&] { Link(Outside("dir"), Books("Temp.acc")); }},
      {"a link to a file", [&] { Link(Outside("target"), Books("TEMP.ACC")); }},
  };
  for (const auto& entry : entries) {
    EmptyBooks();
    entry.plant();
    ASSERT_EQ(MakeWorkDirectory("Temp.acc"), kOk) << entry.what;
    const std::set<std::string> names = HostEntries(Books(""));
    ASSERT_EQ(names.size(), 1u) << entry.what;
    EXPECT_TRUE(IsRealDirectory(Books(*names.begin()))) << entry.what;
    EXPECT_TRUE(HostEntries(Books(*names.begin())).empty()) << entry.what;
    ExpectOutsideUntouched(entry.what);
  }
  EXPECT_EQ(MakeWorkDirectory("none\\Temp.acc"), kPathNotFound);
}

}  // namespace
}  // namespace tb
