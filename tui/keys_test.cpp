/*
 * Feeds scripted keys to the test keyboard and checks the key state after direct reads, hook reads
 * and the yes/no question. Several tests also look at the keys still waiting, which shows whether
 * a read took too much or too little. The fixture starts the library for each test, so no hook or
 * earlier key carries over.
 */
#include "tui/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_backend.h"
#include "tui/message_area.h"
#include "tui/test_support.h"

namespace tb {
namespace {

class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreenLibraryForTest(); }
};

TEST_F(KeysTest, GetKeyGivesCharactersAndShiftedScanCodes) {
  struct Case {
    bool extended;
    uint8_t code;  // the character, or the scan code of an extended key
    uint8_t lastKey;
  };
  // The pair 132 to 132 covers scan codes from 127 up, which are not shifted. The ordinary byte
  // 187 gives the same LastKey as F1, so ExtendedKey alone tells those two apart.
  const std::vector<Case> cases = {
      {true, 59, kKeyF1},        {true, 67, kKeyF9},         {true, 68, kKeyF10},
      {true, 84, kKeyShiftF1},   {true, 71, kKeyHome},       {true, 72, kKeyUp},
      {true, 73, kKeyPgUp},      {true, 75, kKeyLeft},       {true, 77, kKeyRight},
      {true, 79, kKeyEnd},       {true, 80, kKeyDown},       {true, 81, kKeyPgDn},
      {true, 115, kKeyCtrlLeft}, {true, 116, kKeyCtrlRight}, {true, 117, kKeyCtrlEnd},
      {true, 118, kKeyCtrlPgDn}, {true, 119, kKeyCtrlHome},  {true, 132, kKeyCtrlPgUp},
      {false, 187, 187},         {false, 13, kKeyEnter},     {false, 27, kKeyEsc},
      {false, 'a', 'a'},
  };
  for (const Case& c : cases) {
    if (c.extended) {
      PushExtendedKey(c.code);
    } else {
      PushKeys(std::string(1, static_cast<char>(c.code)));
    }
    GetKey();
    EXPECT_EQ(Keys().LastKey, c.lastKey) << "code " << int(c.code);
    EXPECT_EQ(Keys().ExtendedKey, c.extended) << "code " << int(c.code);
  }
}

TEST_F(KeysTest, ALoneZeroIsAnOrdinaryKey) {
  PushKeys(std::string(1, '\0'));
  // The pause keeps "x" from waiting right behind the zero. Without it GetKey would take 'x' (120)
  // as a scan code and report 248.
  PushKeyPause(100);
  PushKeys("x");
  GetKey();
  EXPECT_EQ(Keys().LastKey, 0);
  EXPECT_FALSE(Keys().ExtendedKey);
  GetKey();
  EXPECT_EQ(Keys().LastKey, 'x');
}

TEST_F(KeysTest, GetKeySetsDigitAndUpperCase) {
  struct Case {
    char key;
    bool isDigit;
    int digit;
    uint8_t upper;
  };
  // '{' is 123, one past 'z' (122), and so tests the upper end of the range that is upper-cased.
  // Byte 0x84 must pass through unchanged.
  const std::vector<Case> cases = {
      {'0', true, 0, '0'},  {'7', true, 7, '7'},  {'9', true, 9, '9'},  {'a', false, 0, 'A'},
      {'z', false, 0, 'Z'}, {'Q', false, 0, 'Q'}, {'{', false, 0, '{'}, {'\x84', false, 0, 0x84}};
  for (const Case& c : cases) {
    PushKeys(std::string(1, c.key));
    GetKey();
    EXPECT_EQ(Keys().KeyIsDigit, c.isDigit) << c.key;
    // For other keys KeyDigit is still LastKey - '0', for example 49 for 'a', so the table's 0 is
    // not compared.
    if (c.isDigit) {
      EXPECT_EQ(Keys().KeyDigit, c.digit);
    }
    EXPECT_EQ(Keys().KeyUpper, c.upper) << c.key;
  }
}

TEST_F(KeysTest, ReadKeyViaHookReadsOnlyThroughAnInstalledHook) {
  PushKeys("ab");
  ReadKeyViaHook();
  EXPECT_EQ(Keys().LastKey, 0);
  Keys().KeyReadHook = &GetKey;
  MessageArea().ClockEnabled = true;
  ReadKeyViaHook();
  EXPECT_EQ(Keys().LastKey, 'a');
  ClearKeyReadHook();
  EXPECT_EQ(Keys().KeyReadHook, nullptr);
  EXPECT_FALSE(MessageArea().ClockEnabled);
  // 'b' is still waiting here, yet LastKey stays 'a' because the hook is gone.
  ReadKeyViaHook();
  EXPECT_EQ(Keys().LastKey, 'a');
}

TEST_F(KeysTest, GetYesNoWaitsForYNOrEsc) {
  Keys().KeyReadHook = &GetKey;
  struct Case {
    std::string keys;
    bool answer;
    uint8_t lastKey;
    std::string left;  // keys still waiting after the answer
  };
  const std::vector<Case> cases = {
      {"y", true, 'Y', ""},
      {"Yn", true, 'Y', "n"},
      {"xq 1\rn", false, 'N', ""},
      {"N", false, 'N', ""},
      {"\x1b"
       "y",
       false, 27, "y"},
      {"jay", true, 'Y', ""},
  };
  for (const Case& c : cases) {
    PushKeys(c.keys);
    EXPECT_EQ(GetYesNo(), c.answer) << c.keys;
    EXPECT_EQ(Keys().LastKey, c.lastKey) << c.keys;
    // Reading the leftover keys proves that GetYesNo stopped at the answer, and empties the queue
    // for the next case.
    for (char left : c.left) {
      GetKey();
      EXPECT_EQ(Keys().LastKey, static_cast<uint8_t>(left));
    }
  }
  // An extended key whose scan code is a letter's code is no answer.
  PushExtendedKey('y');
  // The extended key arrives as 121 + 128 = 249, which is not 'Y', so the question reads on and
  // this "n" answers it.
  PushKeys("n");
  EXPECT_FALSE(GetYesNo());
  EXPECT_EQ(Keys().LastKey, 'N');
}

TEST_F(KeysTest, GetYesNoWithoutAHookAnswersNoAtOnce) {
  PushKeys("y");
  Keys().KeyUpper = 'Y';  // a key state left from before must not answer
  EXPECT_FALSE(GetYesNo());
  EXPECT_EQ(Keys().LastKey, kKeyEsc);
  // The 'y' pushed at the start is still there, so the unanswered question consumed no key.
  GetKey();
  EXPECT_EQ(Keys().LastKey, 'y');
}

}  // namespace
}  // namespace tb
