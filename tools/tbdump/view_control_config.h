// Control.Fil and TB.CFG: one record each, shown field by field; the version-2 control file
// also holds the account list.
//
// Each view writes the file's records as a table (a one-record file field by field) and reports
// what is wrong with them.
#pragma once

#include "tools/tbdump/dump_core.h"

namespace tb::dump {

void ShowControl(View& view);
void ShowConfig(View& view);

}  // namespace tb::dump
