// One view per family of data files: each writes the file's records as a table (or, for the
// one-record files, field by field) and reports what is wrong with them.
#pragma once

#include "tools/tbdump/dump_core.h"

namespace tb::dump {

void ShowControl(View& view);
void ShowConfig(View& view);
void ShowAccountList(View& view);
void ShowRegister(View& view);
void ShowCodes(View& view);
void ShowCategories(View& view);
void ShowSummaries(View& view);
void ShowBills(View& view);
void ShowPhoneEntries(View& view);
void ShowPhoneLines(View& view);
void ShowReminders(View& view);
void ShowInventoryGroups(View& view);
void ShowInventoryItems(View& view);
void ShowInventory(View& view);
void ShowIndex(View& view);

}  // namespace tb::dump
