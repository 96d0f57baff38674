// TB.CFG of version 3, beside TB.EXE: loaded at start (created with the defaults when missing),
// handed to the screen library, filled during the run and written back at the end.
#pragma once

#include <string>

namespace tb {

inline constexpr uint64_t kConfigV3Bytes = 322;

// Run23().config := the defaults: the data directory is the working directory ending in "/", the
// printer "LPT1", the colour set for the display found, the six pop-up positions (2, 2), (11, 6),
// (15, 6), (29, 5), (15, 14), (48, 2).
void ConfigV3Defaults();

// Loads ProgramDir + "TB.CFG" into Run23().config over what is there: a file shorter than 322
// bytes leaves the rest as it was. A missing file is first created with the defaults. Then the
// settings go to the library (window positions, SnowCheck, colours, printer) and DataPath is
// made to end in "/" (the working directory when it is empty). A failure ends the run through
// CheckIO; so does a file longer than 322 bytes (a later version's), which would otherwise be
// cut to 322 bytes of nonsense when written back.
void ReadConfigV3();

// Takes the screen's SnowCheck and the pop-up windows' positions into Run23().config and writes
// its 322 bytes to ProgramDir + "TB.CFG" through the work file TB.NEW, which takes its place in
// one step. When that fails (the directory takes no new file, the disk is full), the existing
// TB.CFG is written in place, durably, if it can be; if not, the run ends through CheckIO with
// the first failure.
void WriteConfigV3();

// The settings of Run23().config given to the library: the pop-up windows placed and their
// layouts rebuilt, SnowCheck and the colour slots to the screen, the printer settings to the
// print channel.
void HandConfigToLibrary();
// The live state back into Run23().config: SnowCheck and the pop-up windows' positions.
void TakeLiveStateIntoConfig();

std::string ConfigV3Path();      // ProgramDir + "TB.CFG"
std::string ConfigV3WorkPath();  // ProgramDir + "TB.NEW"

}  // namespace tb
