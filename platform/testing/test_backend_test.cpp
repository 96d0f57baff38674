/*
 * Checks the scripted keyboard, the virtual clock and the tone record through the platform's own
 * functions, as a program would call them. SetUp starts the platform anew for each test, because
 * queue, tones and clock are shared by the whole process.
 */
#include "platform/testing/test_backend.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace tb {
namespace {

class TestBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { StartTestPlatform(); }
};

TEST_F(TestBackendTest, KeysInOrderThenEscForEver) {
  PushKeys("a\r");
  PushExtendedKey(72);
  // 'a', the carriage return, and the 0 and 72 of the extended key.
  EXPECT_EQ(PendingTestKeys(), 4u);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyByte(), 'a');
  EXPECT_EQ(ReadKeyByte(), 13);
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_TRUE(KeyWaiting());  // the scan code of the extended key is waiting
  EXPECT_EQ(ReadKeyByte(), 72);
  EXPECT_EQ(PendingTestKeys(), 0u);
  // Several rounds show that reading the Esc does not use it up.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadKeyByte(), 27);
  }
}

TEST_F(TestBackendTest, PausesAndLockChangesWhileWaiting) {
  // Built with a length, because the literal "\0" would convert to an empty view.
  PushKeys(std::string(1, '\0'));
  PushKeyPause(25);
  PushLockFlagsChange(LockFlags{true, false, false});
  PushKeys("x");
  EXPECT_EQ(ReadKeyByte(), 0);
  int polls = 0;
  while (!KeyWaiting()) ++polls;       // a lone 0 with nothing after it, for a while
  EXPECT_EQ(polls, 4);                 // 10 + 10 + 5 virtual ms, then the lock change
  // 25 ms have passed, but the odd 5 do not fill a hundredth.
  EXPECT_EQ(VirtualElapsedMs(), 20u);  // the clock shows hundredths
  EXPECT_TRUE(ReadLockFlags().capsLock);
  EXPECT_EQ(ReadKeyByte(), 'x');
}

TEST_F(TestBackendTest, ReadSkipsPausesAtOnce) {
  PushKeyPause(60'000);
  PushKeys("q");
  EXPECT_EQ(ReadKeyByte(), 'q');
  EXPECT_EQ(VirtualElapsedMs(), 60'000u);
  // 60,000 ms after 17:07 is 17:08.
  EXPECT_EQ(Now().minute, 8);  // the clock started at 17:07
}

TEST_F(TestBackendTest, TonesAreRecordedOnTheVirtualClock) {
  Tone(220, 200);
  Delay(50);
  Tone(880, 100);
  ASSERT_EQ(RecordedTones().size(), 2u);
  EXPECT_EQ(RecordedTones()[0].frequencyHz, 220u);
  EXPECT_EQ(RecordedTones()[0].atMs, 0u);
  EXPECT_EQ(RecordedTones()[1].durationMs, 100u);
  // The first tone's own 200 ms and the delay of 50; the second tone's 100 then make 350.
  EXPECT_EQ(RecordedTones()[1].atMs, 250u);
  EXPECT_EQ(VirtualElapsedMs(), 350u);
  // A new start within a test drops the record and sets the clock back as well.
  StartTestPlatform();
  EXPECT_TRUE(RecordedTones().empty());
  EXPECT_EQ(VirtualElapsedMs(), 0u);
}

}  // namespace
}  // namespace tb
