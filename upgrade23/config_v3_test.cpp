/*
 * Checks TB.CFG against images of its 322 bytes spelt out by hand, so a field that moves or
 * changes size shows up as a difference. The fixture makes a temporary directory the working
 * directory and puts the program directory TB below it. A test places a file there, loads it, then
 * compares Run23().config, the library's state and the disk. The failure tests count file
 * operations from the moment a fault is set, so the unreadable-file test depends on the order of
 * opens and closes in ReadConfigV3.
 */
#include "upgrade23/config_v3.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"
#include "tui/print_channel.h"
#include "tui/screen.h"
#include "upgrade23/driver_test_support.h"

namespace tb {
namespace {

constexpr char kColourDefaults[] =
    "\x17\x1F\x1E\x70\x04\x74\x03\x0C\x20\x71\x07\x17\x1E\x40\x47\x17\x70\x30\x0E\x47\x27\x0C\x0B"
    "\x17\x0D\x03\x0A\x03\x09\x07\x0E\x02\x04\x07\x03\x0C\x03";
constexpr char kMonochromeDefaults[] =
    "\x07\x0F\x07\x70\x07\x70\x07\x0F\x70\x70\x70\x70\x70\x70\x70\x70\x70\x70\x70\x70\x70\x07\x07"
    "\x07\x07\x07\x07\x07\x07\x07\x0F\x07\x0F\x07\x07\x0F\x07";

// Bytes past the text stay as they were: "PRN" put over "LPT1" leaves the 1 behind, outside the
// counted length. The text must fit its field, or it runs into the next one.
void PutText(std::string& bytes, size_t offset, const std::string& text) {
  bytes[offset] = static_cast<char>(text.size());
  bytes.replace(offset + 1, text.size(), text);
}

// The 322 bytes of a configuration made from the defaults, spelt out field by field.
std::string DefaultConfigBytes(const std::string& dataPath, const char* colours) {
  std::string bytes(322, '\0');
  PutText(bytes, 1, dataPath);
  PutText(bytes, 69, "LPT1" + std::string(27, ' '));
  // Each of these fields is a length byte and 31 characters, hence the step of 32 from 69 to 101
  // and on to 229, ending at 261.
  for (size_t offset : {101, 133, 165, 197, 229}) PutText(bytes, offset, std::string(31, ' '));
  bytes[263] = 1;   // PhonePrintMode
  bytes[264] = 1;   // PhonePrintFormat
  // The margins and the form length take two bytes each, low byte first, so the high bytes at 266,
  // 268 and 270 stay 0.
  bytes[265] = 40;  // EnvelopeLeftMargin
  bytes[267] = 66;  // FormLength
  bytes[269] = 8;   // EnvelopeTopMargin
  bytes[271] = 2;   // CarriedOption
  // The 37 colour slots end at 310, and six pairs of left and top fill the last 12 bytes up to
  // 322.
  bytes.replace(273, 37, colours, 37);
  bytes.replace(310, 12, "\x02\x02\x0B\x06\x0F\x06\x1D\x05\x0F\x0E\x30\x02", 12);
  return bytes;
}

std::string ConfigBytesInMemory() {
  return std::string(reinterpret_cast<const char*>(&Run23().config), sizeof(ConfigV3));
}

class ConfigV3Test : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { ClearFileFaults(); }

  // Also called in mid-test to act as a new run: the memory state starts again while dir_, and so
  // TB.CFG, stays.
  void Start() {
    StartUpgrade23ForTest();
    MakeHostDirectories(dir_.PathOf("TB"));
    Run23().programDir = dir_.PathOf("TB/");
  }
  std::string CfgPath() const { return dir_.PathOf("TB/TB.CFG"); }
  std::string WorkPath() const { return dir_.PathOf("TB/TB.NEW"); }
  void Load() {
    // The defaults must come first, because ReadConfigV3 keeps whatever the record held for bytes
    // that a short file lacks.
    ConfigV3Defaults();
    ReadConfigV3();
  }

