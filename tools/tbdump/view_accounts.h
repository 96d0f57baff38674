// Account lists (Accounts.Fil, Acc_Log.Fil) and registers (Account.NNN, Temp.acc, Register.Fil).
//
// Each view writes the file's records as a table (a one-record file field by field) and reports
// what is wrong with them.
#pragma once

#include "tools/tbdump/dump_core.h"

namespace tb::dump {

void ShowAccountList(View& view);
void ShowRegister(View& view);

}  // namespace tb::dump
