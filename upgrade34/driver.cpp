/*
 * Runs the whole upgrade from the first screen to the exit code. After the user agrees, it records
 * the start directory, opens the log, converts the configuration, then each year directory found,
 * and last the phone, inventory and reminder files. The steps pass their results on through the
 * shared state of Run34(), and every way out of the run is a thrown ProgramStop.
 */
#include "upgrade34/driver.h"

#include <string>
#include <string_view>

#include "isam/keyed_layer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program_stop.h"
#include "tui/library.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"
#include "upgrade34/deletion_list.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/main_program_search.h"
#include "upgrade34/year_directories.h"

namespace tb {
namespace {

constexpr std::string_view kTitleLine1 = "Tallybooks Version 4 Upgrade";
constexpr std::string_view kTitleLine2 =
    "Converts the data files of Tallybooks Version 3 to Version 4";
constexpr std::string_view kContinueQuestion = "Do you want to continue? (y/n) ";
constexpr std::string_view kLogFileName = "TB.LOG";

constexpr uint8_t kEsc = 27;

void StartLibrary() {
  StartScreenLibrary({.copy = LibraryCopy::kUpgrade34});
  InitKeyedFiles(Keyed34());
}

void ShowTitles() {
  ConsoleWindow(1, 1, 80, 25);
  ConsoleClearWindow();
  ConsoleWriteLine(kTitleLine1);
  ConsoleWriteLine(kTitleLine2);
}

// The start directory is where TB.LOG goes and where every year directory is entered from.
void TakeStartDirectory() {
  Upgrade34Run& run = Run34();
  int code = GetCurrentDirectory(run.startDir);
  // The log is not open yet, so this failure can be told on the console only.
  if (code != kOk) {
    ConsoleWriteLine("Cannot read the current directory");
    throw ProgramStop{code};
  }
}

void OpenConversionLog() {
  Upgrade34Run& run = Run34();
  // The result is stored, not checked here: the first LogMessage below stops the run with it if
  // the log could not be created.
  run.logCreateResult = run.conversionLog.Create(kLogFileName);
  ConsoleWriteLine("Errors and comments are written to file: " + std::string(kLogFileName));
  LogMessage(kTitleLine1, kLogComment);
  LogMessage(kTitleLine2, kLogComment);
  LogMessage("", kLogComment);
}

}  // namespace

// Waits until a key decides: Esc counts as no, and other keys are passed over.
bool AskYesNo() {
  for (;;) {
    uint8_t key = ReadKeyByte();
    // A zero byte with another waiting is a two-byte key. Setting the high bit of the second byte
    // keeps it from passing for a letter: 0x59, the code of 'Y', becomes 0xD9 and answers nothing.
    if (key == 0 && KeyWaiting()) {
      uint8_t second = ReadKeyByte();
      key = second < 127 ? static_cast<uint8_t>(second | 0x80) : second;
    }
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N' || key == kEsc) return false;
  }
}

void RunUpgrade34() {
  StartLibrary();
  ShowTitles();
  PresetKeyedSets();
  ConsoleWrite(kContinueQuestion);
  bool go = AskYesNo();
  ConsoleWriteLine("");
  // Leaving here comes before TB.LOG is created, so a refusal does not replace the log of an
  // earlier run.
  if (!go) throw ProgramStop{0};

  TakeStartDirectory();
  OpenConversionLog();
  FindMainProgram();
  ConvertConfigV4();

  ScanYearDirectories();
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    if (Run34().yearFound[year - kFirstYear]) ProcessYearDirectory(year);
  }

  // A run stopped between the deletes of the two phone or inventory files left their list.
  FinishStoppedDeletions();
  ConvertPhoneV4();
  ConvertInventoryV4();
  ConvertRemindersV4();
  // Does not return: it closes the log and throws exit code 0, or the code of the close if that
  // fails.
  EndRun();
}

}  // namespace tb
