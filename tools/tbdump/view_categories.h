// The code file, category files and summaries of every version.
//
// Each view writes the file's records as a table (a one-record file field by field) and reports
// what is wrong with them.
#pragma once

#include "tools/tbdump/dump_core.h"

namespace tb::dump {

void ShowCodes(View& view);
void ShowCategories(View& view);
void ShowSummaries(View& view);

}  // namespace tb::dump
