// The check of a fiscal-year directory of version 3 or 2, as far as files without headers or
// with simple counts allow: whole records, counts inside their files, the category list's
// order, a summary for every category, a register for every listed account.
#pragma once

#include "tools/tbdump/check_file.h"

namespace tb::dump {

void CheckYearV3(const CheckPlace& at);
void CheckYearV2(const CheckPlace& at);

}  // namespace tb::dump
