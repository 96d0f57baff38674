// A whole sample installation on disk:
//
//   OUT/TB/TB.EXE          a placeholder: the kit only looks for it, to find TB.CFG beside it
//   OUT/TB/TB.CFG          the 322-byte configuration (version 3; a version-2 installation has
//                          none unless asked for, as a fresh one has none)
//   OUT/DATA/              the data directory: TB.PH1, TB.PH2, TB.RMD (and TB.IN1, TB.IN2 in
//                          version 3)
//   OUT/DATA/1989/ ...     one directory per fiscal year
#pragma once

#include <string>

#include "data/control_config.h"
#include "tools/tbgen/books.h"

namespace tb::gen {

inline constexpr const char* kProgramDirName = "TB";
inline constexpr const char* kDataDirName = "DATA";

// The configuration of a version-3 installation whose data directory is `dataPath` (a host
// path; left empty when longer than the field holds, so that the programs fall back to the
// current directory).
ConfigV3 MakeConfigV3(const Books& books, const std::string& dataPath);

// Writes the installation. OUT may exist, but not OUT/TB or OUT/DATA: tbgen never writes over
// files that might be someone's books. Throws WriteError.
void WriteInstallation(const GenOptions& options, const Books& books);

}  // namespace tb::gen
