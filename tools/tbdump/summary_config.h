// The installation's part of the summary: the settings of its TB.CFG.
#pragma once

#include <string>

#include "tools/tbdump/summary.h"
#include "tools/tbdump/summary_files.h"

namespace tb::dump {

// Reads the TB.CFG of the installation whose top folder is `dir` (DIR/TB/TB.CFG, else
// DIR/TB.CFG) into `summary.config`; none is there in a version-2 installation.
void ReadConfig(const std::string& dir, Summary& summary, Problems& problems);

}  // namespace tb::dump
