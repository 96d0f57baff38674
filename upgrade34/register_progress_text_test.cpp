#include "upgrade34/register_progress_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace tb {
namespace {

std::string Expected(int accountNo, uint32_t recordNo) {
  return "[" + std::to_string(accountNo) + "]  (" + std::to_string(recordNo) + ")";
}

// The text counted up in place is the one formatted anew: through every carry into a new digit,
// the largest record number and back to 0, a change of account and a jump of the record number.
TEST(RegisterProgressTextTest, CountsAsFormattingAnewWould) {
  struct Run {
    int accountNo;
    uint32_t first;
    uint32_t count;
  };
  const Run runs[] = {{7, 0, 1200},          {7, 99990, 20},   {255, 0, 3},
                      {12, 4294967285u, 11}, {12, 0, 2},       {12, 0, 2},
                      {1, 1000000, 1},       {100, 999999, 2}, {100, 5, 1}};
  RegisterProgressText text;
  for (const Run& run : runs) {
    for (uint32_t k = 0; k < run.count; ++k) {
      const uint32_t recordNo = run.first + k;
      ASSERT_EQ(text.For(run.accountNo, recordNo), Expected(run.accountNo, recordNo))
          << run.accountNo << " " << recordNo;
    }
  }
  std::mt19937 random(3);
  for (int i = 0; i < 20000; ++i) {
    const int accountNo = 1 + static_cast<int>(random() % 3);
    const uint32_t recordNo = random() % 4 == 0 ? random() : i;
    ASSERT_EQ(text.For(accountNo, recordNo), Expected(accountNo, recordNo));
  }
}

}  // namespace
}  // namespace tb
