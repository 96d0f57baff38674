/*
 * Shows a fixed form in a pop-up window and edits the attached configuration through it, one item
 * for each letter key. InitPrinterSetup must have set the window and built the image before
 * PrinterSetupScreen runs. That function saves what the pop-up disturbs, then loops: it draws the
 * values when a redraw is due, reads a letter, puts the cursor on the item's field and lets
 * ActOnItem change the setting. Edits go straight into the configuration, and there is no step
 * that takes them all back. The form rows, the field positions and the colouring depend on the
 * same column layout and must change together.
 */
#include "tui/printer_setup.h"

#include <array>
#include <string>
#include <vector>

#include "data/control_config.h"
#include "tui/field_editor.h"
#include "tui/keys.h"
#include "tui/library_config.h"
#include "tui/message_area.h"
#include "tui/numbers.h"
#include "tui/popup_support.h"
#include "tui/print_channel.h"
#include "tui/screen.h"
#include "tui/screen_areas.h"
#include "tui/screen_text.h"
#include "tui/screen_titles.h"

namespace tb {
namespace {

// The form's rows; the values in brackets are placeholders, overwritten before the first key.
constexpr std::array<std::string_view, kPrinterSetupImageRows> kFormRows = {
    "╒══════════════════════» PRINTER SETUP «═══════════════════════╕",
    "│ A) Printer File Name.... [TEST.FIL                       ]   │",
    "│ B) Start Listing........ [                               ]   │",
    "│ C) ReSet after printing. [                               ]   │",
    "│ D) Return Label......... [                               ]   │",
    "│ E) Mailing Label........ [                               ]   │",
    "│ F) Envelope ............ [                               ]   │",
    "│ G) Pause between pages.. [N]   H) Envelope Top Marg... [  5] │",
    "│ I) Support Formfeed .... [Y]   J) Envelope Left Marg.. [ 40] │",
    "│ K) Phone Print Format .. [1]   L) Form Length......... [ 66] │",
    "│       0) Return Label          M) Phone Print Mode ... [1]   │",
    "│       1) Current Address               1) Listing            │",
    "│       2) All Addresses                 2) Label              │",
    "│       3) Selected Address              3) Envelope           │",
    "╘═════════════════════════════════════════» ESC to exit «══════╛",
};

// Where a value's first character goes, counted from 1 inside the frame. Item A's value starts at
// the 29th character of its form row; the frame takes the first, which gives column 28.
struct FieldPosition {
  int Column;
  int Row;
};

// Inside window 8, items A to M.
constexpr std::array<FieldPosition, 13> kFieldPositions = {{
    {28, 1},
    {28, 2},
    {28, 3},
    {28, 4},
    {28, 5},
    {28, 6},
    {28, 7},  // A to G
    {58, 7},
    {28, 8},
    {58, 8},
    {28, 9},
    {58, 9},
    {58, 10},  // H to M
}};

// The string of items A to F.
template <typename Config>
auto& PrinterString(Config& config, uint8_t item) {
  // As a template this serves both the drawing code, with a const configuration, and the editing
  // code, with a writable one; the result refers to the field itself. Letters other than A to E
  // end at the envelope codes, so callers must pass only A to F.
  switch (item) {
    case 'A':
      return config.PrinterFileName;
    case 'B':
      return config.StartListingCodes;
    case 'C':
      return config.ResetCodes;
    case 'D':
      return config.ReturnLabelCodes;
    case 'E':
      return config.MailingLabelCodes;
    default:
      return config.EnvelopeCodes;
  }
}

void WriteAt(uint8_t item, const std::string& value) {
  // The letter is the index, unchecked: 'A' is 0 and 'M' is 12, so nothing outside A to M may come
  // here.
  const FieldPosition& at = kFieldPositions[item - 'A'];
  GotoWindowXY(at.Column, at.Row);
  Screen().TextAttr = MessageArea().HighAttr;
  WriteText(value);
}

// The string of an item edited over its current length; Esc leaves it as it was.
void EditString(CountedString<31>& setting, int mode) {
  // The edit works on a copy, and the setting changes only once the last key is known not to be
  // Esc.
  std::string text = setting.Str();
  EditField(text, mode);
  if (Keys().LastKey != kKeyEsc) setting.Assign(text);
}

// A digit from `low` to `high` read as the next key, or nothing.
void ReadDigitInto(uint8_t& setting, int low, int high) {
  // A key that is no digit or lies outside the range leaves the setting alone: 0 is taken for item
  // K but ignored for item M.
  ReadKeyInLoop();
  const KeyState& k = Keys();
  if (k.KeyIsDigit && k.KeyDigit >= low && k.KeyDigit <= high) {
    setting = static_cast<uint8_t>(k.KeyDigit);
  }
}

// A page measure prompted for on the message area. The record is packed: its 16-bit fields are
// handed over by value.
int16_t PromptMeasure(int16_t measure, std::string_view prompt) {
  EnterInteger(measure, " ", prompt);
  return measure;
}

// Letters without an item, and Esc, fall to the default and change nothing, so the caller can pass
// whatever key was read.
void ActOnItem(ConfigV3& config, uint8_t item) {
  PrintState& print = PrintChannel();
  switch (item) {
    case 'A':
      EditString(config.PrinterFileName, kUpperCase);
      // Copied from the configuration, not from the edited text, so after Esc the channel gets the
      // unchanged name.
      print.PrintDeviceName = config.PrinterFileName;
      break;
    case 'B':
    case 'C':
    case 'D':
    case 'E':
    case 'F':
      EditString(PrinterString(config, item), kFreeText);
      break;
    case 'G':
      config.PauseBetweenPages = GetYesNo() ? 1 : 0;
      print.PrintPauseEnabled = config.PauseBetweenPages != 0;
      break;
    case 'I':
      config.SupportFormfeed = GetYesNo() ? 1 : 0;
      print.PrintFormfeedOk = config.SupportFormfeed != 0;
      break;
    case 'H':
      config.EnvelopeTopMargin = PromptMeasure(config.EnvelopeTopMargin, "Enter Top Margin");
      break;
    case 'J':
      config.EnvelopeLeftMargin = PromptMeasure(config.EnvelopeLeftMargin, "Enter Left Margin");
      break;
    case 'L':
      config.FormLength = PromptMeasure(config.FormLength, "Enter Form Length");
      break;
    case 'K':
      ReadDigitInto(config.PhonePrintFormat, 0, 3);
      break;
    case 'M':
      ReadDigitInto(config.PhonePrintMode, 1, 3);
      break;
    default:
      break;
  }
}

// The message rows under the screen, kept while it is open.
std::vector<uint8_t> SaveMessageRows() {
  // The area must be prepared first: the size asked for next and the save itself both refer to the
  // prepared area.
  PrepareArea(kMessageWindow, false);
  std::vector<uint8_t> rows(PreparedAreaBytes());
  SaveArea(rows);
  return rows;
}

void RestoreMessageRows(const std::vector<uint8_t>& rows) {
  // Prepared again, since other areas may have been prepared while the screen was open.
  PrepareArea(kMessageWindow, false);
  RestoreArea(rows);
}

}  // namespace

PrinterSetupState& PrinterSetupUnit() {
  static PrinterSetupState state;
  return state;
}

void BuildPrinterSetupImage() {
  // Columns 9 to 70 and rows 5 to 17 are 62 x 13 cells; the frame adds one on each side, which
  // gives the image's 64 x 15.
  Screen().WindowTable[kPrinterSetupWindow] = WindowRec{9, 5, 70, 17};
  ScreenImage& image = PrinterSetupUnit().PrinterSetupImage;
  image = MakeScreenImage(kPrinterSetupImageColumns, kPrinterSetupImageRows);
  for (int row = 0; row < kPrinterSetupImageRows; ++row) SetImageRow(image, row, kFormRows[row]);
  const MessageAreaState& m = MessageArea();
  ColourImage(image, [&](int x, int y, uint8_t) {
    if (IsFrameCell(image, x, y)) return m.FrameAttr;
    const int position = x + 1;  // in the row's text, counted from 1
    // Highlights the item letters: position 3 for the left column, position 34 for H, J, L and M
    // on rows 7 to 10. On rows 1 to 6 position 34 lies inside a value, hence the row limits.
    if (position == 3 || (position == 34 && y >= 7 && y <= 10)) return m.HighAttr;
    return m.NormalAttr;
  });
}

void ShowPrinterSettings() {
  const ConfigV3* config = LibraryConfig().Config;
  if (config == nullptr) return;
  SetCursorShape(0);
  const auto yesNo = [](uint8_t setting) { return std::string(setting != 0 ? "Y" : "N"); };
  for (uint8_t item = 'A'; item <= 'F'; ++item) {
    WriteAt(item, PrinterString(*config, item).Str());
  }
  WriteAt('G', yesNo(config->PauseBetweenPages));
  // Three characters fill the brackets of the form: 5 becomes "  5", and a measure above 999 shows
  // as "***".
  WriteAt('H', FormatInt(config->EnvelopeTopMargin, ' ', 3));
  WriteAt('I', yesNo(config->SupportFormfeed));
  WriteAt('J', FormatInt(config->EnvelopeLeftMargin, ' ', 3));
  WriteAt('K', FormatInt(config->PhonePrintFormat, ' ', 1));
  WriteAt('L', FormatInt(config->FormLength, ' ', 3));
  WriteAt('M', FormatInt(config->PhonePrintMode, ' ', 1));
  SetCursorShape(1);
  PrinterSetupUnit().RedrawDue = false;
}

void PrinterSetupScreen() {
  ConfigV3* config = LibraryConfig().Config;
  if (config == nullptr) return;
  PrinterSetupState& p = PrinterSetupUnit();
  // Read before the window is pushed, while positions still refer to the caller's window.
  const SavedCursor cursor = SaveCursor();
  const std::vector<uint8_t> messageRows = SaveMessageRows();
  const HighlightSaveRec highlightSave = Screen().HighlightSave;
  // The same call at the end swaps back, so until then the image holds the cells the form covers.
  SwapImage(p.PrinterSetupImage, kPrinterSetupWindow, true);
  PushWindow(kPrinterSetupWindow);
  PushScreen(kPrinterSetupScreen);

  // Forces a first drawing, which replaces the placeholders of the form.
  p.RedrawDue = true;
  bool selectionWasEsc = false;
  do {
    if (p.RedrawDue) ShowPrinterSettings();
    const MessageAreaState& m = MessageArea();
    ShowMessage(m.EscToExit, m.NormalEsc + "Make Selection: ");
    ReadKeyInLoop();
    // Remembered before the edit, which reads keys of its own and overwrites LastKey. Esc during
    // an edit thus ends only that edit, while Esc at the selection prompt ends the screen.
    selectionWasEsc = Keys().LastKey == kKeyEsc;
    const uint8_t item = Keys().KeyUpper;
    // The range check keeps the index within the thirteen positions.
    if (item >= 'A' && item <= 'M') {
      const FieldPosition& at = kFieldPositions[item - 'A'];
      GotoWindowXY(at.Column, at.Row);
      // Set whether or not the edit is kept, so text abandoned with Esc is replaced by the stored
      // value.
      p.RedrawDue = true;
    }
    ActOnItem(*config, item);
    if (!selectionWasEsc && Keys().LastKey != kKeyEsc) LibraryConfig().ConfigModified = true;
  } while (!selectionWasEsc);

  SwapImage(p.PrinterSetupImage, kPrinterSetupWindow, true);
  PopWindow();
  PopScreen();
  Screen().HighlightSave = highlightSave;
  // Must follow PopWindow, because the saved position counts in the caller's window.
  RestoreCursor(cursor);
  RestoreMessageRows(messageRows);
}

void InitPrinterSetup() {
  // The reset comes first, as it would wipe an image already built.
  PrinterSetupUnit() = PrinterSetupState{};
  BuildPrinterSetupImage();
}

}  // namespace tb
