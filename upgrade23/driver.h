// The main program of upgrade23: converts the version-2 data files of one fiscal year, and the
// phone-directory and reminder files of the data directory, to version 3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/counted_string.h"

namespace tb {

// The whole run, on the back end already started. `args` are the command-line arguments after
// the program's name: a first one that reads "UP" in any case limits the run to the phone
// directory and reminder files; any other is ignored. Every path it controls ends by returning or
// by a ProgramStop with exit code 0.
void RunUpgrade23(const std::vector<std::string>& args);

// The data-directory prompt on the message area: the user edits `path` (shown first as it comes,
// padded to 67 characters; letters are upper-cased), and a directory that does not exist may be
// created on the spot. The directory tried is the one the answer means as typed or shown, before
// its letters were upper-cased (data_directory.h); once one is chosen it is Run23().dataDir.
// `result` is 0 when a directory was chosen, else the code of the last failure (255 after Esc in
// the field). The working directory is Run23().startDir afterwards.
void AskDataDirectory(CountedString<67>& path, int16_t& result);

// The fiscal-year prompt: asks for the year (the current one first) until the working directory
// could be changed to its directory, named by the year right-aligned in 4 characters. Returns
// false when the user gave up with Esc.
bool AskFiscalYear(int16_t& year);

// True when the first argument is "UP" in any case.
bool IsUpOnly(const std::vector<std::string>& args);

}  // namespace tb
