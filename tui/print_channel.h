// The print channel: text output to the configured printer or print file, sent character by
// character while watching the keyboard (Esc stops a print), with a set-up pause before a job
// when pausing between pages is enabled. Nothing here stops the program: failures are shown as a
// notice and the job is dropped.
//
// Printer names: LPT1, LPT2, LPT3, PRN, COM1 and COM2 (any case, a colon after them allowed) name
// the host's printer and serial devices (/dev/lp0 to lp2, lp0, /dev/ttyS0, ttyS1). When that
// device is missing or cannot be opened, the output goes to the text file of the name with
// ".TXT" added in the directory the program started in, appended to what earlier jobs left there,
// so nothing printed is lost. Any other name is a file path, created or truncated at the open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/counted_string.h"
#include "platform/files.h"

namespace tb {

struct PrintState {
  int16_t PrintFormLength = 66;  // lines per page, for the callers
  int16_t PrintLineCount = 0;    // line feeds sent since the channel was opened
  int16_t PrintPageCount = 0;    // 1 once opened for a print job
  bool PrintFormfeedOk = true;   // for the callers
  bool PrintPauseEnabled = false;
  bool PrintAborted = false;  // output is dropped
  bool PrintPauseShown = false;
  // Copy of the printer setting, padded with blanks to 31 characters; "LPT1" after start-up.
  CountedString<31> PrintDeviceName;
  TextFile PrintFile;
  bool PrintOpen = false;
  // Where the printer devices are found, and where their ".TXT" stand-ins go.
  std::string DeviceDirectory = "/dev";
  std::string StartDirectory;
};

PrintState& PrintChannel();
// The initial values above: all that upgrade34, which never prints, sets up of this unit.
void ResetPrintState();
// Start-up of upgrade23: ResetPrintState, then the current directory as StartDirectory (one call
// of the file services).
void InitPrintChannel();

// Opens the channel (closing it first when open). A failure shows its error text as a notice and
// leaves the job aborted. Outside the calculator's screen it also shows the Esc hint and starts
// the page and line counts.
void OpenPrinter();
// Closes the channel; errors are dropped.
void ClosePrinter();
// Sends `text` to the channel unless printing is aborted: Esc pressed meanwhile or a failed write
// aborts it (with the notice "Printing aborted!"), other keys pressed meanwhile are swallowed.
void PrintText(std::string_view text);

}  // namespace tb
