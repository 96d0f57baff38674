#include "platform/append_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace tb {
namespace {

// What is appended stays in order through every growth and every drop from the front.
TEST(AppendBufferTest, KeepsWhatIsAppendedInOrder) {
  AppendBuffer buffer(8);
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    const std::string piece(static_cast<size_t>(i % 13), static_cast<char>('a' + i % 26));
    const char* const kEnds[] = {"\n", "\r\n", "", "\n\n\n"};
    const std::string more = kEnds[i % 4];
    buffer.Append(piece, more);
    expected += piece + more;
    if (i % 50 == 49) {
      buffer.DropFront(17);
      expected.erase(0, 17);
    }
  }
  EXPECT_EQ(buffer.View(), expected);
  buffer.Truncate(5);
  EXPECT_EQ(buffer.View(), expected.substr(0, 5));
  buffer.DropFront(100);  // more than it holds
  EXPECT_TRUE(buffer.empty());
  buffer.Append("x");
  EXPECT_EQ(buffer.View(), "x");
}

}  // namespace
}  // namespace tb
