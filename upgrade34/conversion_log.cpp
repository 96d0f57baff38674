#include "upgrade34/conversion_log.h"

#include <string>

#include "platform/console.h"
#include "platform/program_stop.h"
#include "tui/io_error_text.h"

namespace tb {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// "* " 18 times, "ERROR", " *" 19 times: 79 characters between two line ends.
std::string Banner(std::string_view middle, std::string_view lead, std::string_view tail) {
  return std::string(kCrLf) + std::string(lead) + std::string(middle) + std::string(tail) +
         std::string(kCrLf);
}

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The banners are written for many messages: the console takes them apart into lines once.
const ConsoleText& ErrorBanner() {
  static const ConsoleText kBanner(Banner("ERROR", Repeat("* ", 18), Repeat(" *", 19)));
  return kBanner;
}

const ConsoleText& WarningBanner() {
  static const ConsoleText kBanner(Banner(" WARNING ", Repeat("-", 34), Repeat("-", 36)));
  return kBanner;
}

Upgrade34Run& State() {
  static Upgrade34Run run;
  return run;
}

// The message region is rows 7 to 25: the region scrolls up one row and the text goes to the row
// above the bottom one, so the newest message always stands on row 24.
void ShowInMessageRegion(std::string_view text) { ConsoleScrollInLine(1, 7, 80, 25, 18, text); }

// A log that cannot be written ends the run at once: the report goes to the screen only, and the
// result code becomes the exit code.
[[noreturn]] void StopOnLogFailure(int code) {
  IOErrorText(code);
  ShowInMessageRegion("Cannot write the conversion log TB.LOG: " + IOErrorMessage());
  Upgrade34Run& run = State();
  if (run.conversionLog.IsOpen()) (void)run.conversionLog.Close();  // failing already: said above
  throw ProgramStop{code};
}

void WriteToLog(Upgrade34Run& run, std::string_view text, bool lineEnd) {
  int code = run.logCreateResult;
  if (code == kOk) {
    code = lineEnd ? run.conversionLog.WriteLine(text) : run.conversionLog.Write(text);
  }
  if (code != kOk) StopOnLogFailure(code);
}

void WriteBanner(Upgrade34Run& run, const ConsoleText& banner) {
  WriteToLog(run, banner.Text(), false);
  ConsoleWriteLine(banner);
}

}  // namespace

Upgrade34Run& Run34() { return State(); }

void ResetRun34() { State() = Upgrade34Run{}; }

void LogMessage(std::string_view text, int level) {
  Upgrade34Run& run = State();  // once: a message is logged for many records
  if (level >= kLogError) {
    WriteBanner(run, ErrorBanner());
  } else if (level == kLogWarning) {
    WriteBanner(run, WarningBanner());
  }
  WriteToLog(run, text, true);
  ShowInMessageRegion(text);
}

void CheckLogIo(int resultCode, std::string_view fileName) {
  State().ioStatus = static_cast<int16_t>(resultCode);
  if (resultCode == kOk) return;
  if (resultCode != kFileNotFound) ++State().failuresLogged;
  IOErrorText(resultCode);
  LogMessage("Error: " + IOErrorMessage() + " on file <" + std::string(fileName) + ">", kLogError);
}

void EndRun() {
  Upgrade34Run& run = State();
  if (run.conversionLog.IsOpen()) {
    // Closing hands the last buffered lines to the host: it is a write of the log like any other.
    int code = run.conversionLog.Close();
    if (code != kOk) StopOnLogFailure(code);
  }
  throw ProgramStop{0};
}

void CloseConversionLog() {
  Upgrade34Run& run = State();
  // Only after a stop that has said why; EndRun closes it, checked, on every other way out.
  if (run.conversionLog.IsOpen()) (void)run.conversionLog.Close();
}

}  // namespace tb
