#include "platform/join_path.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(JoinPathTest, AddsOneSlashUnlessTheDirectoryIsEmptyOrEndsInOne) {
  struct Case {
    std::string_view directory, name, joined;
  };
  const Case cases[] = {
      {"", "TB.EXE", "TB.EXE"},    // the working directory
      {"/", "TB.EXE", "/TB.EXE"},  // the root
      {"/books", "TB.EXE", "/books/TB.EXE"},
      {"/books/", "TB.EXE", "/books/TB.EXE"},  // no second slash
      {"DATA\\", "TB.EXE", "DATA\\/TB.EXE"},   // "\" is a byte of the name here
      {"a:", "TB.EXE", "a:/TB.EXE"},           // and so is ":"
      {"/books", "", "/books/"},
      {"/books", "1989/Bills.Fil", "/books/1989/Bills.Fil"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinPath(c.directory, c.name), c.joined) << c.directory << " + " << c.name;
  }
}

}  // namespace
}  // namespace tb
