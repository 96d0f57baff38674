// Index files (*.Idx): the keyed container, then each page with its items (the page layout is
// in isam/keyed_format.h).
//
// Each view writes the file's records as a table (a one-record file field by field) and reports
// what is wrong with them.
#pragma once

#include "tools/tbdump/dump_core.h"

namespace tb::dump {

void ShowIndex(View& view);

}  // namespace tb::dump