  TempDir dir_{TempDir::Enter::kYes};
};

TEST_F(ConfigV3Test, MissingFileIsCreatedWithTheDefaultsOfTheDisplay) {
  struct Case {
    int adapterKind;
    const char* colours;
  };
  for (const Case& c : {Case{2, kColourDefaults}, Case{0, kMonochromeDefaults}}) {
    SCOPED_TRACE(c.adapterKind);
    std::filesystem::remove(CfgPath());
    StartTestPlatform();
    // Set before the screen library starts, since the default colours depend on the display it
    // finds.
    SetTestAdapterKind(c.adapterKind);
    ResetRun23();
    StartScreenLibrary({.config = &Run23().config});
    Run23().programDir = dir_.PathOf("TB/");
    Load();
    const std::string expected = DefaultConfigBytes(dir_.Path() + "/", c.colours);
    EXPECT_EQ(ReadFileBytes(CfgPath()), expected);
    EXPECT_EQ(ConfigBytesInMemory(), expected);
    EXPECT_FALSE(std::filesystem::exists(WorkPath()));
  }
}

TEST_F(ConfigV3Test, ShortFileLoadsAndTheRestKeepsTheDefaults) {
  std::string file = DefaultConfigBytes("/BOOKS/", kColourDefaults);
  PutText(file, 69, "PRN");
  // The cut falls inside PrinterFileName, which occupies bytes 69 to 100: its last character and
  // everything after it must come from the defaults.
  file.resize(100);
  WriteFileBytes(CfgPath(), file);
  Load();
  std::string expected = DefaultConfigBytes(dir_.Path() + "/", kColourDefaults);
  expected.replace(0, 100, file);
  EXPECT_EQ(ConfigBytesInMemory(), expected);
  EXPECT_EQ(Run23().config.DataPath.Str(), "/BOOKS/");
  EXPECT_EQ(ReadFileBytes(CfgPath()), file) << "reading changes nothing on disk";
}

TEST_F(ConfigV3Test, SettingsReachTheLibraryAndAreWrittenBackUnchanged) {
  std::string file = DefaultConfigBytes("/BOOKS/", kColourDefaults);
  PutText(file, 69, "COM2" + std::string(27, ' '));
  file[261] = 1;  // PauseBetweenPages
  file[262] = 1;  // SupportFormfeed
  file[272] = 1;  // SnowCheck
  file[273 + 6] = 0x1A;
  file.replace(310, 12, "\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E", 12);
  WriteFileBytes(CfgPath(), file);
  Load();

  const ScreenState& screen = Screen();
  // Window table indexes in the order of the stored pairs: the first pair (3, 4) places window 12,
  // the last (13, 14) window 5.
  const int16_t windows[] = {12, 2, 3, 20, 21, 5};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(windows[i]);
    EXPECT_EQ(screen.WindowTable[windows[i]].Left, 3 + 2 * i);
    EXPECT_EQ(screen.WindowTable[windows[i]].Top, 4 + 2 * i);
  }
  EXPECT_EQ(screen.WindowTable[12].Right, 3 + 58) << "the layouts are rebuilt from the corners";
  EXPECT_TRUE(screen.SnowCheck);
  EXPECT_EQ(screen.Colours[6], 0x1A);
  EXPECT_TRUE(PrintChannel().PrintFormfeedOk);
  EXPECT_TRUE(PrintChannel().PrintPauseEnabled);
  EXPECT_EQ(PrintChannel().PrintDeviceName.Str(), "COM2" + std::string(27, ' '));

  // With the old file gone, the bytes compared can only come from memory, including SnowCheck and
  // the positions taken back from the screen.
  std::filesystem::remove(CfgPath());
  WriteConfigV3();
  EXPECT_EQ(ReadFileBytes(CfgPath()), file);
}

TEST_F(ConfigV3Test, DataPathEndsInASeparator) {
  struct Case {
    std::string stored;
    std::string loaded;
  };
  const Case cases[] = {
      {"", dir_.Path() + "/"},
      {"/books", "/books/"},
      {"/books/", "/books/"},
      {"C:\\TB\\DATA\\", "C:\\TB\\DATA\\"},
      {std::string(67, 'a'), std::string(67, 'a')},  // full: the separator does not fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::string file = DefaultConfigBytes(c.stored, kColourDefaults);
    WriteFileBytes(CfgPath(), file);
    Start();
    Load();
    EXPECT_EQ(Run23().config.DataPath.Str(), c.loaded);
  }
}

TEST_F(ConfigV3Test, LongerFileIsRefusedAndLeftAlone) {
  // Only the size counts here: 444 is above 322, so the run stops before any byte is read.
  const std::string file(444, '\x01');
  WriteFileBytes(CfgPath(), file);
  EXPECT_TRUE(Stops([&] { Load(); }));
  EXPECT_EQ(TrimmedRow(24), "Error on File: " + CfgPath());
  EXPECT_EQ(TrimmedRow(25), "Not a Version 3 configuration file (444 bytes).");
  EXPECT_EQ(ReadFileBytes(CfgPath()), file);
}

TEST_F(ConfigV3Test, UnreadableFileStopsUnderItsName) {
  WriteFileBytes(CfgPath(), DefaultConfigBytes("/BOOKS/", kColourDefaults));
  // Called apart from ReadConfigV3 so that the count of operations starts with the latter. The
  // fourth is the second open, whose code goes to CheckIO; the probe reacts to kFileNotFound
  // alone.
  ConfigV3Defaults();
  FailFileOperation(
      4, kAccessDenied);  // after the look for a work file and the probe's open and close
  EXPECT_TRUE(Stops([] { ReadConfigV3(); }));
  EXPECT_EQ(TrimmedRow(24), "Error on File: " + CfgPath());
  EXPECT_EQ(TrimmedRow(25), "File Access denied.");
}

// A failure at any step of the replacement stops the run under TB.CFG's name, and the next start
// loads either the old configuration or the new one whole.
TEST_F(ConfigV3Test, FailedReplacementStopsUnderTheNameTbCfgAndLosesNothing) {
  const std::string oldFile = DefaultConfigBytes("/OLD/", kColourDefaults);
  bool stopped = true;
  for (uint64_t nth = 1; stopped; ++nth) {
    SCOPED_TRACE(nth);
    // Bounds the loop, which otherwise ends only when a write gets through without stopping.
    ASSERT_LT(nth, 20u);
    std::filesystem::remove(WorkPath());
    WriteFileBytes(CfgPath(), oldFile);
    Start();
    Load();
    // Ends in a separator, as /OLD/ does, so loading leaves DataPath alone and memory can be
    // compared with the file byte for byte.
    Run23().config.DataPath.Assign("/NEW/");
    const std::string newFile = ConfigBytesInMemory();
    FailFileOperation(nth, kDiskWriteError);
    stopped = Stops([] { WriteConfigV3(); });
    ClearFileFaults();
    if (stopped) {
      EXPECT_EQ(TrimmedRow(24), "Error on File: " + CfgPath());
    }
    Start();
    Load();
    const std::string loaded = ConfigBytesInMemory();
    EXPECT_TRUE(loaded == oldFile || loaded == newFile);
    EXPECT_EQ(ReadFileBytes(CfgPath()), loaded);
    if (!stopped) {
      EXPECT_EQ(loaded, newFile);
    }
  }
}

}  // namespace
}  // namespace tb
