/*
 * Drives the printer set-up screen with queued keys and checks what it draws, which settings it
 * changes, what reaches the print channel and when the configuration counts as modified. The
 * fixture prepares the screen library and attaches its own config_, which the screen edits in
 * place, so a test can change a setting before a run and read it back afterwards. Run queues the
 * keys and then opens the screen; a hook called at key reads lets a test look at cell memory while
 * the window is still up.
 */
#include "tui/printer_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/control_config.h"
#include "tui/field_editor.h"
#include "tui/library_config.h"
#include "tui/message_area.h"
#include "tui/popup_test_support.h"
#include "tui/print_channel.h"
#include "tui/screen.h"
#include "tui/screen_text.h"
#include "tui/screen_titles.h"

namespace tb {
namespace {

// Pads with blanks to the full 31 characters and would cut anything longer, so expected values
// match fields that are stored blank-filled.
std::string Padded31(std::string text) {
  text.resize(31, ' ');
  return text;
}

// The printer settings of a configuration made from defaults.
ConfigV3 DefaultPrinterSettings() {
  ConfigV3 config;
  config.PrinterFileName.Assign(Padded31("LPT1"));
  for (CountedString<31>* s :
       {&config.StartListingCodes, &config.ResetCodes, &config.ReturnLabelCodes,
        &config.MailingLabelCodes, &config.EnvelopeCodes}) {
    s->Assign(Padded31(""));
  }
  config.PhonePrintMode = 1;
  config.PhonePrintFormat = 1;
  config.EnvelopeLeftMargin = 40;
  config.FormLength = 66;
  config.EnvelopeTopMargin = 8;
  return config;
}

class PrinterSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreenLibraryForTest();
    // The image attributes expected in the first test, 0x70, 0x0C and 0x03, are among these
    // colours, so a change here has to be carried over there.
    SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, true);
    InitFieldEditor();
    ResetPrintState();
    InitPrinterSetup();
    BuildScreenTitles();
    config_ = DefaultPrinterSettings();
    AttachConfiguration(config_);
    Keys().KeyReadHook = GetKey;
    SeenScreens().clear();
  }

  // The keys must include the Esc that leaves the screen. None may be left over afterwards, which
  // shows that the screen read as many keys as the case describes.
  void Run(const std::vector<uint8_t>& keys) {
    PushKeyCodes(keys);
    PrinterSetupScreen();
    EXPECT_EQ(PendingTestKeys(), 0u);
  }

  ConfigV3 config_;
};

