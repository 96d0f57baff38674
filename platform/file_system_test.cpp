/*
 * Checks the file services against real files in a temporary directory that is made current, so
 * relative DOS-style paths resolve inside it. Entries are set up with exact spellings, the
 * services are called with other case and separators, and result codes, listings or file contents
 * are compared. Several tests are sequences in which a later step relies on the names or the
 * current directory an earlier one left.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

// plain.txt, ro.txt (read-only), .hidden, the directory Sub holding inner.dat, the pipe "pipe".
class FindFirstTest : public ::testing::Test {
 protected:
  FindFirstTest() : dir_(TempDir::Enter::kYes) {
    WriteFileBytes(dir_.PathOf("plain.txt"), "12345");
    WriteFileBytes(dir_.PathOf("ro.txt"), "");
    chmod(dir_.PathOf("ro.txt").c_str(), 0444);
    WriteFileBytes(dir_.PathOf(".hidden"), "");
    MakeHostDirectories(dir_.PathOf("Sub"));
    WriteFileBytes(dir_.PathOf("Sub/inner.dat"), "");
    mkfifo(dir_.PathOf("pipe").c_str(), 0666);
  }
  TempDir dir_;
};

// The attributes asked for widen a search: plain.txt is found with 0 and ro.txt without asking for
// read-only, while hidden, directory and system entries need their own bit. With kAttrDirectory,
// "*.*" gives Sub because 'S' (0x53) sorts before the 'p' (0x70) of plain.txt. When nothing
// matches, an exact name gives kFileNotFound and a wildcard kNoMoreFiles.
TEST_F(FindFirstTest, AttributesDecideWhatIsFound) {
  struct Case {
    const char* pattern;
    uint8_t attributes;
    int code;
    const char* name;
    uint8_t found;
  } cases[] = {
      {"PLAIN.TXT", kAttrArchive, kOk, "plain.txt", kAttrArchive},
      {"plain.txt", 0, kOk, "plain.txt", kAttrArchive},
      {"Ro.Txt", kAttrArchive, kOk, "ro.txt", kAttrArchive | kAttrReadOnly},
      {".hidden", kAttrArchive, kFileNotFound, "", 0},
      {".hidden", kAttrHidden, kOk, ".hidden", kAttrArchive | kAttrHidden},
      {"sub", kAttrArchive, kFileNotFound, "", 0},
      {"sub", kAttrDirectory, kOk, "Sub", kAttrDirectory},
      {"pipe", kAttrArchive, kFileNotFound, "", 0},
      {"pipe", kAttrSystem, kOk, "pipe", kAttrSystem},
      {"*.TXT", kAttrArchive, kOk, "plain.txt", kAttrArchive},
      {"*.*", kAttrDirectory, kOk, "Sub", kAttrDirectory},
      {"sub\\*.*", 0, kOk, "inner.dat", kAttrArchive},
      {"SUB/INNER.DAT", 0, kOk, "inner.dat", kAttrArchive},
      {"*.xyz", kAttrArchive, kNoMoreFiles, "", 0},
      {"*.*", kAttrVolumeLabel, kNoMoreFiles, "", 0},
      {"nodir\\*.*", kAttrArchive, kPathNotFound, "", 0},
      {"plain.txt\\x", kAttrArchive, kPathNotFound, "", 0},
      {"C:\\*.*", kAttrArchive, kPathNotFound, "", 0},
  };
  for (const Case& c : cases) {
    FoundEntry found;
    EXPECT_EQ(FindFirst(c.pattern, c.attributes, found), c.code) << c.pattern;
    // The name and attributes in a failing row are fillers, so only a found entry is compared.
    if (c.code != kOk) continue;
    EXPECT_EQ(found.name, c.name) << c.pattern;
    EXPECT_EQ(found.attributes, c.found) << c.pattern;
  }
  FoundEntry found;
  ASSERT_EQ(FindFirst("plain.*", 0, found), kOk);
  EXPECT_EQ(found.size, 5u);
}

TEST_F(FindFirstTest, ExactSpellingComesFirstThenByteOrder) {
  // Needs a host file system that tells case apart; on another this would overwrite plain.txt.
  WriteFileBytes(dir_.PathOf("Plain.TXT"), "");
  FoundEntry found;
  // The exact spelling wins although Plain.TXT comes first in byte order.
  ASSERT_EQ(FindFirst("plain.txt", 0, found), kOk);
  EXPECT_EQ(found.name, "plain.txt");
  ASSERT_EQ(FindFirst("PLAIN.txt", 0, found), kOk);
  EXPECT_EQ(found.name, "Plain.TXT");  // 'P' sorts before 'p'
}

TEST_F(FindFirstTest, FileAttributesOfEntries) {
  uint8_t attributes = 0;
  ASSERT_EQ(GetFileAttributes("RO.TXT", attributes), kOk);
  EXPECT_EQ(attributes, kAttrArchive | kAttrReadOnly);
  ASSERT_EQ(GetFileAttributes("sub\\", attributes), kOk);
  EXPECT_EQ(attributes, kAttrDirectory);
  EXPECT_EQ(GetFileAttributes("missing", attributes), kFileNotFound);
  EXPECT_EQ(GetFileAttributes("nodir\\x", attributes), kPathNotFound);
}

// A missing directory on the way gives 3, a missing last entry 2 (3 for directory operations).
TEST(FileSystemTest, MissingDirectoryAndMissingFileAreTold) {
  TempDir dir(TempDir::Enter::kYes);
  MakeHostDirectories(dir.PathOf("Data"));
  RecordFile file;
  TextFile text;
  // "data" matches Data, so only the last name is missing here; "nodir" stops the lookup one step
  // earlier.
  EXPECT_EQ(file.Open("data\\none.fil", 4), kFileNotFound);
  EXPECT_EQ(file.Open("nodir\\none.fil", 4), kPathNotFound);
  EXPECT_EQ(text.OpenForReading("DATA/none.txt"), kFileNotFound);
  EXPECT_EQ(text.OpenForReading("none/none.txt"), kPathNotFound);
  EXPECT_EQ(DeleteFile("data\\none.fil"), kFileNotFound);
  EXPECT_EQ(DeleteFile("nodir\\none.fil"), kPathNotFound);
  EXPECT_EQ(RenameFile("data\\none.fil", "x"), kFileNotFound);
  EXPECT_EQ(RenameFile("nodir\\none.fil", "x"), kPathNotFound);
  EXPECT_EQ(SetCurrentDirectory("data\\none"), kPathNotFound);
  EXPECT_EQ(SetCurrentDirectory("nodir\\none"), kPathNotFound);
  EXPECT_EQ(MakeDirectory("nodir\\new"), kPathNotFound);
  EXPECT_EQ(RemoveDirectory("data\\none"), kPathNotFound);
}

// Changing the current directory to a drive gives kInvalidDrive; the file operations,
// MakeDirectory and path expansion give kPathNotFound.
TEST(FileSystemTest, DriveLettersNameDrivesTheHostHasNot) {
  TempDir dir(TempDir::Enter::kYes);
  RecordFile file;
  EXPECT_EQ(SetCurrentDirectory("A:"), kInvalidDrive);
  EXPECT_EQ(SetCurrentDirectory("c:\\tb"), kInvalidDrive);
  EXPECT_EQ(file.Open("D:\\DATA\\CODES.FIL", 4), kPathNotFound);
  EXPECT_EQ(DeleteFile("C:\\X"), kPathNotFound);
  EXPECT_EQ(MakeDirectory("C:\\X"), kPathNotFound);
  std::string full;
  EXPECT_EQ(ExpandFullPath("C:\\X", full), kPathNotFound);
  // A drive path must not be taken for a host name with a colon and backslash in it, so nothing
  // may have been created.
  EXPECT_TRUE(HostEntries(dir.Path()).empty());
}

TEST(FileSystemTest, RenameKeepsTheNewSpellingAndRefusesAnotherEntry) {
  TempDir dir(TempDir::Enter::kYes);
  MakeHostDirectories(dir.PathOf("Year/Old"));
  WriteFileBytes(dir.PathOf("Year/Category.FIL"), "cat");
  WriteFileBytes(dir.PathOf("Year/Other.FIL"), "other");
  ASSERT_EQ(RenameFile("year\\category.fil", "YEAR\\Category.OLD"), kOk);
  // The target matches the source itself here, which must not count as another entry in the way.
  ASSERT_EQ(RenameFile("YEAR\\CATEGORY.OLD", "year\\CATEGORY.OLD"), kOk);  // case alone
  EXPECT_EQ(HostEntries(dir.PathOf("Year")),
            (std::set<std::string>{"CATEGORY.OLD", "Old", "Other.FIL"}));
  EXPECT_EQ(RenameFile("year\\other.fil", "year\\category.old"), kAccessDenied);
  // Succeeds only if the refused rename above left Other.FIL in place.
  ASSERT_EQ(RenameFile("year\\other.fil", "year\\old\\Moved.FIL"), kOk);
  EXPECT_EQ(ReadFileBytes(dir.PathOf("Year/Old/Moved.FIL")), "other");
  EXPECT_EQ(RenameFile("year\\CATEGORY.OLD", "nodir\\x"), kPathNotFound);
}

// The result is called TB.CFG, as on disk, although the call says tb.cfg, and the listing shows
// that TB.New is gone.
TEST(FileSystemTest, ReplaceSwapsTheNewFileInUnderTheOldSpelling) {
  TempDir dir(TempDir::Enter::kYes);
  MakeHostDirectories(dir.PathOf("Sub"));
  WriteFileBytes(dir.PathOf("TB.CFG"), "old");
  WriteFileBytes(dir.PathOf("TB.New"), "new");
  ASSERT_EQ(ReplaceFile("tb.new", "tb.cfg"), kOk);
  EXPECT_EQ(HostEntries(dir.Path()), (std::set<std::string>{"Sub", "TB.CFG"}));
  EXPECT_EQ(ReadFileBytes(dir.PathOf("TB.CFG")), "new");
  WriteFileBytes(dir.PathOf("Fresh.New"), "x");
  ASSERT_EQ(ReplaceFile("Fresh.New", "Fresh.Fil"), kOk);  // no old file: a plain rename
  EXPECT_EQ(ReadFileBytes(dir.PathOf("Fresh.Fil")), "x");
  EXPECT_EQ(ReplaceFile("Fresh.Fil", "SUB"), kAccessDenied);
  EXPECT_EQ(ReplaceFile("Missing.New", "TB.CFG"), kFileNotFound);
}

TEST(FileSystemTest, DeleteAndDirectoriesIgnoreCase) {
  TempDir dir(TempDir::Enter::kYes);
  WriteFileBytes(dir.PathOf("Bills.Fil"), "");
  MakeHostDirectories(dir.PathOf("1989/Inner"));
  ASSERT_EQ(DeleteFile("BILLS.FIL"), kOk);
  EXPECT_EQ(DeleteFile("1989"), kAccessDenied);
  EXPECT_EQ(MakeDirectory("1989\\INNER"), kAccessDenied);  // exists already
  ASSERT_EQ(MakeDirectory("1989\\New"), kOk);
  EXPECT_EQ(RemoveDirectory("1989"), kAccessDenied);  // not empty
  ASSERT_EQ(SetCurrentDirectory("1989\\inner\\"), kOk);
  std::string cwd;
  ASSERT_EQ(GetCurrentDirectory(cwd), kOk);
  // The host reports the current directory with links resolved, so the expected path is made
  // canonical as well.
  EXPECT_EQ(cwd, std::filesystem::canonical(dir.PathOf("1989/Inner")).string());
  // The current directory is recognised even when named through its parent and in another case.
  EXPECT_EQ(RemoveDirectory("..\\INNER"), kCannotRemoveCurrentDir);
  // Leaves Inner so that it can be removed, and makes the next two names relative to 1989.
  ASSERT_EQ(SetCurrentDirectory(".."), kOk);
  ASSERT_EQ(RemoveDirectory("inner"), kOk);
  ASSERT_EQ(RemoveDirectory("NEW"), kOk);
  EXPECT_TRUE(HostEntries(dir.PathOf("1989")).empty());
}

// Existing components take their spelling from the disk, and a missing rest keeps the text given:
// prog\new\file.txt becomes Prog/new/file.txt. A component cancelled by ".." has no effect, so
// nothere neither fails the call nor clears asSpelt. Going up from the root stays at the root.
TEST(FileSystemTest, FullPathsAreFoldedAndSpeltAsOnDisk) {
  TempDir dir(TempDir::Enter::kYes);
  MakeHostDirectories(dir.PathOf("Prog/Bin"));
  WriteFileBytes(dir.PathOf("Prog/Bin/TB.EXE"), "");
  const std::string base = std::filesystem::canonical(dir.Path()).string();
  ASSERT_EQ(SetCurrentDirectory(base), kOk);
  struct Case {
    const char* path;
    std::string full;
    bool asSpelt;  // every component exists as spelt
  } cases[] = {
      {"prog\\bin\\tb.exe", base + "/Prog/Bin/TB.EXE", false},
      {"Prog/Bin/TB.EXE", base + "/Prog/Bin/TB.EXE", true},
      {"PROG\\.\\nothere\\..\\BIN\\", base + "/Prog/Bin", false},
      {"Prog\\.\\nothere\\..\\Bin\\", base + "/Prog/Bin", true},
      {"prog\\new\\file.txt", base + "/Prog/new/file.txt", false},
      {"Prog/new", base + "/Prog/new", false},
      {"", base, true},
      {"/", "/", true},
      {"\\..\\..", "/", true},
  };
  for (const Case& c : cases) {
    std::string full;
    // Starts as the opposite of the expected value, so a call that leaves it unset fails the
    // check.
    bool asSpelt = !c.asSpelt;
    ASSERT_EQ(ExpandFullPath(c.path, full, asSpelt), kOk) << c.path;
    EXPECT_EQ(full, c.full) << c.path;
    EXPECT_EQ(asSpelt, c.asSpelt) << c.path;
  }
}

TEST(FileSystemTest, EnvironmentVariables) {
  setenv("TB_TEST_VARIABLE", "/opt/tb;/usr/local/tb", 1);
  EXPECT_EQ(GetEnvironment("TB_TEST_VARIABLE"), "/opt/tb;/usr/local/tb");
  unsetenv("TB_TEST_VARIABLE");
  EXPECT_EQ(GetEnvironment("TB_TEST_VARIABLE"), std::nullopt);
  // Neither an empty name nor one containing '=' can name a variable; both read as unset.
  EXPECT_EQ(GetEnvironment(""), std::nullopt);
  EXPECT_EQ(GetEnvironment("A=B"), std::nullopt);
}

// The call decides where errno alone does not: ENOENT is a missing file for an open but a missing
// path for a directory operation. ENOSPC has no case of its own in ResultFromErrno, so the kind of
// call picks the code: kDiskWriteError for a write, kAccessDenied for an open.
TEST(FileSystemTest, HostErrorsBecomeDosCodes) {
  struct Case {
    int error;
    HostCall call;
    int code;
  } cases[] = {
      {ENOENT, HostCall::kOpen, kFileNotFound},
      {ENOENT, HostCall::kDirectory, kPathNotFound},
      {ENOTDIR, HostCall::kOpen, kPathNotFound},
      {EMFILE, HostCall::kOpen, kTooManyOpenFiles},
      {EACCES, HostCall::kOpen, kAccessDenied},
      {EROFS, HostCall::kWrite, kAccessDenied},
      {EBADF, HostCall::kRead, kInvalidHandle},
      {EXDEV, HostCall::kRename, kNotSameDevice},
      {ENOTEMPTY, HostCall::kDirectory, kAccessDenied},
      {EIO, HostCall::kRead, kDiskReadError},
      {EIO, HostCall::kWrite, kDiskWriteError},
      {ENOSPC, HostCall::kWrite, kDiskWriteError},
      {ENOSPC, HostCall::kOpen, kAccessDenied},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultFromErrno(c.error, c.call), c.code) << c.error;
  }
}

}  // namespace
}  // namespace tb
