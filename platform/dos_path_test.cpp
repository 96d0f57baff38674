/*
 * Checks the name rules on plain strings, then path resolution against a real directory tree. The
 * resolution test works inside a temporary directory, so the relative paths of its table resolve
 * there. A mismatch prints the input of its row and the remaining rows still run.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include "platform/result_codes.h"
#include "platform/testing/temp_dir.h"

namespace tb {
namespace {

TEST(DosPathTest, WildcardsMatchAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "ACCOUNT.007", true},
      {"*.*", "README", true},
      {"ACCOUNT.*", "account.012", true},
      {"TB.*", "TB", true},
      {"Account.???", "ACCOUNT.01", false},
      {"Account.???", "ACCOUNT.012", true},
      {"*.FIL", "Bills.fil", true},
      {"*.FIL", "Bills.fil.bak", false},
      {"B*S.F?L", "bills.fil", true},
      {"1985", "1986", false},
      {"*", "", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

TEST(DosPathTest, DirectoryListsSplitOnSemicolonAndColon) {
  EXPECT_EQ(SplitDirectoryList("/usr/bin:/opt/tb;;./tools;"),
            (std::vector<std::string>{"/usr/bin", "/opt/tb", "./tools"}));
  EXPECT_TRUE(SplitDirectoryList("").empty());
}

TEST(DosPathTest, DriveLettersAreRecognised) {
  EXPECT_TRUE(StartsWithDriveLetter("C:"));
  EXPECT_TRUE(StartsWithDriveLetter("d:\\DATA"));
  EXPECT_FALSE(StartsWithDriveLetter("1:"));
  EXPECT_FALSE(StartsWithDriveLetter("C"));
  // Only the second byte counts as the drive colon; one further along makes no drive.
  EXPECT_FALSE(StartsWithDriveLetter("DATA:"));
}

// Data/ holds "Codes.FIL" and "CODES.fil": an exact spelling wins, else the first in byte order.
TEST(DosPathTest, ResolvesComponentByComponentIgnoringCase) {
  TempDir dir(TempDir::Enter::kYes);
  MakeHostDirectories(dir.PathOf("Data/Sub"));
  WriteFileBytes(dir.PathOf("Data/Codes.FIL"), "a");
  WriteFileBytes(dir.PathOf("Data/CODES.fil"), "b");
  // "data\codes.fil" fits neither file exactly, and "CODES.fil" wins because "O" sorts before "o".
  // The NUL row passes its length, 6, since a plain literal would end at the NUL and resolve as
  // "Data".
  struct Case {
    std::string path;
    int code;
    std::string host;
    bool exists;
  } cases[] = {
      {"Data/Codes.FIL", kOk, "Data/Codes.FIL", true},
      {"data\\codes.fil", kOk, "Data/CODES.fil", true},
      {"DATA\\SUB\\", kOk, "Data/Sub", true},
      {"DATA/new.fil", kOk, "Data/new.fil", false},
      {"DATA/./sub/../Codes.FIL", kOk, "Data/./Sub/../Codes.FIL", true},
      {dir.Path() + "\\DATA\\codes.FIL", kOk, dir.Path() + "/Data/CODES.fil", true},
      {"Missing/x", kPathNotFound, "", false},
      {"Data/Codes.FIL/x", kPathNotFound, "", false},
      {"C:\\DATA\\CODES.FIL", kPathNotFound, "", false},
      {std::string("Data\0x", 6), kPathNotFound, "", false},
      {"", kFileNotFound, "", false},
      {"/", kOk, "/", true},
  };
  for (const Case& c : cases) {
    ResolvedPath resolved;
    EXPECT_EQ(ResolveDosPath(c.path, resolved), c.code) << c.path;
    // Rows that fail carry only placeholders for host and exists.
    if (c.code != kOk) continue;
    EXPECT_EQ(resolved.Host(), c.host) << c.path;
    EXPECT_EQ(resolved.exists, c.exists) << c.path;
  }
}

}  // namespace
}  // namespace tb