TEST_F(PrinterSetupTest, ImageWindowAndDrawnSettings) {
  const WindowRec& w = Screen().WindowTable[kPrinterSetupWindow];
  EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.Right, w.Bottom}), (std::vector<int>{9, 5, 70, 17}));
  const ScreenImage& image = PrinterSetupUnit().PrinterSetupImage;
  // The framed image is one cell larger on every side: columns 9 to 70 give 62 + 2 = 64, rows 5 to
  // 17 give 13 + 2 = 15.
  ASSERT_EQ(image.Cells.size(), 64u * 15u * 2u);
  EXPECT_EQ(ImageAttribute(image, 30, 0), 0x70);  // frame rows and columns
  EXPECT_EQ(ImageAttribute(image, 63, 8), 0x70);
  EXPECT_EQ(ImageAttribute(image, 2, 1), 0x0C);    // the letter A
  EXPECT_EQ(ImageAttribute(image, 2, 12), 0x0C);   // position 3 of a row without a letter
  EXPECT_EQ(ImageAttribute(image, 33, 7), 0x0C);   // H
  EXPECT_EQ(ImageAttribute(image, 33, 10), 0x0C);  // M
  EXPECT_EQ(ImageAttribute(image, 33, 11), 0x03);
  EXPECT_EQ(ImageAttribute(image, 5, 1), 0x03);

  config_.PrinterFileName.Assign(Padded31("PRINT.TXT"));
  config_.StartListingCodes.Assign(Padded31("@E"));
  config_.PauseBetweenPages = 1;
  config_.PhonePrintFormat = 3;
  config_.PhonePrintMode = 2;
  config_.EnvelopeTopMargin = 5;
  config_.FormLength = 120;
  GotoWindowXY(1, 24);
  WriteText("under the screen");
  const std::string before = CellMemory();
  Keys().KeyReadHook = SnapshotThenGetKey;
  Run({kKeyEsc});
  ASSERT_EQ(SeenScreens().size(), 1u);
  const std::string& seen = SeenScreens()[0];
  const std::vector<std::string> rows = {
      "╒══════════════════════» PRINTER SETUP «═══════════════════════╕",
      "│ A) Printer File Name.... [PRINT.TXT                      ]   │",
      "│ B) Start Listing........ [@E                             ]   │",
      "│ C) ReSet after printing. [                               ]   │",
      "│ D) Return Label......... [                               ]   │",
      "│ E) Mailing Label........ [                               ]   │",
      "│ F) Envelope ............ [                               ]   │",
      "│ G) Pause between pages.. [Y]   H) Envelope Top Marg... [  5] │",
      "│ I) Support Formfeed .... [N]   J) Envelope Left Marg.. [ 40] │",
      "│ K) Phone Print Format .. [3]   L) Form Length......... [120] │",
      "│       0) Return Label          M) Phone Print Mode ... [2]   │",
      "│       1) Current Address               1) Listing            │",
      "│       2) All Addresses                 2) Label              │",
      "│       3) Selected Address              3) Envelope           │",
      "╘═════════════════════════════════════════» ESC to exit «══════╛",
  };
  // Image cell (0, 0) lies at screen column 8, row 4, one up and left of the window's corner. The
  // expected rows are readable text and need Cp437 before they can be compared with cell bytes.
  for (int r = 0; r < 15; ++r) EXPECT_EQ(SeenRow(seen, 4 + r, 8, 71), Cp437(rows[r])) << r;
  EXPECT_EQ(SeenAttr(seen, 36, 5), 0x0C);  // values in the highlight colour
  EXPECT_EQ(SeenAttr(seen, 67, 13), 0x0C);
  EXPECT_EQ(SeenRow(seen, 24, 1, 11), "Esc to exit");
  EXPECT_EQ(SeenRow(seen, 25, 1, 17), "Make Selection:  ");
  EXPECT_EQ(SeenRow(seen, 23, 2, 16), "PRINTER SET UP ");
  // The screen underneath, the message rows included, comes back.
  EXPECT_EQ(CellMemory().substr(0, 22 * 160), before.substr(0, 22 * 160));
  // Row 23, where the title was seen, falls between the two compared ranges of 160-byte rows.
  EXPECT_EQ(CellMemory().substr(23 * 160), before.substr(23 * 160));
  EXPECT_EQ(MessageArea().ScreenNo, 0);
  EXPECT_FALSE(LibraryConfig().ConfigModified);
}

struct ChoiceCase {
  const char* what;
  std::vector<uint8_t> keys;  // an Esc to leave the screen follows
  bool modified;
};

// The flag does not prove that a setting changed: x, which names no item, sets it too, whereas Esc
// out of G, K, H or A leaves it clear.
TEST_F(PrinterSetupTest, TheModifiedFlagFollowsHowEachChoiceEnds) {
  const std::vector<ChoiceCase> cases = {
      {"nothing chosen", {}, false},
      {"G answered Y", {'g', 'y'}, true},
      {"G left with Esc", {'g', 'x', kKeyEsc}, false},
      {"K with a digit", {'k', '2'}, true},
      {"K with another key", {'k', '7'}, true},
      {"K left with Esc", {'k', kKeyEsc}, false},
      {"M with a digit", {'M', '3'}, true},
      {"H typed", {'h', '1', '2', kKeyEnter}, true},
      {"H left with Esc", {'h', '1', kKeyEsc}, false},
      {"A edited",
       {'a', kKeyHome, 'f', 'i', 'l', 'e', '.', 'p', 'r', 'n', kKeyCtrlEnd, kKeyEnter},
       true},
      {"A left with Esc", {'a', 'x', kKeyEsc}, false},
      {"a key outside A to M", {'x'}, true},
      {"set once, it stays set", {'g', 'y', 'k', kKeyEsc}, true},
  };
  for (const ChoiceCase& c : cases) {
    // Only the flag is reset for each case; settings changed by earlier cases stay in config_.
    LibraryConfig().ConfigModified = false;
    std::vector<uint8_t> keys = c.keys;
    keys.push_back(kKeyEsc);
    Run(keys);
    EXPECT_EQ(LibraryConfig().ConfigModified, c.modified) << c.what;
  }
}

