/*
 * Shows the help for the current screen number in a pop-up and pages through it until Esc.
 * ShowHelp saves the cursor and colour, swaps the pop-up's image with the screen, opens the window
 * and undoes all this after ViewTopic. ViewTopic opens the file, takes the start record from the
 * index and leaves paging to a PageViewer, which holds one page and the start records visited.
 * They share the state behind HelpUnit, and BuildHelpLayout must have filled its image and window
 * before help is shown.
 */
#include "tui/help_viewer.h"

#include <deque>

#include "tui/io_check.h"
#include "tui/io_error_text.h"
#include "tui/keys.h"
#include "tui/message_area.h"
#include "tui/popup_support.h"
#include "tui/screen.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

constexpr size_t kMaxHelpFileName = 63;
constexpr int kStatusColumn = 53;  // over "More" in the bottom frame row
// Row 12 of the window, one below its 11 text lines, which is the bottom row of the frame.
constexpr int kStatusRow = kHelpLines + 1;

std::string Switch(uint8_t attribute) { return std::string{'\0', static_cast<char>(attribute)}; }

enum class StatusWord { kWait, kMore, kEnd };

// The words are all four characters long, "End " with its blank, so each covers the one before it
// completely.
void ShowStatusWord(StatusWord word) {
  GotoWindowXY(kStatusColumn, kStatusRow);
  switch (word) {
    case StatusWord::kWait:
      WriteText(Switch(MessageArea().FrameAttr) + "WAIT");
      break;
    case StatusWord::kMore:
      WriteText(Switch(MessageArea().FrameAttr) + "More");
      break;
    case StatusWord::kEnd:
      WriteText(Switch(HelpUnit().FrameAttr) + "End ");
      break;
  }
}

void ClearHelpWindow() {
  // Clearing fills with the current attribute, so it is set first. It stays changed until ShowHelp
  // puts the saved one back.
  Screen().TextAttr = HelpUnit().HelpAttr[0];
  ClearWindow();
}

// The first 58 characters of a line (colour switches take no cell and are all kept).
std::string WithinWindowWidth(std::string_view line) {
  std::string kept;
  int characters = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\0') {
      // Copies the zero byte and its attribute without counting them. If the line ends right after
      // the zero, substr takes just that one byte.
      kept += line.substr(i, 2);
      ++i;
    } else if (characters < kHelpLineWidth) {
      kept += line[i];
      ++characters;
    }
  }
  return kept;
}

// Line `line` of the window in help attribute 1.
void WriteHelpLine(int line, std::string_view text) {
  GotoWindowXY(1, line);
  WriteText(WithinWindowWidth(Switch(HelpUnit().HelpAttr[0]) + std::string(text)));
}

// The viewer's pages: the one shown and the start records of those visited.
class PageViewer {
 public:
  explicit PageViewer(RecordFile& file) : file_(file) {}

  void Start(uint32_t record) {
    // A new history with one entry, so Previous has nowhere to go until Next has moved on.
    history_.assign(1, record);
    Show(record);
  }

  void Next() {
    if (page_.LastPage) return;
    // The oldest start record goes before the new one is added, so the history never grows past 16
    // entries.
    if (history_.size() == kHelpHistorySize) history_.pop_front();
    history_.push_back(page_.NextRecord);
    Show(page_.NextRecord);
  }

  void Previous() {
    // The last entry is the page on screen, so going back needs a second one below it. With
    // records 2, 3, 5 visited, 5 is dropped and 3 is shown and stays as the last entry.
    if (history_.size() <= 1) return;
    history_.pop_back();
    Show(history_.back());
  }

 private:
  // Takes the record by value: Next passes page_.NextRecord, and ReadHelpPage resets page_ before
  // it reads. The window is cleared only after the read, so the old page stays visible under
  // "WAIT" until the new one is ready.
  void Show(uint32_t record) {
    const HelpViewerState& h = HelpUnit();
    ShowStatusWord(StatusWord::kWait);
    CheckIO(ReadHelpPage(file_, record, h.HelpAttr, page_), h.HelpFileName);
    ClearHelpWindow();
    for (size_t i = 0; i < page_.Lines.size() && i < kHelpLines; ++i) {
      GotoWindowXY(1, static_cast<int>(i) + 1);
      WriteText(WithinWindowWidth(page_.Lines[i]));
    }
    ShowStatusWord(page_.LastPage ? StatusWord::kEnd : StatusWord::kMore);
  }

  RecordFile& file_;
  HelpPage page_;
  std::deque<uint32_t> history_;
};

// The record where the help of screen `screen` begins, or 0 when the screen has none.
uint32_t TopicRecord(int screen, uint32_t recordCount) {
  const HelpViewerState& h = HelpUnit();
  if (screen < 1 || screen > kHelpIndexEntries) return 0;
  const uint32_t record = h.HelpIndex[screen - 1];
  // Records 0 and 1 are the index itself, and a number from recordCount on lies past the end of
  // the file. In a file of 3 records only record 2 can start a topic.
  return record <= 1 || record >= recordCount ? 0 : record;
}

