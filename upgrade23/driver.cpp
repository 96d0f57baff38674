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
#include "tui/message_area.h"
#include "tui/numbers.h"
#include "tui/screen.h"
#include "upgrade23/config_v3.h"
#include "upgrade23/library_startup.h"
#include "upgrade23/run_state.h"

namespace tb {

namespace {

constexpr int kPathWidth = 67;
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
  SetUIColours(slot[6], slot[7], slot[4], 143, slot[6], slot[7], slot[3], slot[5], true);
}

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Trailing blanks off (one character stays), letters upper-cased.
std::string TrimmedUpperCase(std::string text) {
  while (text.size() > 1 && text.back() == ' ') text.pop_back();
  return UpperCase(std::move(text));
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
  SetCurrentDirectory(Run23().startDir);  // unchecked: the run is over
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
    WriteControlV3();
  }
}

}  // namespace

bool IsUpOnly(const std::vector<std::string>& args) {
  return !args.empty() && UpperCase(args.front()) == "UP";
}

void AskDataDirectory(CountedString<67>& path, int16_t& result) {
  std::string text = path.Str();
  text.resize(kPathWidth, ' ');
  path.Assign(text);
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
    EditField(text, kUpperCase);
    if (Keys().LastKey == kKeyEsc) break;
    path.Assign(TrimmedUpperCase(text));
    ChangeDirectory(path);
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
  SetCurrentDirectory(Run23().startDir);  // unchecked; the caller changes into the answer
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
  StartScreenLibrary23();
  WriteBanner();
  Keys().KeyReadHook = &GetKey;
  MessageArea().ClockEnabled = true;

  run.programDir = LocateProgram("TB");
  ConfigV3Defaults();
  ReadConfigV3();
  ApplyConfiguredColours();
  GetCurrentDirectory(run.startDir);
  SetCursorShape(1);
  PushWindow(kWorkWindow);

  int16_t directoryResult = 0;
  AskDataDirectory(run.config.DataPath, directoryResult);
  if (directoryResult != 0) return;
  ChangeDirectory(run.config.DataPath);

  run.fiscalYear = static_cast<int16_t>(Dates().Today.Year);
  if (!AskFiscalYear(run.fiscalYear)) return;

  run.upOnly = IsUpOnly(args);
  RunConverters(run.upOnly);
  CloseRun23Files();
  WriteConfigV3();
  Finish();
}

}  // namespace tb
