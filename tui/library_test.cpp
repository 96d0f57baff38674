/*
 * Checks that starting the library again wipes out earlier use, and that each copy starts only its
 * own units. LibraryState turns the units into named strings; one snapshot is taken after the
 * first start and another after a second start that follows heavy use. Both starts run on a fresh
 * test platform with the same clock value, so differences point to state the restart did not
 * restore.
 */
#include "tui/library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "tui/dates.h"
#include "tui/default_colours.h"
#include "tui/hot_keys.h"
#include "tui/io_check.h"
#include "tui/io_error_text.h"
#include "tui/popup_test_support.h"
#include "tui/title_box.h"
#include "tui/vocabulary.h"

namespace tb {
namespace {

// Compares a value by its raw memory, so T must be trivially copyable. A type that holds pointers
// or strings needs its contents listed separately, as LibraryState does for text and image cells.
template <typename T>
std::string Bytes(const T& value) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

std::string Cells(const std::vector<uint8_t>& cells) { return {cells.begin(), cells.end()}; }

std::string Flags(std::initializer_list<bool> flags) {
  std::string text;
  for (bool flag : flags) text += flag ? '1' : '0';
  return text;
}

// What the library holds, unit by unit, as far as a later step can see it.
std::map<std::string, std::string> LibraryState(const ConfigV3* config) {
  // These references are bound when the function is called, and the values are copied into
  // strings, so a snapshot does not change when the units do later.
  const ScreenState& s = Screen();
  const MessageAreaState& m = MessageArea();
  const KeyState& k = Keys();
  const PrintState& p = PrintChannel();
  const CalculatorState& c = CalculatorUnit();
  const HelpViewerState& h = HelpUnit();
  const ListWindowsState& l = ListWindowsUnit();
  const MainMenuState& mm = MainMenuUnit();
  return {
      {"cells", CellMemory()},
      {"screen", Bytes(s.WindowTable) + Bytes(s.WindowStack) + Bytes(s.Colours) +
                     Bytes(s.CurrentWindow) + Bytes(s.WindowStackTop) + Bytes(s.CursorShape) +
                     Bytes(s.TextAttr) + Bytes(s.CursorCol) + Bytes(s.CursorRow) +
                     Flags({s.SnowCheck, s.DirectVideo})},
      {"message area", m.NormalEsc + m.HighEsc + m.FrameLine + m.PressAnyKey + m.MessageText1 +
                           m.MessageText2 + m.NoticeText + m.ScreenTitles[2] + Bytes(m.ScreenNo) +
                           Bytes(m.ScreenStackTop) + Flags({m.ClockEnabled, m.ClockShown})},
      {"keys", Bytes(k.LastKey) + Flags({k.ExtendedKey, k.KeyReadHook != nullptr})},
      {"dates", Bytes(Dates().Today)},
      {"io", Bytes(IOCheck().LastIOCode) + IOErrorMessage()},
      {"version", Bytes(VersionInfo().VersionMajor)},
      {"calendar", Cells(CalendarUnit().CalendarImage.Cells)},
      {"print", p.PrintDeviceName.Str() + p.StartDirectory + Bytes(p.PrintLineCount) +
                    Flags({p.PrintOpen, p.PrintAborted, p.PrintPauseEnabled})},
      {"calculator", Bytes(c.CalcRegisters) + c.CalcPending + Cells(c.CalculatorImage) +
                         Flags({c.CalcActive, c.CalcTapePrinting})},
      {"field editor", FieldEditor().ExitKeys},
      {"help",
       h.HelpFileName + Cells(h.HelpImage.Cells) + Flags({h.HelpActive, h.HelpIndexLoaded})},
      {"list windows", Cells(l.GroupItemImage.Cells) + Cells(l.SearchCriteriaImage.Cells) +
                           Bytes(l.GroupPageRows) + Flags({l.GroupListDirty})},
      {"printer setup",
       Cells(PrinterSetupUnit().PrinterSetupImage.Cells) + Flags({PrinterSetupUnit().RedrawDue})},
      {"main menu", Bytes(mm.CurrentMenu) + Bytes(mm.OwnFiscalYear) +
                        Flags({mm.MainMenuHook == &MainMenuPopup, mm.LinkedFiscalYear == nullptr})},
      {"hot keys", Bytes(HotKeyUnit().WorkingDate)},
      {"vocabulary", Vocabulary().EnterWord + Vocabulary().EveryWord},
      {"configuration", Flags({LibraryConfig().Config == config, LibraryConfig().ConfigModified})},
  };
}

TEST(ScreenLibraryTest, AStartAfterUseGivesTheLibraryOfTheFirstStart) {
  ConfigV3 config;
  StartTestPlatform(kTestClockStart);
  StartScreenLibrary({.config = &config});
  const auto first = LibraryState(&config);

  // Use every unit: a calculation and a moved window through the keys, then what the programs
  // and the pop-ups leave behind.
  Keys().KeyReadHook = GetKey;
  PushKeyCodes({kKeyF10, '1', '2', '+', kKeyEsc, 'q'});
  ReadKeyWithHotKeys();
  SetDefaultColours();
  SetUIColours(0x03, 0x0C, 0x04, 0x8F, 0x02, 0x05, 0x70, 0x74, true);
  // The images carry their colours in their cells, so a colour change takes effect in them only
  // after a rebuild. It comes before the calendar window is pushed.
  BuildWindowLayouts();
  PushWindow(kCalendarWindow);
  PushKeyCodes({kKeyDown, 'q'});
  ReadKeyWithHotKeys();
  MessageArea().MessageText1 = "Processing";
  ShowMessage("Processing", "record 1");
  PushScreen(kPrinterSetupScreen);
  MessageArea().ClockEnabled = true;
  IOCheck().LastIOCode = 5;
  IOErrorText(5);
  // This date and the ones below differ from the 1989 date of a fresh start, so a value that
  // survives the restart shows up in the comparison.
  Dates().Today = DateRec{1991, 12, 31, 2};
  HotKeyUnit().WorkingDate = DateRec{1990, 6, 1, 5};
  PrintChannel().PrintAborted = true;
  PrintChannel().PrintDeviceName.Assign("PRN");
  CalculatorUnit().CalcTapePrinting = true;
  FieldEditor().ExitKeys.clear();
  HelpUnit().HelpActive = true;
  PrinterSetupUnit().RedrawDue = true;
  int16_t fiscalYear = 1990;
  // Links a local variable. The snapshot records whether the link is null, so the restart must
  // drop it to match the first start.
  LinkFiscalYear(fiscalYear);
  MainMenuUnit().CurrentMenu = 4;
  Vocabulary().EnterWord.clear();
  VersionInfo().VersionMajor = 9;
  LibraryConfig().ConfigModified = true;
  // Guards the test itself: had the window stayed at row 2, the final comparison would pass
  // without proving that positions are restored.
  ASSERT_TRUE(Screen().WindowTable[kCalendarWindow].Top != 2);  // the window did move

  StartTestPlatform(kTestClockStart);
  StartScreenLibrary({.config = &config});
  const auto again = LibraryState(&config);
  // The units are compared one by one, so a failure names the unit that kept old state.
  for (const auto& [unit, state] : first) EXPECT_EQ(again.at(unit), state) << unit;
}

TEST(ScreenLibraryTest, EachCopyStartsItsOwnUnits) {
  struct Case {
    const char* name;
    LibraryOptions options;
    bool popups;        // the units only upgrade23's copy carries are started
    uint8_t boxCorner;  // column 23 of row 5
    int cursorShape;
  };
  // Options not named keep their defaults, so the second case is still upgrade23's copy and
  // differs from the first only in the title box.
  const Case cases[] = {
      {"upgrade23", {}, true, 0xC9, 0},
      {"upgrade23 without the title box", {.titleBox = false}, true, 'x', 1},
      {"upgrade34", {.copy = LibraryCopy::kUpgrade34}, false, 'x', 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartTestPlatform(kTestClockStart);
    // A marker placed where the title box has its corner. Coordinates 22 and 4 count from zero,
    // hence column 23 of row 5. If 'x' survives, the start neither cleared the screen nor drew the
    // box.
    WriteCell(22, 4, Cell{'x', 7});
    StartScreenLibrary(c.options);
    EXPECT_EQ(Screen().Copy, c.options.copy);
    EXPECT_EQ(ReadCell(22, 4).character, c.boxCorner);
    EXPECT_EQ(Screen().CursorShape, c.cursorShape);
    // The explicit length 2 is needed because the first byte is zero and would otherwise end the
    // string at once.
    EXPECT_EQ(MessageArea().NormalEsc, std::string("\0\x07", 2));
    // Version 3 is expected even without the title box, since that start sets the version data by
    // another call. The values for upgrade34 are those of a reset unit.
    EXPECT_EQ(VersionInfo().VersionMajor, c.popups ? 3 : 0);
    EXPECT_EQ(Dates().Today.Year, c.popups ? 1989 : 0);
    EXPECT_EQ(CalculatorUnit().CalculatorImage.empty(), !c.popups);
    EXPECT_EQ(MainMenuUnit().MainMenuHook != nullptr, c.popups);
    EXPECT_EQ(MessageArea().ScreenTitles[kPrinterSetupScreen].empty(), !c.popups);
    EXPECT_EQ(Screen().WindowTable[kCalendarWindow].Left, c.popups ? 48 : 1);
  }
}

}  // namespace
}  // namespace tb