// Steps inside the open pop-up: open the file, find the topic, page until Esc.
void ViewTopic() {
  HelpViewerState& h = HelpUnit();
  RecordFile file;
  const int openCode = file.Open(h.HelpFileName, kHelpRecordLength, FileAccess::kReadOnly);
  if (openCode != kOk) {
    // Must run before IOErrorMessage below, which gives the wording chosen here.
    IOErrorText(openCode);
    WriteHelpLine(1, h.HelpFileName);
    WriteHelpLine(2, IOErrorMessage());
    ShowStatusWord(StatusWord::kEnd);
    ReadKeyInLoop();
    return;
  }
  if (!h.HelpIndexLoaded) {
    CheckIO(ReadHelpIndex(file, h.HelpIndex), h.HelpFileName);
    // Set after CheckIO, which does not come back from a failed read, so the flag stands for a
    // complete index.
    h.HelpIndexLoaded = true;
  }
  uint32_t recordCount = 0;
  CheckIO(file.Size(recordCount), h.HelpFileName);
  const uint32_t record = TopicRecord(MessageArea().ScreenNo, recordCount);
  if (record == 0) {
    WriteHelpLine(1, "Sorry, no help for this topic is provided.");
    ShowStatusWord(StatusWord::kEnd);
    ReadKeyInLoop();
    (void)file.Close();  // opened for reading only: a failed close loses nothing
    return;
  }
  // The viewer keeps a reference to the file, which therefore has to stay open until the loop
  // ends.
  PageViewer viewer(file);
  viewer.Start(record);
  for (;;) {
    ReadKeyInLoop();
    const uint8_t key = Keys().LastKey;
    if (key == kKeyEsc) break;
    // 3 and 9 sit on the keypad keys of PgDn and PgUp, so paging also works with Num Lock on.
    if (key == kKeyPgDn || key == '3') viewer.Next();
    if (key == kKeyPgUp || key == '9') viewer.Previous();
  }
  (void)file.Close();  // opened for reading only: a failed close loses nothing
}

}  // namespace

HelpViewerState& HelpUnit() {
  static HelpViewerState state;
  return state;
}

void SetHelpFileName(std::string_view baseName) {
  std::string name = std::string(baseName) + ".HLP";
  // The cut comes after ".HLP" is added, so a base name of 60 characters or more loses part or all
  // of the extension.
  if (name.size() > kMaxHelpFileName) name.resize(kMaxHelpFileName);
  HelpUnit().HelpFileName = name;
}

void BuildHelpLayout(uint8_t frameAttr, uint8_t attr1, uint8_t attr2, uint8_t attr3, uint8_t left,
                     uint8_t top) {
  HelpViewerState& h = HelpUnit();
  h.FrameAttr = frameAttr;
  h.HelpAttr = {attr1, attr2, attr3};
  Screen().WindowTable[kHelpWindow] =
      WindowRec{left, top, static_cast<uint8_t>(left + 57), static_cast<uint8_t>(top + 10)};
  ScreenImage& image = h.HelpImage;
  image = MakeScreenImage(kHelpImageColumns, kHelpImageRows);
  SetImageRow(image, 0, "╒════════════════════════» HELP «══════════════════════════╕");
  for (int row = 1; row <= kHelpLines; ++row) {
    SetImageRow(image, row, "│" + std::string(kHelpLineWidth, ' ') + "│");
  }
  SetImageRow(image, 12, "╘═══» ESC to exit   PgUp/PgDn to scroll Pages «═════[More]═╛");
  // The inner cells get help attribute 1, the same one ClearHelpWindow uses, so the pop-up shows
  // no change of colour when it is cleared.
  ColourImage(image,
              [&](int x, int y, uint8_t) { return IsFrameCell(image, x, y) ? frameAttr : attr1; });
}

void ShowHelp() {
  HelpViewerState& h = HelpUnit();
  h.HelpActive = true;
  const uint8_t savedAttr = Screen().TextAttr;
  const SavedCursor cursor = SaveCursor();
  SetCursorShape(0);
  // The swap puts the pop-up on the screen and keeps the cells it covers in HelpImage. The second
  // swap below reverses both.
  SwapImage(h.HelpImage, kHelpWindow, true);
  PushWindow(kHelpWindow);
  ShowStatusWord(StatusWord::kWait);
  ClearHelpWindow();

  ViewTopic();

  // Blanks the text before the swap, so that HelpImage gets back an empty window for the next
  // time.
  ClearHelpWindow();
  Screen().TextAttr = savedAttr;
  SwapImage(h.HelpImage, kHelpWindow, true);
  PopWindow();
  // Comes after PopWindow, because the saved position counts from the window that was current
  // before help opened.
  GotoWindowXY(cursor.WindowX, cursor.WindowY);
  h.HelpActive = false;
  SetCursorShape(cursor.Shape);
}

void InitHelpViewer() {
  // This also resets HelpIndexLoaded, so the next help opened reads the index again.
  HelpUnit() = HelpViewerState{};
  BuildHelpLayout(0x70, 0x07, 0x0F, 0x0F, 5, 5);
  SetHelpFileName("");
  HelpUnit().HelpActive = false;
}

}  // namespace tb
