#include "tools/tbdump/summary_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tb::dump {
namespace {

// A version-2 header count is taken up to the file's end; one beyond it, or below zero, is damage
// that the summary names.
TEST(SummaryFiles, CountedEndNamesACountTheFileDoesNotHold) {
  const struct {
    int64_t count;
    size_t end;
    std::vector<std::string> problems;
  } cases[] = {
      {0, 0, {}},
      {4, 4, {}},
      {5, 5, {}},
      {6, 5, {"F: its record count, 6, goes beyond its 5 records"}},
      {-1, 0, {"F: its record count, -1, is below zero"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<std::string> lines;
    Problems problems(lines);
    EXPECT_EQ(CountedEnd("F", c.count, 5, problems), c.end);
    EXPECT_EQ(lines, c.problems);
  }
}

}  // namespace
}  // namespace tb::dump