TEST_F(PrinterSetupTest, ChoicesChangeTheSettingsAndThePrintChannel) {
  config_.PauseBetweenPages = 1;
  config_.SupportFormfeed = 1;
  PrintChannel().PrintDeviceName.Assign("OLD");
  PrintChannel().PrintPauseEnabled = true;
  // A kept after Esc is still handed to the print channel.
  Run({'a', 'q', kKeyEsc, kKeyEsc});
  EXPECT_EQ(config_.PrinterFileName.Str(), Padded31("LPT1"));
  EXPECT_EQ(PrintChannel().PrintDeviceName.Str(), Padded31("LPT1"));

  // L shows that a first digit replaces the old value, 66 becoming 72 without backspaces, whereas
  // J's backspaces edit 40 before 5 is typed.
  Run({'g', kKeyEsc,                                       // Esc at the question is N
       'i', 'N',                                           // an upper-case answer
       'k', '0', 'm', '0',                                 // 0 is no print mode
       'j', kKeyBackspace, kKeyBackspace, '5', kKeyEnter,  // 40 becomes 5
       'l', '7', '2', kKeyEnter,                           //
       'b', '\x1b', 'c', 'x', 'y', kKeyEnter,              // B left alone, C typed
                                                           // at its end
       'a', kKeyHome, 'l', 'p', 't', '2', kKeyEnter, kKeyEsc});
  EXPECT_EQ(config_.PauseBetweenPages, 0);
  EXPECT_FALSE(PrintChannel().PrintPauseEnabled);
  EXPECT_EQ(config_.SupportFormfeed, 0);
  EXPECT_FALSE(PrintChannel().PrintFormfeedOk);
  EXPECT_EQ(config_.PhonePrintFormat, 0);
  EXPECT_EQ(config_.PhonePrintMode, 1);
  EXPECT_EQ(int{config_.EnvelopeLeftMargin}, 5);
  EXPECT_EQ(int{config_.FormLength}, 72);
  EXPECT_EQ(config_.StartListingCodes.Str(), Padded31(""));
  EXPECT_EQ(config_.ResetCodes.Str(), Padded31("xy"));
  // Typed as lpt2 and kept in upper case; the codes above keep the case they were typed in.
  EXPECT_EQ(config_.PrinterFileName.Str(), Padded31("LPT2"));
  EXPECT_EQ(PrintChannel().PrintDeviceName.Str(), Padded31("LPT2"));
}

// At each key read: whether a mark left on item A's value at the read before survived (drawing
// the settings again overwrites it), then a new mark.
std::vector<bool>& MarksKept() {
  static std::vector<bool> kept;
  return kept;
}

void MarkThenGetKey() {
  // Column 35, row 4 counted from 0 is the first character of A's value. The check precedes the
  // new mark, and GetKey comes last so that the screen still gets its key.
  MarksKept().push_back(ReadCell(35, 4).character == '#');
  WriteCell(35, 4, Cell{'#', 7});
  GetKey();
}

TEST_F(PrinterSetupTest, OnlyAnItemLetterDrawsTheSettingsAgain) {
  MarksKept().clear();
  Keys().KeyReadHook = MarkThenGetKey;
  Run({'x', kKeyF1, 'k', '9', 'z', kKeyEsc});
  // Reads: x, F1, k, the key after k, z, Esc.
  EXPECT_EQ(MarksKept(), (std::vector<bool>{false, true, true, true, false, true}));
}

TEST_F(PrinterSetupTest, WithoutAConfigurationThereIsNothingToEdit) {
  LibraryConfig().Config = nullptr;
  const std::string before = CellMemory();
  // Run is not used here, because it expects an empty queue and these two keys must stay unread.
  PushKeyCodes({'g', 'y'});
  PrinterSetupScreen();
  EXPECT_EQ(PendingTestKeys(), 2u);
  EXPECT_EQ(CellMemory(), before);
}

}  // namespace
}  // namespace tb
