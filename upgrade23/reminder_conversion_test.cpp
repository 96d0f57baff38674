/*
 * Runs ConvertRemindersV3 on small TB.RMD files in a temporary directory and compares the result
 * byte for byte. ReminderV2 and ReminderV3 build matching records from one number and text, so
 * input and expected output stay comparable. Keys queued with PushKeys answer the prompt.
 */
#include "data/reminders.h"
#include "upgrade23/converters.h"
#include "upgrade23/upgrade23_test_support.h"

namespace tb::testing23 {
namespace {

using ReminderConversionTest = ConverterTest;

ReminderRecV2 ReminderV2(int k, std::string_view text) {
  ReminderRecV2 r;
  // Different fills tell the records and the two blocks apart: k = 2 gives bytes of 2 and 12.
  r.FirstBlock.fill(static_cast<uint8_t>(k));
  r.SecondBlock.fill(static_cast<uint8_t>(k + 10));
  r.FirstSetting = 1;
  r.SecondSetting = 2;
  r.ReminderText = Text<55>(text);
  return r;
}
ReminderRecV3 ReminderV3(int k, std::string_view text) {
  ReminderRecV3 r;
  r.FirstBlock.fill(static_cast<uint8_t>(k));
  r.SecondBlock.fill(static_cast<uint8_t>(k + 10));
  r.FirstSetting = 1;
  r.SecondSetting = 2;
  r.ReminderText = Text<51>(text);
  return r;
}

TEST_F(ReminderConversionTest, RemindersLoseTheHeaderAndFourCharactersOfText) {
  const std::string longText(55, 'r');
  // Record 0 takes the header's place, and the seven bytes of "partial" are too few for a record;
  // neither may reach the output.
  Write("TB.RMD", FileOf(std::vector{ReminderV2(0, "header"), ReminderV2(1, "Dentist"),
                                     ReminderV2(2, longText), ReminderV2(3, "")}) +
                      "partial");
  PushKeys("y");
  ConvertRemindersV3();
  EXPECT_EQ(Read("TB.RMD"),
            FileOf(std::vector{ReminderV3(1, "Dentist"), ReminderV3(2, longText.substr(0, 51)),
                               ReminderV3(3, "")}));
  EXPECT_FALSE(Exists("TEMP.RMD"));
  EXPECT_EQ(Trimmed(RowText(24)), "Processing REMINDER files");
  EXPECT_EQ(Trimmed(RowText(25)), "Processing record     2 of     2");
}

TEST_F(ReminderConversionTest, HeaderOnlyGivesAnEmptyFile) {
  Write("TB.RMD", Bytes(ReminderV2(0, "header")));
  PushKeys("Y");
  ConvertRemindersV3();
  EXPECT_EQ(Read("TB.RMD"), "");
}

TEST_F(ReminderConversionTest, DeclinedOrMissingChangesNothing) {
  // Queued before the file exists: the key must survive the first call, which shows that no prompt
  // read it, and then answer the second.
  PushKeys("n");
  ConvertRemindersV3();  // no file: nothing asked
  EXPECT_EQ(PendingTestKeys(), 1u);
  const std::string v2 = FileOf(std::vector{ReminderV2(0, ""), ReminderV2(1, "Call")});
  Write("TB.RMD", v2);
  ConvertRemindersV3();  // the "n" answers
  EXPECT_EQ(PendingTestKeys(), 0u);
  EXPECT_EQ(Read("TB.RMD"), v2);
  EXPECT_EQ(Trimmed(RowText(24)), "Convert REMINDER File?");
  EXPECT_EQ(Trimmed(RowText(25)), Path("TB.RMD"));
}

}  // namespace
}  // namespace tb::testing23
