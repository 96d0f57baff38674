// The conversion log of upgrade34 and the state every converter of the program shares.
//
// Every converter reports through LogMessage (level 0 comment, 2 warning, 3 or more error) and
// checks its file operations with CheckLogIo, which logs a failure and carries on; a fatal
// condition ends the run through EndRun. Lines go to TB.LOG (CR LF) and to the scrolling message
// region of the screen (rows 7 to 25).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "upgrade34/year_directories.h"

namespace tb {

constexpr int kLogComment = 0;
constexpr int kLogWarning = 2;
constexpr int kLogError = 3;

// The state of one run of upgrade34 (the program's globals), fresh for each run or test.
struct Upgrade34Run {
  TextFile conversionLog;  // TB.LOG in the start directory
  std::string startDir;    // full host path of the working directory at start
  std::string programDir;  // directory of TB.EXE, ending in "/"
  bool yearFound[kLastYear - kFirstYear + 1] = {};  // by year - kFirstYear
  int16_t ioStatus = 0;  // result of the last operation checked with CheckLogIo
  // Failures CheckLogIo logged since the driver began to convert the current year directory,
  // a file not found aside: the year counts as converted only when there were none.
  int failuresLogged = 0;
  // Result of creating TB.LOG; when it is not 0 the first LogMessage stops the run with it, as a
  // failed write of the log does.
  int logCreateResult = 0;
};

Upgrade34Run& Run34();
// Starts a fresh run state (tests call it before each case).
void ResetRun34();

// Writes `text` to the log (after the error or warning banner for levels 3+ and 2) and to the
// screen's message region. A failed write to the log ends the run at once with the I/O result
// code as the exit code.
void LogMessage(std::string_view text, int level);
// Takes `resultCode` of the file operation just performed into ioStatus; when it is not 0, logs
// "Error: " + its wording + " on file <" + fileName + ">" as an error, and counts it in
// failuresLogged unless the file was not found. Never stops the run.
void CheckLogIo(int resultCode, std::string_view fileName);
// Closes the log and ends the program with exit code 0 (throws ProgramStop).
[[noreturn]] void EndRun();
// Closes the log if it is open, dropping any error: for main() after a stop that did not come
// through EndRun (a fatal error of the keyed-file layer), so that the lines written so far stay.
void CloseConversionLog();

}  // namespace tb
