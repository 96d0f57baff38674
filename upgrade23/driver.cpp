#include "upgrade23/driver.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "platform/files.h"
#include "tui/dates.h"
#include "tui/field_editor.h"
#include "tui/io_check.h"
#include "tui/io_error_text.h"
#include "tui/keys.h"
#include "tui/library.h"
#include "tui/message_area.h"
#include "tui/numbers.h"
#include "tui/screen.h"
#include "tui/screen_text.h"
#include "upgrade23/config_v3.h"
#include "upgrade23/converters.h"
#include "upgrade23/data_directory.h"
#include "upgrade23/run_state.h"

namespace tb {

namespace {

constexpr size_t kPathWidth = 67;
constexpr uint8_t kBlankKey = ' ';
constexpr char kDoubleLine = '\xCD';

// "════════════ UPGRADE ═════════════" at column 23 of row 20, below the title box.
void WriteBanner() {
  const MessageAreaState& messages = MessageArea();
  GotoWindowXY(23, 20);
  WriteText(messages.HighEsc + std::string(12, kDoubleLine) + " " + messages.NormalEsc + "UPGRADE" +
            messages.HighEsc + " " + std::string(13, kDoubleLine));
}

void ApplyConfiguredColours() {
  const ConfigV3& config = Run23().config;
  const auto& slot = config.Colours;
  SetUIColours(slot[kNormalTextColourSlot], slot[kHighlightTextColourSlot],
               slot[kStatusLineColourSlot], kScrollIndicatorColour, slot[kNormalTextColourSlot],
               slot[kHighlightTextColourSlot], slot[kFrameColourSlot], slot[kTitleColourSlot],
               true);
}

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Trailing blanks off (one character stays).
std::string Trimmed(std::string text) {
  while (text.size() > 1 && text.back() == ' ') text.pop_back();
  return text;
}

// ChangeDirectory of the answer, but into the directory it means as `typed` spells it (which
// becomes the run's data directory); `path`, the upper-cased text stored, gains its final "/".
void ChangeToDirectoryMeant(CountedString<67>& path, const std::string& typed) {
  Upgrade23Run& run = Run23();
  const std::string text = path.Str();
  if (text.back() != '/' && text.back() != '\\' && text.size() < kPathWidth) {
    path.Assign(text + "/");
  }
  const std::string meant = DirectoryMeant(typed, run.startDir);
  IOCheck().LastIOCode = static_cast<int16_t>(SetCurrentDirectory(meant));
  run.dataDir = meant.back() == '/' ? meant : meant + "/";
}

void ShowNoticeOfLastError() {
  MessageArea().NoticeText = IOErrorMessage();
  ShowNotice();
  Keys().LastKey = kBlankKey;
}

// Code 3: asks whether to create the directory; on yes makes it, LastIOCode its result.
void OfferToCreate(CountedString<67>& path) {
  ShowMessage(IOErrorMessage(), "Do you want to create this directory? ");
  if (!GetYesNo()) return;
  std::string directory = path.Str();
  if (directory.size() > 3 && (directory.back() == '/' || directory.back() == '\\')) {
    directory.pop_back();
    path.Assign(directory);
  }
  IOCheck().LastIOCode = static_cast<int16_t>(MakeDirectory(directory));
  if (LastIOCode() != 0) {
    IOErrorText(LastIOCode());
    ShowNoticeOfLastError();
  }
}

void Finish() {
  (void)SetCurrentDirectory(Run23().startDir);  // unchecked: the run is over
  MessageAreaState& messages = MessageArea();
  messages.MessageText1 = "Congratulations!   Upgrade completed.";
  messages.MessageText2 = "You may start to enjoy Tallybooks Version 3";
  ShowMessage(messages.MessageText1, messages.MessageText2);
}

void RunConverters(bool upOnly) {
  if (!upOnly) {
    ConvertControlV3();
    ConvertCodesAndSummary();
    ConvertBillsV3();
  }
  ConvertPhoneV3();
  ConvertRemindersV3();
  if (!upOnly) {
    ConvertRegistersV3();
    CountCategoryUse();
  }
}

// The configuration first, then the version-3 control file, which ends the year's journal: a run
// that cannot write either leaves the version-2 control file and the journal, and a rerun then
// finds every converted file done and writes both with what this run took.
void WriteConfigAndControl(bool upOnly) {
  WriteConfigV3();
  if (!upOnly) WriteControlV3();
}

}  // namespace

bool IsUpOnly(const std::vector<std::string>& args) {
  return !args.empty() && UpperCase(args.front()) == "UP";
}

void AskDataDirectory(CountedString<67>& path, int16_t& result) {
  std::string text = path.Str();
  text.resize(kPathWidth, ' ');
  path.Assign(text);
  std::string typed = text;  // the field as the keys typed it, before they were upper-cased
  PushWindow(kMessageWindow);
  MessageAreaState& messages = MessageArea();
  do {
    IOCheck().LastIOCode = 255;
    messages.MessageText1 =
        messages.NormalEsc + "Enter drive and directory path where the data files are going to be";
    ShowMessage(messages.MessageText1, "");
    text = path.Str();
    text.resize(kPathWidth, ' ');
    GotoWindowXY(1, 2);
    EditField(text, typed, kUpperCase);
    if (Keys().LastKey == kKeyEsc) break;
    path.Assign(UpperCase(Trimmed(text)));
    ChangeToDirectoryMeant(path, Trimmed(typed));
    if (LastIOCode() != 0) {
      IOErrorText(LastIOCode());
      if (LastIOCode() == kPathNotFound) {
        OfferToCreate(path);
      } else {
        ShowNoticeOfLastError();
      }
    }
  } while (LastIOCode() != 0 && Keys().LastKey != kKeyEsc);
  PopWindow();
  result = LastIOCode();
  (void)SetCurrentDirectory(Run23().startDir);  // unchecked; the caller changes into the answer
}

bool AskFiscalYear(int16_t& year) {
  int code = 0;
  do {
    EnterInteger(year, " ", "Enter Fiscal Year: ");
    code = SetCurrentDirectory(FormatInt(year, ' ', 4));
    IOCheck().LastIOCode = static_cast<int16_t>(code);
    if (code != 0 && Keys().LastKey != kKeyEsc) {
      IOErrorText(code);
      MessageArea().NoticeText = IOErrorMessage();
      ShowNotice();
    }
  } while (code != 0 && Keys().LastKey != kKeyEsc);
  return Keys().LastKey != kKeyEsc;
}

void RunUpgrade23(const std::vector<std::string>& args) {
  Upgrade23Run& run = Run23();
  StartScreenLibrary({.config = &run.config});
  WriteBanner();
  Keys().KeyReadHook = &GetKey;
  MessageArea().ClockEnabled = true;

  run.programDir = LocateProgram("TB");
  ConfigV3Defaults();
  ReadConfigV3();
  ApplyConfiguredColours();
  (void)GetCurrentDirectory(run.startDir);  // unknown only when it is gone: then no way back
  SetCursorShape(1);
  PushWindow(kWorkWindow);

  int16_t directoryResult = 0;
  AskDataDirectory(run.config.DataPath, directoryResult);
  if (directoryResult != 0) return;
  CheckIO(SetCurrentDirectory(run.dataDir), run.dataDir);  // else the year is looked for elsewhere

  run.fiscalYear = static_cast<int16_t>(Dates().Today.Year);
  if (!AskFiscalYear(run.fiscalYear)) return;

  run.upOnly = IsUpOnly(args);
  RunConverters(run.upOnly);
  CloseRun23Files();
  WriteConfigAndControl(run.upOnly);
  Finish();
}

}  // namespace tb
