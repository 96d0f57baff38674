#include "upgrade34/driver.h"

#include <gtest/gtest.h>

#include <string>

#include "upgrade34/upgrade34_test_support.h"

namespace tb {
namespace {

using DriverTest = Upgrade34Test;

TEST_F(DriverTest, AskYesNoWaitsForAnAnswer) {
  struct Case {
    std::string keys;
    bool answer;
  };
  const Case cases[] = {
      {"y", true},
      {"Y", true},
      {"n", false},
      {"N", false},
      {"\x1b", false},
      {"q1 \ry", true},                      // other keys are ignored
      {std::string("\0y", 2) + "n", false},  // 0 then 'y' is an extended key, never a yes
      {std::string("\0\x15", 2) + "Y", true},
  };
  for (const Case& c : cases) {
    StartTestPlatform();
    PushKeys(c.keys);
    EXPECT_EQ(AskYesNo(), c.answer) << "keys " << testing::PrintToString(c.keys);
  }
}

TEST_F(DriverTest, AskYesNoAtTheEndOfInputIsNo) {
  StartTestPlatform();
  EXPECT_FALSE(AskYesNo());
}

}  // namespace
}  // namespace tb
