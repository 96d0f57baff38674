/*
 * Checks how the phone directory pair TB.PH1 and TB.PH2 loses its header records: the settings in
 * them go to the run's configuration, and the records behind them move to the start of each file.
 * Each test writes both files, queues the answer with PushKeys before it calls ConvertPhoneV3,
 * which would otherwise find no key to read, and then compares whole files byte for byte.
 */
#include "data/phone.h"
#include "upgrade23/converters.h"
#include "upgrade23/upgrade23_test_support.h"

namespace tb::testing23 {
namespace {

// Every byte holds k, so an entry that lands in another's place, or is shifted by a few bytes,
// fails the comparison.
PhoneEntryRec Entry(int k) {
  PhoneEntryRec e;
  e.Bytes.fill(static_cast<uint8_t>(k));
  return e;
}
PhoneLinesRec Lines(int k) {
  PhoneLinesRec l;
  l.Lines[0] = Text<31>("Line of entry " + std::to_string(k));
  return l;
}

// The headers (N = `n`) and `entries` and `lines` records after them.
std::pair<std::string, std::string> PhoneFiles(int16_t n, int entries, int lines) {
  PhoneHeaderV2 header;
  header.PhoneEntries = n;
  header.PrintMode = 2;
  header.PrintFormat = 3;
  header.EnvelopeLeftMargin = 44;
  header.EnvelopeTopMargin = 9;
  std::string ph1 = Bytes(header), ph2;
  PhoneLinesHeaderV2 linesHeader;
  linesHeader.ReturnLabelCodes = Text<31>("RET");
  linesHeader.MailingLabelCodes = Text<31>("MAIL");
  linesHeader.EnvelopeCodes = Text<31>("ENV");
  // Above the capacity of 31, so that the copy into the configuration has a length to cut down.
  linesHeader.EnvelopeCodes.length = 250;
  ph2 = Bytes(linesHeader);
  for (int k = 1; k <= entries; ++k) ph1 += Bytes(Entry(k));
  for (int k = 1; k <= lines; ++k) ph2 += Bytes(Lines(k));
  return {ph1, ph2};
}

class PhoneConversionTest : public ConverterTest {
 protected:
  // The header's count `n` is given apart from the records really written, so a test can make the
  // two disagree.
  void WritePhoneFiles(int16_t n, int entries, int lines) {
    const auto [ph1, ph2] = PhoneFiles(n, entries, lines);
    Write("TB.PH1", ph1);
    Write("TB.PH2", ph2);
  }
};

TEST_F(PhoneConversionTest, EntriesMoveDownAndHeadersGoToTheConfiguration) {
  const struct {
    int16_t n;
    int entries, lines, kept;
  } cases[] = {{2, 2, 2, 2}, {2, 4, 3, 2}, {0, 2, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    WritePhoneFiles(c.n, c.entries, c.lines);
    // The x is no answer, so the question reads on and takes the y.
    PushKeys("xy");
    ConvertPhoneV3();
    std::vector<PhoneEntryRec> entries;
    std::vector<PhoneLinesRec> lines;
    for (int k = 1; k <= c.kept; ++k) {
      entries.push_back(Entry(k));
      lines.push_back(Lines(k));
    }
    EXPECT_EQ(Read("TB.PH1"), FileOf(entries));
    EXPECT_EQ(Read("TB.PH2"), FileOf(lines));
    EXPECT_FALSE(Exists("TEMP.PH1"));
    const ConfigV3& config = Run23().config;
    EXPECT_EQ(Run23().phoneEntries, c.kept);
    EXPECT_EQ(config.PhonePrintMode, 2);
    EXPECT_EQ(config.PhonePrintFormat, 3);
    EXPECT_EQ(static_cast<int>(config.EnvelopeLeftMargin), 44);
    EXPECT_EQ(static_cast<int>(config.EnvelopeTopMargin), 9);
    EXPECT_EQ(config.ReturnLabelCodes.Str(), "RET");
    EXPECT_EQ(config.MailingLabelCodes.Str(), "MAIL");
    EXPECT_EQ(config.EnvelopeCodes.length, 31);  // clamped
  }
}

// A record that either file does not hold, or a count below zero, stops the run on that file,
// with both files as they were.
TEST_F(PhoneConversionTest, CountTheFilesDoNotHoldStopsTheRun) {
  const struct {
    int16_t n;
    int entries, lines;
    const char* stopsOn;
  } cases[] = {{9, 3, 3, "TB.PH1"}, {3, 3, 2, "TB.PH2"}, {-1, 1, 1, "TB.PH1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    WritePhoneFiles(c.n, c.entries, c.lines);
    const std::string ph1 = Read("TB.PH1"), ph2 = Read("TB.PH2");
    PushKeys("y");
    EXPECT_EQ(Stopped(ConvertPhoneV3), "Error on File: " + Path(c.stopsOn) + "|Disk read error.");
    EXPECT_EQ(Read("TB.PH1"), ph1);
    EXPECT_EQ(Read("TB.PH2"), ph2);
  }
}

// The lines only move: a length byte above the capacity stays as it was, and so does every byte
// after a line's text.
TEST_F(PhoneConversionTest, MovedRecordsKeepTheirBytes) {
  PhoneLinesRec damaged = Lines(2);
  damaged.Lines[2].length = 200;
  damaged.Lines[2].chars.fill('z');
  // One above the capacity, the smallest length that a clamp would change.
  damaged.Lines[7].length = 32;
  // Only one line record is built here; the damaged one is appended as the second, which makes up
  // the count of 2.
  const auto [ph1, ph2] = PhoneFiles(2, 2, 1);
  Write("TB.PH1", ph1);
  Write("TB.PH2", ph2 + Bytes(damaged));
  PushKeys("y");
  ConvertPhoneV3();
  // The header fills exactly one entry's room, so the expected file is the old one without its
  // first record.
  EXPECT_EQ(Read("TB.PH1"), ph1.substr(sizeof(PhoneEntryRec)));
  EXPECT_EQ(Read("TB.PH2"), Bytes(Lines(1)) + Bytes(damaged));
}

TEST_F(PhoneConversionTest, DeclinedOrMissingFilesKeepThePresets) {
  WritePhoneFiles(2, 2, 2);
  const std::string ph1 = Read("TB.PH1"), ph2 = Read("TB.PH2");
  // Esc declines just as n does. A declined run leaves the files alone, so the same pair serves
  // both rounds.
  for (const char* keys : {"n", "\x1b"}) {
    PushKeys(keys);
    ConvertPhoneV3();
    EXPECT_EQ(Trimmed(RowText(24)), "Convert Phone Directory Files?");
    EXPECT_EQ(Trimmed(RowText(25)), Path("TB.PH1") + " and " + Path("TB.PH2"));
    EXPECT_EQ(Read("TB.PH1"), ph1);
    EXPECT_EQ(Read("TB.PH2"), ph2);
    // The header says 9 and print mode 2; the presets 5 and 1 show that nothing was carried over.
    EXPECT_EQ(static_cast<int>(Run23().config.EnvelopeTopMargin), 5);
    EXPECT_EQ(Run23().config.PhonePrintMode, 1);
  }
  ::unlink(Path("TB.PH2").c_str());
  PushKeys("y");
  ConvertPhoneV3();
  EXPECT_EQ(PendingTestKeys(), 1u);  // nothing was asked
  EXPECT_EQ(Read("TB.PH1"), ph1);
}

}  // namespace
}  // namespace tb::testing23
